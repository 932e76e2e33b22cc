#include "components/news/nntp/nntp_client.h"

#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <optional>

namespace corvane {
namespace {

constexpr int nntpPort = 119;
constexpr std::string_view passCommand = "AUTHINFO PASS";

/// The first digit judges (RFC 3977 section 3.2): 1, 2 and 3 are positive, and each ends the reply.
ReplyKind judgeNntpReply(std::string_view line) {
    return line.starts_with('1') || line.starts_with('2') || line.starts_with('3') ? ReplyKind::Positive
                                                                                   : ReplyKind::Refusal;
}

/// Where the password of an AUTHINFO PASS line that a host wrote begins.
std::optional<std::size_t> secretOffset(std::string_view line) {
    if (line.size() > passCommand.size() && line[passCommand.size()] == ' ' &&
        equalsNoCase(line.substr(0, passCommand.size()), passCommand))
        return passCommand.size() + 1;
    return std::nullopt;
}

} // namespace

NntpClient::NntpClient()
    : LineClient({CORVANE_ERR_NNTP_BUSY, CORVANE_ERR_NNTP_PROTOCOL, "Command contains a line break."}),
      replies_(judgeNntpReply, ReplyLines::One) {
    // Article bytes must be the same with and without TLS: only CR LF ends a line.
    splitAnyLineEnding(false);
    setEol(crlf);
    setMaxLineLength(8192).ignore();
    setRemotePort(nntpPort).ignore();
}

Status NntpClient::openSession() {
    if (isConnected())
        return {};
    trace(TraceKind::Status, "Connecting to news server.");
    owed_ = Owed::Nothing;
    Status opened = connectByStartMode({nntpPort, "STARTTLS"}, [this] { return readReply(); });
    if (opened.ok())
        opened = logIn();
    else
        closeNow();
    return opened;
}

/// A 2xx to AUTHINFO USER means that no password is wanted (RFC 4643 section 2.3.2); a login that ends on anything
/// but 2xx has failed.
Status NntpClient::logIn() {
    if (!user.empty()) {
        CORVANE_TRY(sendCommand("AUTHINFO USER", user));
        if (reply().starts_with('2'))
            return {};
    }
    if (!password.empty())
        CORVANE_TRY(sendCommand(passCommand, Secret{password}));
    if ((!user.empty() || !password.empty()) && !reply().starts_with('2'))
        return refusal();
    return {};
}

Status NntpClient::closeSession() {
    if (!isConnected())
        return {};
    if (owed_ != Owed::Nothing) {
        trace(TraceKind::Status, "Forcing disconnection from news server.");
        closeNow();
        return {};
    }
    Status quit = sendCommand("QUIT");
    // A server that does not answer in time has had its QUIT; one that has gone, or an interrupted QUIT, may not.
    if (quit.code() == CORVANE_ERR_INTERRUPTED && isConnected() && !waitLoop().interrupted())
        quit = {};
    if (quit.failed())
        trace(TraceKind::Status, "Forcing disconnection from news server.");
    closeNow();
    return quit;
}

Status NntpClient::askForBlock(std::string_view verb, std::string_view argument) {
    const ScopedValue announcing(expectsBlock_, true);
    return sendCommand(verb, argument);
}

Status NntpClient::rawCommand(std::string_view text) {
    // The line that a host looks for without a command may be owed by nobody.
    if (text.empty()) {
        trace(TraceKind::Command, "");
        CORVANE_TRY(waitForReply());
        trace(TraceKind::Reply, reply());
        return {};
    }
    return sendHostText(text, &secretOffset);
}

Status NntpClient::receiveBlock(const std::function<void(const DotTerminatedReader::Piece&)>& take) {
    DotTerminatedReader reader;
    const ScopedValue receiving(receiver_, [&](std::string_view data, bool endOfLine) {
        if (const std::optional<DotTerminatedReader::Piece> piece = reader.take(data, endOfLine))
            take(*piece);
    });
    const ScopedValue ending(received_, [&] { return reader.ended(); });
    const ScopedValue pieces(lineMode, false);
    Status received = receiveUntil([&] { return reader.ended(); });
    if (received.failed() && isConnected() && !reader.ended())
        owed_ = Owed::Block;
    return received;
}

Status NntpClient::settleOwedReply() {
    const Owed owed = std::exchange(owed_, Owed::Nothing);
    if (owed == Owed::Nothing || !isConnected())
        return {};
    if (owed != Owed::Block) {
        if (Status late = waitForReply(); late.failed()) {
            owed_ = owed;
            return late;
        }
        if (owed == Owed::StatusLine || !reply().starts_with('2'))
            return {};
    }
    return receiveBlock([](const DotTerminatedReader::Piece&) {});
}

Status NntpClient::readReply() {
    for (;;) {
        if (Status waited = waitForReply(); waited.failed()) {
            replies_.reset();
            if (isConnected())
                owed_ = expectsBlock_ ? Owed::StatusAndBlock : Owed::StatusLine;
            return waited;
        }
        trace(TraceKind::Reply, reply());
        // A line whose fourth character is "-" goes on in the next one, whatever code that bears.
        if (reply().size() > 3 && reply()[3] == '-')
            continue;
        if (const std::optional<ReplyKind> kind = replies_.take(reply()))
            return *kind == ReplyKind::Refusal ? refusal() : Status();
    }
}

Status NntpClient::refusal() const {
    return fail(CORVANE_ERR_NNTP_PROTOCOL, reply());
}

void NntpClient::trace(TraceKind kind, std::string_view text) const {
    fire(Event::ProtocolTrace, static_cast<int>(kind), text);
}

void NntpClient::onCommand(std::string_view line) {
    trace(TraceKind::Command, line);
}

void NntpClient::onDataIn(std::string_view data, bool endOfLine) {
    if (!receiver_)
        return LineClient::onDataIn(data, endOfLine);
    receiver_(data, endOfLine);
    // What follows stays held for the next reply, or for the one that reads the rest after an interruption.
    if (received_() || waitLoop().interrupted())
        setAcceptData(false);
}

void NntpClient::onConnected(const Status& result) {
    if (result.ok())
        trace(TraceKind::Status, "Connected.");
    else
        fireError(CORVANE_ERR_NNTP_CONNECTION, "Failed to connect: " + result.description());
}

void NntpClient::onDisconnected(const Status& reason) {
    owed_ = Owed::Nothing;
    replies_.reset();
    if (reason.ok())
        trace(TraceKind::Status, "Disconnected.");
    else
        fireError(CORVANE_ERR_NNTP_CONNECTION, "Disconnected: " + reason.description());
}

} // namespace corvane
