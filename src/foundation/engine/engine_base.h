// The root of every engine: what the host reads as the last error, the line for events, and the end of the chain of
// Config settings.
#pragma once

#include "foundation/engine/events.h"
#include "foundation/engine/settings.h"
#include "foundation/status.h"
#include "foundation/text/charset_mode.h"

#include <string>

namespace corvane {

/// What GetLastErrorCode and GetLastError give. The component frame stores the outcome of every call here, so an engine
/// only returns its Status.
struct LastError {
    int code = CORVANE_OK;
    std::string text;
};

class EngineBase {
public:
    EngineBase() = default;
    EngineBase(const EngineBase&) = delete;
    EngineBase& operator=(const EngineBase&) = delete;
    virtual ~EngineBase() = default;

    /// Runs the text of a Config call. The answer to a query also becomes the last error's text.
    ConfigReply config(std::string_view text);

    /// Switches the mode in which the host's own event loop watches the engine's sockets.
    virtual void setExternalEvents(bool /*on*/) {}
    /// Serves what is ready on the engine's sockets, without waiting.
    virtual Status pumpOnce() { return {}; }

    LastError& lastError() { return lastError_; }
    /// Leaves a text for the host without failing.
    void setErrorText(std::string_view text) { lastError_ = {CORVANE_OK, std::string(text)}; }
    /// A successful call leaves the text of an earlier failure in place, unless it calls this.
    void clearError() { lastError_ = {}; }

    EventChannel& events() { return events_; }
    const EventChannel& events() const { return events_; }

    int codePage() const { return codePage_; }
    CharsetMode charsetMode() const { return charsetMode_; }

protected:
    /// Changes or answers one setting. An override passes the names that it does not know to its base class.
    virtual ConfigReply handleConfig(const ConfigRequest& request);

    /// Forgets the last error and the charset mode. The code page stays.
    void reset();

    template <typename... Arguments>
    void fire(Event event, const Arguments&... arguments) const {
        events_.fire(event, arguments...);
    }

private:
    LastError lastError_;
    EventChannel events_;
    int codePage_ = 0;
    CharsetMode charsetMode_ = CharsetMode::Plain;
};

} // namespace corvane
