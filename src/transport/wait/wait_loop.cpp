#include "transport/wait/wait_loop.h"

#include <algorithm>
#include <chrono>

namespace corvane {
namespace {

/// The longest that a gathering wait holds off, about the time that a few small writes take to come over a fast link.
constexpr std::chrono::microseconds gatherTime{50};
/// The low-water mark that the system gives every socket: readable from the first byte.
constexpr int usualLowWater = 1;

/// Work that the descriptor does not show must wake the host all the same, and a socket is nearly always writable.
int eventsForHost(const SocketInterest& interest) {
    return interest.events | (interest.pending ? CORVANE_SOCKET_WRITE : 0);
}

} // namespace

WaitLoop::Action WaitLoop::enter() {
    if (actionDepth_ == 0)
        interrupted_ = false;
    return {actionDepth_, actionDepth_ + 1};
}

WaitLoop::Action WaitLoop::beginAction() {
    timeout.armDeadline();
    return enter();
}

Status WaitLoop::checkInterrupt() const {
    return interrupted() ? fail(CORVANE_ERR_INTERRUPTED, "Interrupted.") : Status();
}

Status WaitLoop::step() {
    sleepAndServe(timeout.limit(sliceMs));
    CORVANE_TRY(checkInterrupt());
    return timeout.expired() ? fail(CORVANE_ERR_INTERRUPTED, "Timeout.") : Status();
}

void WaitLoop::doEvents() {
    const Action action = enter();
    sleepAndServe(sliceMs);
}

void WaitLoop::pump() {
    const Action action = enter();
    serveSockets(0);
}

void WaitLoop::sleepAndServe(int waitMs) {
    waitMs = std::max(waitMs, 0);
    if (externalEvents_ && !interrupted()) {
        const std::uint64_t servedBefore = servedCount_;
        serveSockets(0);
        events_.fire(Event::HostIdle, InOut(waitMs));
        if (waitMs < 0)
            interrupt();
        // What the caller waits for may have happened already.
        if (servedCount_ != servedBefore)
            waitMs = 0;
    }
    if (!interrupted())
        serveSockets(waitMs);
}

void WaitLoop::serveSockets(int waitMs) {
    // Handlers change the list of sockets and start passes of their own, so each pass works on a copy.
    Pass pass = std::move(spare_);
    pass.sockets = sockets_;
    pass.requests.clear();
    pass.gather.clear();
    for (const auto& socket : pass.sockets) {
        const SocketInterest interest = socket->interest();
        pass.requests.push_back(pollRequest(interest.descriptor, interest.wantsRead(), interest.wantsWrite()));
        pass.gather.push_back(interest.wantsRead() ? interest.gatherBytes : 0);
        if (interest.pending)
            waitMs = 0;
    }

    const bool gathering = waitMs > 0 && std::ranges::any_of(pass.gather, [](std::size_t bytes) { return bytes != 0; });
    if (gathering)
        gatherAndSleep(pass, waitMs);
    else
        pollDescriptors(pass.requests, waitMs);
    for (std::size_t i = 0; i < pass.sockets.size() && !interrupted(); ++i) {
        Readiness ready = readinessOf(pass.requests[i]);
        // A gathering socket may hold less than it waited for, and its read finds out.
        ready.readable = ready.readable || (gathering && pass.gather[i] != 0);
        if (pass.requests[i].revents != 0 || pass.sockets[i]->interest().pending || ready.readable)
            serve(*pass.sockets[i], ready);
    }

    pass.sockets.clear();
    spare_ = std::move(pass);
}

void WaitLoop::gatherAndSleep(Pass& pass, int waitMs) {
    // Only for this one sleep, so that the host's own event loop and every other wait see the socket as always.
    const auto setLowWater = [&](bool gather) {
        for (std::size_t i = 0; i < pass.requests.size(); ++i)
            if (pass.gather[i] != 0)
                setReceiveLowWater(pass.requests[i].fd, gather ? static_cast<int>(pass.gather[i]) : usualLowWater);
    };
    setLowWater(true);
    pollDescriptors(pass.requests, std::min<std::chrono::microseconds>(gatherTime, std::chrono::milliseconds(waitMs)));
    setLowWater(false);
}

void WaitLoop::serve(Watched& watched, Readiness ready) {
    if (!watched.watched_)
        return;
    ++servedCount_;
    watched.serve(ready);
}

void WaitLoop::watch(Watched& watched) {
    watched.place_ = sockets_.size();
    sockets_.push_back(watched.shared_from_this());
    watched.watched_ = true;
    tellHost(watched);
}

void WaitLoop::forget(Watched& watched) {
    if (!std::exchange(watched.watched_, false))
        return;
    sockets_.back()->place_ = watched.place_;
    std::swap(sockets_[watched.place_], sockets_.back());
    const std::shared_ptr<Watched> alive = std::move(sockets_.back());
    sockets_.pop_back();
    tellHost(watched);
}

void WaitLoop::setExternalEvents(bool on) {
    externalEvents_ = on;
    for (const auto& socket : std::vector(sockets_))
        tellHost(*socket);
}

void WaitLoop::tellHost(Watched& watched) {
    // A change that the host causes from one of these events is picked up by the loop that is running already.
    if (!externalEvents_ || watched.tellingHost_)
        return;
    const std::shared_ptr<Watched> alive = watched.shared_from_this();
    const ScopedValue telling(watched.tellingHost_, true);
    while (externalEvents_) {
        const SocketInterest interest = watched.watched_ ? watched.interest() : SocketInterest();
        const int wanted = eventsForHost(interest);
        if (wanted == watched.hostEvents_)
            return;
        if (watched.hostEvents_ == 0) {
            watched.hostEvents_ = wanted;
            events_.fire(Event::HostWatchSocket, interest.descriptor, wanted, InOut(watched.hostHandle_));
        } else {
            watched.hostEvents_ = 0;
            if (watched.hostHandle_ != 0)
                events_.fire(Event::HostUnwatchSocket, HostHandle{std::exchange(watched.hostHandle_, 0)});
        }
    }
}

} // namespace corvane
