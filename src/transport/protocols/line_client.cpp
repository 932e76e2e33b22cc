#include "transport/protocols/line_client.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "transport/protocols/start_mode.h"

#include <algorithm>
#include <vector>

namespace corvane {

LineClient::LineClient(const LineProtocolCodes& codes) : codes_(codes) {
    splitAnyLineEnding(true);
    expectTextFromServer();
}

Status LineClient::connectByStartMode(const TlsUpgrade& upgrade, const std::function<Status()>& greet,
                                      const std::function<Status()>& afterUpgrade) {
    const SslStartMode mode = effectiveStartMode(startMode, remotePort(), upgrade.plainPort);
    CORVANE_TRY(checkInterrupt());
    CORVANE_TRY(connectAndWait(route(mode == SslStartMode::Implicit ? Security::Tls : Security::None)));
    CORVANE_TRY(greet());
    if (mode != SslStartMode::Explicit)
        return {};
    CORVANE_TRY(sendCommand(upgrade.command));
    CORVANE_TRY(startTls());
    return afterUpgrade ? afterUpgrade() : Status();
}

Status LineClient::checkCommandLine(std::string_view text) const {
    if (hasLineBreak(text))
        return fail(codes_.lineBreak, codes_.lineBreakText);
    return {};
}

Status LineClient::replyTooLong() {
    closeNow();
    return fail(CORVANE_ERR_LINE_TOO_LONG, "The server's reply is longer than 1 MiB.");
}

Status LineClient::connectAndReadGreeting(Route route) {
    CORVANE_TRY(connectAndWait(std::move(route)));
    return readReply();
}

Status LineClient::sendCommand(std::string_view command, std::string_view argument) {
    CORVANE_TRY(sendLine(command, argument, false));
    return readReply();
}

Status LineClient::sendCommand(std::string_view command, Secret argument) {
    CORVANE_TRY(sendLine(command, argument.text, true));
    return readReply();
}

Status LineClient::sendRawCommand(std::string_view block, SecretSpans secrets) {
    dropUnfinishedRaw();
    setAcceptData(false);
    CORVANE_TRY(sendOrResume(block, secrets));
    return readReply();
}

Status LineClient::sendHostText(std::string_view text, SecretFinder findSecret) {
    if (!hasLineBreak(text)) {
        if (const std::optional<std::size_t> offset = findSecret(text))
            return sendCommand(text.substr(0, *offset - 1), Secret{text.substr(*offset)});
        return sendCommand(text);
    }
    std::string shown;
    std::vector<SecretSpan> secrets;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (const std::optional<std::size_t> offset = findSecret(line)) {
            secrets.push_back({start + *offset, line.size() - *offset});
            append(shown, {line.substr(0, *offset), secretMask});
        } else {
            shown += line;
        }
        if (end == text.size())
            break;
        shown += text[end];
        start = end + 1;
    }
    onCommand(shown);
    return sendRawCommand(concat({text, crlf}), secrets);
}

/// After a failed send nobody waits for a reply, and only reading finds out that the peer has gone.
Status LineClient::sendOrResume(std::string_view bytes, SecretSpans secrets) {
    Status sent = sendData(bytes, {.secrets = secrets});
    if (sent.failed())
        setAcceptData(true);
    return sent;
}

Status LineClient::sendLine(std::string_view command, std::string_view argument, bool isSecret) {
    CORVANE_TRY(checkCommandLine(command));
    CORVANE_TRY(checkCommandLine(argument));
    CORVANE_TRY(checkInterrupt());

    // A copy, since the host may change the properties behind both views from the trace event.
    const std::string line = concat({command, command.empty() || argument.empty() ? "" : " ", argument, crlf});
    const std::string_view text(line.data(), line.size() - crlf.size());
    const SecretSpan secret{text.size() - argument.size(), argument.size()};

    dropUnfinishedRaw();
    setAcceptData(false);
    if (isSecret)
        onCommand(concat({text.substr(0, secret.offset), secretMask}));
    else
        onCommand(text);
    return sendOrResume(line, SecretSpans(&secret, isSecret ? 1 : 0));
}

Status LineClient::readRaw(std::uint64_t count, ByteSink& sink) {
    if (count == 0)
        return {};
    const std::shared_ptr<Stream> source = stream();
    const ScopedValue reading(rawSink_, &sink);
    rawFailure_ = {};
    source->changeInput([&](InputBuffer& input) { input.expectRaw(count); });
    CORVANE_TRY(receiveUntil([&] { return !source->input().expectsRaw() || rawFailure_.failed(); }));
    return rawFailure_;
}

/// What a raw read left unread belongs to no reply of a later command.
void LineClient::dropUnfinishedRaw() {
    stream()->changeInput([](InputBuffer& input) { input.dropRaw(); });
}

void LineClient::onDataIn(std::string_view data, bool endOfLine) {
    if (!rawSink_)
        return ClientConnection::onDataIn(data, endOfLine);
    rawFailure_ = rawSink_->write(data);
    if (rawFailure_.failed() || !stream()->input().expectsRaw())
        setAcceptData(false);
}

} // namespace corvane
