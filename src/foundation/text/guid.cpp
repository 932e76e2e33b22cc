#include "foundation/text/guid.h"

#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

namespace corvane {

std::string formatGuid(const Guid& guid) {
    const std::string tail = encodeHex(std::string(guid.clockAndNode.begin(), guid.clockAndNode.end()));
    return toUpper(
        concat({formatNumber(guid.timeLow, 8, Radix::Hex), "-", formatNumber(guid.timeMiddle, 4, Radix::Hex), "-",
                formatNumber(guid.timeHigh, 4, Radix::Hex), "-", tail.substr(0, 4), "-", tail.substr(4)}));
}

} // namespace corvane
