// What an LDAP server sends: BER elements one after another. Each complete one reads into a response or fails with a
// code of its own; no length makes the reader look past the bytes, or hold more than its limit.
#include "fuzz/fuzz.h"

#include "components/directory/ldap/ldap_response.h"
#include "formats/ber/ber_reader.h"

namespace {

using namespace corvane;

constexpr std::uint64_t limit = 1 << 16;

} // namespace

CORVANE_FUZZ(input) {
    while (!input.empty()) {
        const BerFrame frame = frameBerElement(input, limit);
        if (frame.state != BerFrame::State::Complete)
            return;
        fuzz::require(frame.size <= input.size() && frame.size <= limit, "a frame lies inside the bytes");
        const Result<LdapResponse> response = parseLdapMessage(input.substr(0, frame.size));
        if (response.failed()) {
            const int code = response.status().code();
            fuzz::require(code == CORVANE_ERR_LDAP_MALFORMED || code == CORVANE_ERR_LDAP_NO_ELEMENT,
                          "a response that cannot be read fails with a code of the reader");
        } else {
            std::uint64_t values = 0;
            for (const AttributeRow& row : response->attributes)
                values += row.type.size() + row.value.size();
            fuzz::require(values <= frame.size, "an entry holds no more than its message");
        }
        input.remove_prefix(frame.size);
    }
}
