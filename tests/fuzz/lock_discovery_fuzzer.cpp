// A LOCK answer reads the same however it is cut into pieces: the same outcome and the same locks.
#include "fuzz/fuzz.h"

#include "formats/xml/multistatus/lock_discovery_reader.h"
#include "foundation/text/ascii.h"

#include <string>

namespace {

using namespace corvane;

std::string readInPieces(std::string_view input, std::size_t pieceSize) {
    LockDiscoveryReader reader;
    reader.begin();
    Status status;
    while (!input.empty() && status.ok())
        status = reader.feed(std::string(takeFront(input, pieceSize)));
    if (status.ok())
        status = reader.finish();
    std::string outcome = std::to_string(static_cast<int>(status.code())) + "\n";
    for (const DavActiveLock& lock : reader.locks())
        append(outcome, {lock.token, " ", lock.scope, " ", lock.type, " ", lock.owner, " ", lock.timeout, "\n"});
    return outcome;
}

} // namespace

CORVANE_FUZZ(input) {
    const std::size_t pieceSize = fuzz::takeByte(input) % 13 + 1;
    const std::string whole = readInPieces(input, input.size() + 1);
    fuzz::require(readInPieces(input, pieceSize) == whole, "the pieces do not change what is read");
}
