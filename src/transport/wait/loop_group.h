// The wait loop of a server. Each of its sockets has a loop of its own, with its own timeout and interrupt flag, in
// which a send to that socket waits. The group serves them all, and spends nothing on those that are idle.
#pragma once

#include "platform/ready_set.h"
#include "transport/wait/wait_loop.h"

#include <list>
#include <unordered_map>

namespace corvane {

class LoopGroup;

/// Watches one socket at a time. Always owned by a shared_ptr: the group keeps it alive while it has a socket.
class MemberLoop : public WaitLoop, public std::enable_shared_from_this<MemberLoop> {
public:
    MemberLoop(const EventChannel& events, LoopGroup& group) : WaitLoop(events), group_(group) {}

    void watch(Watched& watched) override;
    void update(Watched& watched) override;
    void forget(Watched& watched) override;

private:
    friend class LoopGroup;

    LoopGroup& group_;
    Watched* socket_ = nullptr;
    int descriptor_ = -1;
    /// What the system has been asked to watch.
    pollfd request_{};
    /// Where it stands in the group, and in which of the two lists.
    std::list<std::shared_ptr<MemberLoop>>::iterator place_;
    bool changed_ = false;
};

class LoopGroup final : public WaitLoop {
public:
    using WaitLoop::WaitLoop;

    /// To be called before a member watches a socket.
    Status open();
    /// Serves what is ready on one socket, without sleeping. An unknown descriptor does nothing.
    void pumpMember(int descriptor);

private:
    friend class MemberLoop;
    using Members = std::list<std::shared_ptr<MemberLoop>>;

    struct Turn {
        std::shared_ptr<MemberLoop> member;
        Readiness ready;
    };

    void add(MemberLoop& member, Watched& socket);
    void remove(MemberLoop& member);
    void markChanged(MemberLoop& member, bool changed);

    void serveSockets(int waitMs) override;
    bool applyChanges(std::vector<Turn>& turns);

    ReadySet readySet_;
    /// The system learns of a change only before the next sleep, by when most have been undone again.
    Members changed_;
    Members settled_;
    std::unordered_map<int, MemberLoop*> byDescriptor_;
    /// Between passes the memory of their turns is kept for the next.
    std::vector<Turn> spareTurns_;
};

} // namespace corvane
