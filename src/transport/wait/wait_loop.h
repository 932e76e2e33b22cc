// Where every blocking method waits. One step sleeps until a watched socket is ready, serves it on the caller's thread,
// and looks at the interrupt flag and the deadline. It also tells a host with an event loop of its own what to watch.
#pragma once

#include "foundation/engine/events.h"
#include "foundation/scope.h"
#include "foundation/status.h"
#include "transport/wait/timeout.h"
#include "transport/wait/watched.h"

#include <vector>

namespace corvane {

class WaitLoop {
public:
    /// Lasts as long as a method that the host called.
    using Action = ScopedValue<int>;

    explicit WaitLoop(const EventChannel& events) : events_(events) {}
    WaitLoop(const WaitLoop&) = delete;
    WaitLoop& operator=(const WaitLoop&) = delete;
    virtual ~WaitLoop() = default;

    Timeout timeout;
    /// The longest sleep of one step.
    int sliceMs = 20;

    /// Arms the deadline. Only an action that runs inside no other clears the interrupt flag.
    Action beginAction();
    /// The same without a deadline.
    Action enter();
    bool isBusy() const { return actionDepth_ > 0; }
    /// Makes every wait fail until the next action begins.
    void interrupt() { interrupted_ = true; }
    bool interrupted() const { return interrupted_ || events_.abandoned(); }
    Status checkInterrupt() const;

    /// Fails with CORVANE_ERR_INTERRUPTED and "Interrupted." or "Timeout.".
    Status step();
    template <typename Condition>
    Status waitUntil(Condition done) {
        while (!done()) {
            const Status stepped = step();
            if (stepped.failed() && (interrupted() || !done()))
                return stepped;
        }
        return {};
    }

    /// One step that has no deadline and reports nothing.
    void doEvents();
    /// Serves what is ready, without sleeping.
    void pump();

    // Each of these three may raise the host's watch events.
    virtual void watch(Watched& watched);
    /// To be called when its interest may have changed.
    virtual void update(Watched& watched) { tellHost(watched); }
    /// To be called before its descriptor is closed.
    virtual void forget(Watched& watched);

    void setExternalEvents(bool on);

protected:
    /// Sleeps for at most that long, and serves the sockets that are ready.
    virtual void serveSockets(int waitMs);
    void serve(Watched& watched, Readiness ready);

private:
    /// The sockets of one pass. Between passes its memory is kept for the next.
    struct Pass {
        std::vector<std::shared_ptr<Watched>> sockets;
        std::vector<pollfd> requests;
        /// Each socket's SocketInterest::gatherBytes, while it wants to read.
        std::vector<std::size_t> gather;
    };

    void sleepAndServe(int waitMs);
    /// Sleeps until a socket is ready, a gathering socket has what it gathers, or a moment has gone by.
    static void gatherAndSleep(Pass& pass, int waitMs);
    void tellHost(Watched& watched);

    const EventChannel& events_;
    std::vector<std::shared_ptr<Watched>> sockets_;
    Pass spare_;
    std::uint64_t servedCount_ = 0;
    int actionDepth_ = 0;
    bool interrupted_ = false;
    bool externalEvents_ = false;
};

} // namespace corvane
