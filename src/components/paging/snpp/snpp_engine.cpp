#include "components/paging/snpp/snpp_engine.h"

#include "formats/mime/message_data_writer.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "transport/protocols/connection_sink.h"

#include <optional>
#include <utility>

namespace corvane {
namespace {

/// SNPP over TLS from the first byte.
constexpr int snppsPort = 444;
constexpr std::string_view loginCommand = "LOGI";

/// The password of "LOGI id password" (RFC 1861 section 5.a): whatever follows the login id.
std::optional<std::size_t> passwordOffset(std::string_view argument) {
    const std::size_t blank = argument.find(' ');
    if (blank == std::string_view::npos || blank + 1 == argument.size())
        return std::nullopt;
    return blank + 1;
}

/// The same in a line that a host wrote.
std::optional<std::size_t> secretOffset(std::string_view line) {
    if (line.size() <= loginCommand.size() || line[loginCommand.size()] != ' ' ||
        !equalsNoCase(line.substr(0, loginCommand.size()), loginCommand))
        return std::nullopt;
    const std::optional<std::size_t> offset = passwordOffset(line.substr(loginCommand.size() + 1));
    if (!offset)
        return std::nullopt;
    return loginCommand.size() + 1 + *offset;
}

/// The first digit judges (RFC 1861 section 4); help text (214) and 1xx lines come before the reply, and 8xx and 9xx
/// are the success of a level 3 command.
ReplyKind judgeSnppReply(std::string_view line) {
    switch (line.front()) {
    case '1':
        return ReplyKind::Preliminary;
    case '2':
        return line.starts_with("214") ? ReplyKind::Preliminary : ReplyKind::Positive;
    case '3':
    case '8':
    case '9':
        return ReplyKind::Positive;
    default:
        return ReplyKind::Refusal;
    }
}

bool keepsDialogueInStep(int code) {
    return code == CORVANE_ERR_SNPP_PROTOCOL || code == CORVANE_ERR_SNPP_NO_PAGER || code == CORVANE_ERR_INTERRUPTED ||
           code == CORVANE_ERR_OUT_OF_MEMORY;
}

} // namespace

SnppEngine::SnppEngine()
    : LineClient({CORVANE_ERR_SNPP_BUSY, CORVANE_ERR_SNPP_PROTOCOL, "Command contains a line break."}),
      replies_(judgeSnppReply, ReplyLines::BlockToAnyCode) {
    // Replies end at CR LF (RFC 1861 section 4), with and without TLS.
    splitAnyLineEnding(false);
    setEol(crlf);
    setRemotePort(snppsPort).ignore();
}

ConfigReply SnppEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<SnppEngine> settings[] = {
        {"LoginId", setting<&SnppEngine::loginId_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return LineClient::handleConfig(request);
}

/// A refusal and an interruption leave the dialogue in step; after anything else the connection closes.
template <typename Work>
Status SnppEngine::performAction(Work work) {
    return runAction([&] { return runInStep(work, keepsDialogueInStep); });
}

Status SnppEngine::connect() {
    return performAction([this] { return openSession(); });
}

/// SNPP has no command that starts TLS, so the start mode decides at each connect between TLS and none.
Status SnppEngine::openSession() {
    if (!isConnected()) {
        trace(TraceKind::Status, "Connecting to SNPP server.");
        holdsPager_ = false;
        Status greeted = connectAndReadGreeting(route(startsWithTls() ? Security::Tls : Security::None));
        if (greeted.failed()) {
            closeNow();
            return greeted;
        }
    }
    return logIn();
}

Status SnppEngine::logIn() {
    if (!loginId_.empty()) {
        if (const std::optional<std::size_t> offset = passwordOffset(loginId_))
            CORVANE_TRY(sendCommand(concat({loginCommand, " ", std::string_view(loginId_).substr(0, *offset - 1)}),
                                    Secret{std::string_view(loginId_).substr(*offset)}));
        else
            CORVANE_TRY(sendCommand(loginCommand, loginId_));
    }
    if (!callerId.empty())
        return sendCommand("CALL", callerId);
    return {};
}

Status SnppEngine::quit() {
    return runAction(
        [this] {
            if (!isConnected())
                return Status();
            // A reply that an interrupted action left owing comes before QUIT's; when it does not come, QUIT is not
            // sent, and the connection closes all the same.
            Status quit = settleOwedReply();
            if (quit.ok())
                quit = sendCommand("QUIT");
            // A server that does not answer in time has had its QUIT; one that has gone, or an interrupted QUIT, may
            // not.
            if (quit.code() == CORVANE_ERR_INTERRUPTED && isConnected() && !waitLoop().interrupted())
                quit = {};
            if (quit.failed())
                trace(TraceKind::Status, "Forcing disconnection from SNPP server.");
            closeNow();
            return quit;
        },
        OwedReply::Leave);
}

Status SnppEngine::setConnected(bool on) {
    if (on)
        return connect();
    closeNow();
    return {};
}

Status SnppEngine::sendPage() {
    return performAction([this] {
        if (!isConnected()) {
            CORVANE_TRY(openSession());
        } else if (holdsPager_) {
            // The server still has the pager of a page that failed, and would page it too (RFC 1861 section 5.g).
            CORVANE_TRY(sendCommand("RESE"));
            holdsPager_ = false;
            CORVANE_TRY(logIn());
        }
        if (pagerId.empty())
            return fail(CORVANE_ERR_SNPP_NO_PAGER, "Please specify a PagerId.");
        return transmitPage();
    });
}

Status SnppEngine::transmitPage() {
    // A PAGE whose answer was not read may have been taken all the same; only a refusal says it was not.
    holdsPager_ = true;
    if (Status page = sendCommand("PAGE", pagerId); page.failed()) {
        holdsPager_ = page.code() != CORVANE_ERR_SNPP_PROTOCOL;
        return page;
    }
    // Unless it refuses DATA, the server takes every line for the message until the final ".", so no other command
    // can follow an answer that was not read, nor a message that did not go out whole.
    if (Status data = sendCommand("DATA"); data.failed()) {
        if (data.code() != CORVANE_ERR_SNPP_PROTOCOL)
            closeNow();
        return data;
    }
    if (Status sent = sendMessage(); sent.failed()) {
        closeNow();
        return sent;
    }
    CORVANE_TRY(readReply());
    CORVANE_TRY(sendCommand("SEND"));
    holdsPager_ = false;
    return {};
}

/// The message is stuffed, so that only the final "." can end it (RFC 1861 section 5.h).
Status SnppEngine::sendMessage() {
    CORVANE_TRY(checkInterrupt());
    ConnectionSink connection(*this);
    MessageDataWriter writer(connection);
    setAcceptData(false);
    CORVANE_TRY(writer.write(message, Stuffing::EveryLeadingDot));
    return writer.finish();
}

Status SnppEngine::resetTexts() {
    return runAction([this] {
        for (std::string* text : {&callerId, &command_, &loginId_, &message, &pagerId})
            text->clear();
        return Status();
    });
}

Status SnppEngine::runCommand(std::string text) {
    command_ = std::move(text);
    return performAction([this] {
        if (command_.empty()) {
            trace(TraceKind::Command, "");
            return readReply();
        }
        return sendHostText(command_, &secretOffset);
    });
}

Status SnppEngine::readReply() {
    for (;;) {
        if (Status waited = waitForReply(); waited.failed()) {
            // The rest of a block that was begun is owed as well.
            owesReply_ = isConnected();
            return waited;
        }
        const std::string_view line = replyLine();
        if (!line.empty())
            trace(TraceKind::Reply, line);
        const std::optional<ReplyKind> kind = replies_.take(line);
        if (replies_.isTooLong())
            return replyTooLong();
        if (kind == ReplyKind::Positive)
            return {};
        if (kind == ReplyKind::Refusal)
            return refusal();
    }
}

/// Drops the reply that an interrupted action did not read, all its lines, so that the next one is judged on its own.
Status SnppEngine::settleOwedReply() {
    if (!std::exchange(owesReply_, false) || !isConnected())
        return {};
    for (;;) {
        if (Status late = waitForReply(); late.failed()) {
            owesReply_ = isConnected();
            return late;
        }
        const std::optional<ReplyKind> kind = replies_.take(replyLine());
        if (replies_.isTooLong())
            return replyTooLong();
        if (kind && kind != ReplyKind::Preliminary)
            return {};
    }
}

std::string_view SnppEngine::replyLine() const {
    std::string_view line = reply();
    if (line.starts_with('\0'))
        line.remove_prefix(1);
    return line;
}

Status SnppEngine::refusal() const {
    return fail(CORVANE_ERR_SNPP_PROTOCOL, replyLine());
}

void SnppEngine::trace(TraceKind kind, std::string_view text) const {
    fire(Event::ProtocolTrace, static_cast<int>(kind), text);
}

void SnppEngine::onCommand(std::string_view line) {
    trace(TraceKind::Command, line);
}

void SnppEngine::onConnected(const Status& result) {
    if (result.ok())
        trace(TraceKind::Status, "Connected.");
    else
        fireError(CORVANE_ERR_SNPP_CONNECTION, "Failed to connect: " + result.description());
}

void SnppEngine::onDisconnected(const Status& reason) {
    holdsPager_ = false;
    owesReply_ = false;
    replies_.reset();
    if (reason.ok())
        trace(TraceKind::Status, "Disconnected.");
    else
        fireError(CORVANE_ERR_SNPP_CONNECTION, "Disconnected: " + reason.description());
}

} // namespace corvane
