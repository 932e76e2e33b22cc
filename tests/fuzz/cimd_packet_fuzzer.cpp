// CIMD2 packets as a centre may send them: a packet that parses yields parameters whose values lie inside it, and a
// user data header read from one of them stays inside its bytes.
#include "fuzz/fuzz.h"

#include "formats/smpp/cimd_packet.h"
#include "formats/smpp/user_data_header.h"

namespace {

using namespace corvane;

bool within(std::string_view part, std::string_view whole) {
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

} // namespace

CORVANE_FUZZ(input) {
    cimd::Packet packet;
    if (cimd::parse(input, packet)) {
        for (const cimd::Parameter& parameter : packet.parameters) {
            fuzz::require(within(parameter.value, input), "each value is in the packet");
            fuzz::require(parameter.value.find('\t') == std::string_view::npos, "no value holds a TAB");
        }
    }
    if (const auto header = splitUserDataHeader(input)) {
        fuzz::require(header->header.size() + header->rest.size() == input.size(), "the header and the rest are all");
        fuzz::require(header->header.size() == static_cast<unsigned char>(input[0]) + 1u, "the header has its length");
    }
}
