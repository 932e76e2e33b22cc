/*
 * Translates between encoding names and their numbers through one table that both functions share.
 */
#include "foundation/codecs/transfer_encoding.h"

#include "foundation/text/ascii.h"

#include <iterator>

namespace corvane {
namespace {

// In the order of `TransferEncoding`, since positions are cast to the enum and back.
constexpr std::string_view names[] = {"7bit", "quoted-printable", "base64", "8bit", "binary", "unknown"};

} // namespace

TransferEncoding transferEncodingIndex(std::string_view name) {
    for (std::size_t index = 0; index < std::size(names); ++index)
        if (equalsNoCase(names[index], name))
            return static_cast<TransferEncoding>(index);
    return TransferEncoding::Unlisted;
}

std::string_view transferEncodingName(TransferEncoding encoding) {
    const auto index = static_cast<std::size_t>(encoding);
    // `Unlisted` is 6, just past the table; a negative number wraps to a huge index.
    return index < std::size(names) ? names[index] : std::string_view();
}

} // namespace corvane
