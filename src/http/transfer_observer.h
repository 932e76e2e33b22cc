// How the bodies of a request and of its response make their progress known.
#pragma once

#include "foundation/engine/events.h"
#include "transport/protocols/transfer_terms.h"

#include <cstdint>

namespace corvane {

struct TransferProgress {
    Direction direction;
    /// The bytes so far, as they are on the wire.
    std::int64_t count = 0;
    int percent = unknownPercent;
    /// The decoded bytes that have just been received.
    PinnedBytes data;
};

/// Every start is followed by its end, unless the upload fails or memory runs out. Each response that has a body has a
/// start of its own, a challenge too. A redirect has none.
class TransferObserver {
public:
    virtual void notifyStartTransfer(Direction direction) = 0;
    virtual void reportTransfer(const TransferProgress& progress) = 0;
    /// The last step of reportTransfer(), and the only one for the lines of DebugTrace, which are no progress.
    virtual void fireTransfer(const TransferProgress& progress) = 0;
    virtual void notifyEndTransfer(Direction direction) = 0;

protected:
    ~TransferObserver() = default;
};

} // namespace corvane
