#include "transport/proxy/tunnel_negotiator.h"

#include "foundation/auth/password_responses.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/numbers.h"
#include "platform/socket_address.h"
#include "transport/protocols/http_status.h"

namespace corvane {
namespace {

constexpr std::size_t maxLineLength = 64 * 1024;

std::string authorityOf(const ProxyTarget& target) {
    const bool bareIPv6 = looksLikeIPv6(target.host) && !target.host.starts_with('[');
    return concat({bareIPv6 ? "[" : "", target.host, bareIPv6 ? "]:" : ":", std::to_string(target.port)});
}

/// The code and the reason.
std::string_view withoutVersion(std::string_view statusLine) {
    takeUntil(statusLine, ' ');
    return trim(statusLine);
}

} // namespace

Status TunnelNegotiator::begin() {
    const std::string& user = settings().user();
    const std::string& password = settings().password();
    if (usesNtlm()) {
        ntlm_.start(user, password);
        return sendNtlmRequest();
    }
    sendRequest(user.empty() && password.empty() ? "" : buildBasicCredentials(user, password));
    return {};
}

Status TunnelNegotiator::consume(std::string_view& input) {
    if (awaiting_ == Awaiting::Body)
        return skipBody(input);

    const std::size_t end = input.find('\n');
    const std::string_view piece = end == std::string_view::npos ? input : input.substr(0, end + 1);
    if (line_.size() + piece.size() > maxLineLength)
        return fail(CORVANE_ERR_FIREWALL, "Firewall error: a line of the proxy's answer is too long.");
    line_ += piece;
    input.remove_prefix(piece.size());
    if (!line_.ends_with('\n'))
        return {};

    std::string_view line = line_;
    CORVANE_TRY(onLine(takeLine(line), input));
    line_.clear();
    return {};
}

Status TunnelNegotiator::onLine(std::string_view line, std::string_view unread) {
    switch (awaiting_) {
    case Awaiting::StatusLine:
        return onStatusLine(line, unread);
    case Awaiting::SuccessHeader:
        if (line.empty())
            open();
        return {};
    case Awaiting::ChallengeHeader:
        if (line.empty())
            return onChallengeHeadEnd();
        onChallengeHeader(line);
        return {};
    case Awaiting::ChunkSize:
        // An empty line is the end of the chunk before.
        if (!line.empty()) {
            bodyLeft_ = leadingInt64(line, Radix::Hex);
            awaiting_ = bodyLeft_ > 0 ? Awaiting::Body : Awaiting::Trailer;
        }
        return {};
    default:
        return line.empty() ? sendNtlmRequest() : Status();
    }
}

Status TunnelNegotiator::onStatusLine(std::string_view line, std::string_view unread) {
    const std::string_view status = withoutVersion(line);
    if (status.starts_with('2')) {
        awaiting_ = Awaiting::SuccessHeader;
        return {};
    }
    if (!usesNtlm()) {
        refusal_ = concat({line_, unread});
        return fail(CORVANE_ERR_FIREWALL, concat({"Firewall error. ", line, line.ends_with('.') ? "" : "."}));
    }

    const int code = leadingInt(status);
    if (!challengeStatus_.empty() ||
        (code != http_status::unauthorized && code != http_status::proxyAuthenticationRequired))
        return refuseWithStatus(line);
    challengeStatus_ = line;
    awaiting_ = Awaiting::ChallengeHeader;
    return {};
}

void TunnelNegotiator::onChallengeHeader(std::string_view line) {
    const std::string_view name = takeUntil(line, ':');
    std::string_view value = trim(line);
    if (equalsNoCase(name, "Content-Length"))
        bodyLeft_ = leadingInt64(value);
    else if (equalsNoCase(name, "Transfer-Encoding") && equalsNoCase(value, "chunked"))
        chunked_ = true;
    else if (equalsNoCase(name, "Proxy-Authenticate") && equalsNoCase(takeUntil(value, ' '), scheme()) &&
             !value.empty())
        challenge_ = value;
}

Status TunnelNegotiator::onChallengeHeadEnd() {
    if (challenge_.empty())
        return refuseWithStatus(challengeStatus_);
    if (!chunked_ && bodyLeft_ <= 0)
        return sendNtlmRequest();
    awaiting_ = chunked_ ? Awaiting::ChunkSize : Awaiting::Body;
    return {};
}

Status TunnelNegotiator::skipBody(std::string_view& input) {
    bodyLeft_ -= std::ssize(takeFront(input, static_cast<std::size_t>(bodyLeft_)));
    if (bodyLeft_ > 0)
        return {};
    if (!chunked_)
        return sendNtlmRequest();
    awaiting_ = Awaiting::ChunkSize;
    return {};
}

Status TunnelNegotiator::refuseWithStatus(std::string_view statusLine) {
    refusal_ = statusLine;
    return fail(CORVANE_ERR_FIREWALL, concat({"Firewall error: ", withoutVersion(statusLine)}));
}

std::string_view TunnelNegotiator::scheme() const {
    if (!usesNtlm())
        return "Basic";
    return settings().type() == FirewallType::NtlmTunnel ? "NTLM" : "Negotiate";
}

Status TunnelNegotiator::sendNtlmRequest() {
    Result<std::string> token = ntlm_.buildToken(challenge_);
    if (token.failed())
        return fail(CORVANE_ERR_FIREWALL, token.status().text());
    sendRequest(std::move(*token));
    return {};
}

void TunnelNegotiator::sendRequest(std::string credentials) {
    awaiting_ = Awaiting::StatusLine;
    const std::string requestLine = concat({"CONNECT ", authorityOf(target()), " HTTP/1.0\r\n"});
    if (credentials.empty()) {
        send(concat({requestLine, crlf}));
        return;
    }
    send(concat({requestLine, "Proxy-Authorization: ", scheme(), " "}));
    sendSecret(std::move(credentials));
    send(usesNtlm() ? "\r\nProxy-Connection: Keep-Alive\r\n\r\n" : "\r\n\r\n");
}

} // namespace corvane
