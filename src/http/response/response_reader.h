// Reads one response into the session: keeps its head, takes its cookies, decodes its body into memory or a file, and
// tells the host of each step.
#pragma once

#include "foundation/engine/events.h"
#include "foundation/files/replacing_file.h"
#include "http/http_session.h"
#include "http/response/content_decoder.h"
#include "http/response/response_parser.h"
#include "http/transfer_observer.h"
#include "transport/wait/wait_loop.h"

#include <optional>
#include <string>

namespace corvane {

class ResponseReader final : private ResponseParser::Listener {
public:
    struct Context {
        HttpSession& session;
        const EventChannel& events;
        TransferObserver& transfers;
        /// Its interrupt flag ends the reading.
        WaitLoop& loop;
    };

    ResponseReader(const Context& context, const HttpRequest& request, const Url& url);

    /// For a response that cannot be the one that the host is waiting for.
    void spareLocalFile() { sparesLocalFile_ = true; }

    /// The bytes must be followed by a NUL, and stay where they are whatever the host does meanwhile.
    void feed(std::string_view bytes);
    /// The connection has ended: in good order, or else with this failure.
    void endOfStream(const Status& reason);

    bool hasHead() const { return headComplete_; }
    /// Whether the response is complete or has failed. Later input changes neither.
    bool isFinished() const { return finished_; }
    const Status& outcome() const { return outcome_; }
    bool leavesConnectionUsable() const { return outcome_.ok() && !overrun_ && parser_.leavesConnectionUsable(); }

private:
    Status onStatusLine(const StatusLine& line) override;
    Status onHeader(const HeaderLine& line) override;
    Status onEndOfHead() override;
    Status onBody(std::string_view bytes) override;

    Status checkWanted() const;
    void receiveCookie(std::string_view header);
    Status startBody();
    Status decode(std::string_view bytes);
    Status deliver(std::string_view block);
    std::string_view terminated(std::string_view bytes);
    Status completeBody();
    void finish(Status outcome);

    Status openLocalFile();
    Status keepInMemory(std::string_view block);
    Status reportError(Status failure) const;

    Context context_;
    const HttpRequest& request_;
    const Url& url_;
    HttpResponse& response_;
    ResponseParser parser_;
    std::optional<ContentDecoder> decoder_;
    /// A cut body leaves an existing file as it was.
    ReplacingFile file_;
    /// Room for a block that needs a NUL after it.
    std::string copy_;
    bool sparesLocalFile_ = false;
    bool headComplete_ = false;
    bool bodyStarted_ = false;
    bool skipsBody_ = false;
    bool finished_ = false;
    bool overrun_ = false;
    Status outcome_;
};

} // namespace corvane
