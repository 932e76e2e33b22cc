/*
 * Serves many sockets from one set of watched descriptors. Members move between two lists: a
 * changed one is asked for its interest in the next pass, while a settled one costs nothing until
 * its descriptor is ready. A pass tells the system of the changes, waits, and then serves the
 * turns it has gathered.
 */
#include "transport/wait/loop_group.h"

#include <array>

namespace corvane {

void MemberLoop::watch(Watched& watched) {
    group_.add(*this, watched);
    try {
        WaitLoop::watch(watched);
    } catch (const std::bad_alloc&) {
        forget(watched);
        throw;
    }
}

void MemberLoop::update(Watched& watched) {
    if (&watched == socket_)
        group_.markChanged(*this, true);
    WaitLoop::update(watched);
}

void MemberLoop::forget(Watched& watched) {
    // Leaving the group may drop the last other owner of this loop, which is still needed below.
    const std::shared_ptr<MemberLoop> alive = shared_from_this();
    if (&watched == socket_)
        group_.remove(*this);
    WaitLoop::forget(watched);
}

Status LoopGroup::open() {
    return readySet_.open() ? Status() : systemFailure(errno);
}

void LoopGroup::add(MemberLoop& member, Watched& socket) {
    // The node and the map entry are allocated before either list changes, so running out of
    // memory leaves both intact. The splice allocates nothing and keeps place_ valid.
    Members added{member.shared_from_this()};
    member.descriptor_ = socket.interest().descriptor;
    byDescriptor_[member.descriptor_] = &member;
    member.socket_ = &socket;
    member.place_ = added.begin();
    member.changed_ = true;
    changed_.splice(changed_.end(), added);
}

void LoopGroup::remove(MemberLoop& member) {
    // The stored request and descriptor are used because the socket may have given up its own by
    // now, as in ListeningSocket::close().
    readySet_.change(std::exchange(member.request_, {}), {});
    byDescriptor_.erase(member.descriptor_);
    member.socket_ = nullptr;
    (member.changed_ ? changed_ : settled_).erase(member.place_);
}

void LoopGroup::markChanged(MemberLoop& member, bool changed) {
    if (std::exchange(member.changed_, changed) == changed)
        return;
    Members& destination = changed ? changed_ : settled_;
    destination.splice(destination.end(), changed ? settled_ : changed_, member.place_);
}

void LoopGroup::pumpMember(int descriptor) {
    if (const auto found = byDescriptor_.find(descriptor); found != byDescriptor_.end())
        found->second->shared_from_this()->pump();
}

/// Gives a turn to each member that needs one without being ready, and says whether any of them has work already.
bool LoopGroup::applyChanges(std::vector<Turn>& turns) {
    bool hasWork = false;
    for (auto next = changed_.begin(); next != changed_.end();) {
        // The iterator steps on first, as markChanged() may move this node to the other list.
        const std::shared_ptr<MemberLoop>& member = *next++;
        const SocketInterest interest = member->socket_->interest();
        const pollfd request = pollRequest(interest.descriptor, interest.wantsRead(), interest.wantsWrite());
        const bool isWatched = readySet_.change(member->request_, request);
        if (isWatched)
            member->request_ = request;
        // Only pending work cuts the wait short; a socket that could not be watched does not.
        hasWork = hasWork || interest.pending;

        // A socket that the system has no room to watch is simply tried in every pass.
        if (interest.pending || !isWatched)
            turns.push_back({member, {.readable = !isWatched, .writable = !isWatched}});
        else
            markChanged(*member, false);
    }
    return hasWork;
}

void LoopGroup::serveSockets(int waitMs) {
    // Handlers close sockets, reuse their descriptors and start passes of their own, so the turns are fixed first.
    std::vector<Turn> turns = std::move(spareTurns_);
    const bool hasWork = applyChanges(turns);
    std::array<pollfd, ReadySet::batchSize> batch;
    for (const pollfd& ready : readySet_.wait(batch, hasWork ? 0 : waitMs))
        turns.push_back({byDescriptor_.at(ready.fd)->shared_from_this(), readinessOf(ready)});

    for (const auto& [member, ready] : turns) {
        // An earlier turn may have made this member forget its socket.
        if (!member->socket_ || interrupted())
            continue;
        const Action action = member->enter();
        // The extra reference keeps the socket alive if its handler makes the loop forget it.
        serve(*member->socket_->shared_from_this(), ready);
    }
    // Cleared first, so that the memory kept for the next pass holds no member alive.
    turns.clear();
    spareTurns_ = std::move(turns);
}

} // namespace corvane
