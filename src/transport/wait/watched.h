// A socket as a wait loop sees it.
#pragma once

#include "platform/polling.h"

#include <corvane/common.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace corvane {

struct SocketInterest {
    bool wantsRead() const { return (events & (CORVANE_SOCKET_READ | CORVANE_SOCKET_ACCEPT)) != 0 && !readingPaused; }
    bool wantsWrite() const { return (events & CORVANE_SOCKET_WRITE) != 0; }

    int descriptor = -1;
    /// corvane_socket_event bits.
    int events = 0;
    /// Its data is being delivered further up the stack, so a nested wait must not wake for more.
    bool readingPaused = false;
    /// It has work that the descriptor does not show, and is to be served without waiting.
    bool pending = false;
    /// In the middle of a long answer: a wait may hold off for a moment, until this many bytes have come, so that
    /// one wakeup brings many of the peer's writes. Zero wakes for the first byte.
    std::size_t gatherBytes = 0;
};

/// Always owned by a shared_ptr: whoever raises an event on its behalf keeps it alive, whatever the host does.
class Watched : public std::enable_shared_from_this<Watched> {
public:
    Watched() = default;
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;
    virtual ~Watched() = default;

    virtual SocketInterest interest() const = 0;
    /// The readiness may be stale, since other sockets are served first.
    virtual void serve(Readiness ready) = 0;

    bool isWatched() const { return watched_; }

private:
    friend class WaitLoop;

    bool watched_ = false;
    /// Where it stands in the loop's list.
    std::size_t place_ = 0;
    /// What the host's own event loop has been asked to watch.
    int hostEvents_ = 0;
    std::intptr_t hostHandle_ = 0;
    bool tellingHost_ = false;
};

} // namespace corvane
