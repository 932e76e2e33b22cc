// Raises the events of a document that is being parsed. They fall silent once the host has interrupted the call.
#pragma once

#include "transport/wait/wait_loop.h"

namespace corvane {

class DocumentEvents {
public:
    DocumentEvents(const EventChannel& channel, const WaitLoop& loop) : channel_(channel), loop_(loop) {}

    template <typename... Arguments>
    void fire(Event event, const Arguments&... arguments) const {
        if (!loop_.interrupted())
            channel_.fire(event, arguments...);
    }

    /// For a parser that a failure can stop.
    template <typename... Arguments>
    Status fireAndCheck(Event event, const Arguments&... arguments) const {
        fire(event, arguments...);
        return loop_.interrupted() ? loop_.checkInterrupt() : Status();
    }

private:
    const EventChannel& channel_;
    const WaitLoop& loop_;
};

} // namespace corvane
