// Search filters as a host may write them. Each compiles to exactly one well-formed BER element, or is refused whole,
// whatever its nesting.
#include "fuzz/fuzz.h"

#include "formats/ber/ber_reader.h"
#include "formats/ber/search_filter.h"

#include <vector>

namespace {

using namespace corvane;

/// Every constructed element holds elements one after another to its end.
bool isWellFormed(std::string_view bytes) {
    std::vector<std::string_view> open{bytes};
    while (!open.empty()) {
        BerReader reader(open.back());
        open.pop_back();
        while (!reader.atEnd()) {
            const Result<BerElement> element = reader.next();
            if (element.failed())
                return false;
            // Filters, substrings and the sequences inside them are constructed; the strings are not.
            if ((element->tag & 0x20) != 0)
                open.push_back(element->content);
        }
    }
    return true;
}

} // namespace

CORVANE_FUZZ(input) {
    BerWriter out;
    const Status status = compileSearchFilter(input, out);
    if (status.failed()) {
        fuzz::require(status.code() == CORVANE_ERR_LDAP_FILTER, "a refused filter fails with the filter's code");
        fuzz::require(out.empty(), "a refused filter writes nothing");
        return;
    }
    BerReader reader(out.bytes());
    fuzz::require(reader.next().ok() && reader.atEnd(), "a filter is one element");
    fuzz::require(isWellFormed(out.bytes()), "a filter is well formed");
}
