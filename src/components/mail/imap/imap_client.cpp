#include "components/mail/imap/imap_client.h"

#include "components/mail/imap/imap_quoting.h"
#include "foundation/auth/password_responses.h"
#include "foundation/escapes/base64.h"
#include "foundation/percent.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"
#include "transport/protocols/transfer_terms.h"

namespace corvane {
namespace {

constexpr int imapPort = 143;
constexpr int longestLine = 8192;
/// Literals kept in one response (names, header blocks, envelope fields) are held whole; real ones of tens of KB stay
/// far below this, and a peer cannot make the host take its memory for them.
constexpr std::uint64_t maxKeptLiterals = 4 * 1024 * 1024;
constexpr int lastTagNumber = 9989;
constexpr int tagDigits = 4;
/// "+ " before a challenge.
constexpr std::size_t challengePrefixLength = 2;

Status refusal(std::string_view line) {
    return fail(CORVANE_ERR_IMAP_PROTOCOL, line);
}

Status protocolError(std::string_view what) {
    return fail(CORVANE_ERR_IMAP_PROTOCOL, concat({"IMAP protocol error. ", what, "."}));
}

bool isContinuation(std::string_view line) {
    return line == "+" || line.starts_with("+ ");
}

std::string_view challengeOf(std::string_view line) {
    return line.substr(std::min(challengePrefixLength, line.size()));
}

/// Passes bytes on and counts them, so that an interruption knows how much of a literal is still to come.
class CountingSink final : public ByteSink {
public:
    CountingSink(ByteSink& next, std::uint64_t& remaining) : next_(next), remaining_(remaining) {}

    Status write(std::string_view bytes) override {
        remaining_ -= std::min<std::uint64_t>(remaining_, bytes.size());
        return next_.write(bytes);
    }

private:
    ByteSink& next_;
    std::uint64_t& remaining_;
};

} // namespace

ImapClient::ImapClient()
    : LineClient({CORVANE_ERR_IMAP_BUSY, CORVANE_ERR_IMAP_PROTOCOL, "Command contains a line break."}) {
    // Literals are counted in octets: a line ends at CR LF, or at a LF alone as some servers send, but never at a CR,
    // and the byte after a LF is always the next one's, so that a literal that begins with CR or LF stays whole. The
    // CR goes in waitForLine().
    splitAnyLineEnding(false);
    setEol("\n");
    setMaxLineLength(longestLine).ignore();
    setRemotePort(imapPort).ignore();
}

Status ImapClient::setAuthMechanism(int mechanism) {
    if (mechanism == static_cast<int>(ImapAuthMechanism::Gssapi))
        return fail(CORVANE_ERR_NOT_AVAILABLE, "This functionality is not available in the Unix edition.");
    authMechanism_ = mechanism;
    return {};
}

ConfigReply ImapClient::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<ImapClient> settings[] = {
        {"AuthorizationIdentity", setting<&ImapClient::authorizationIdentity>()},
        {"AuthMechanism", setting<&ImapClient::authMechanism, &ImapClient::setAuthMechanism>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return LineClient::handleConfig(request);
}

std::string ImapClient::nextTag() {
    if (tagCounter_ > lastTagNumber)
        tagCounter_ = 1;
    return concat({"x", formatNumber(static_cast<std::uint64_t>(tagCounter_++), tagDigits)});
}

Status ImapClient::openSession() {
    const ScopedValue opening(openingSession_, true);
    if (!isConnected()) {
        if (Status connected = greet(); connected.failed()) {
            closeNow();
            return connected;
        }
    }
    if (preauthenticated_)
        return {};
    // CONNECT on a session that is logged in logs in again; a refusal of that leaves the session as it was. A login
    // whose answer did not come in time may still be accepted: that answer, read before the next command, tells.
    const Status login = logIn();
    loggedIn_ = loggedIn_ || login.ok();
    loginOwed_ = login.failed() && owesReply();
    return login;
}

/// A PREAUTH greeting means that the session is authenticated already (RFC 3501 section 7.1.4), and STARTTLS can no
/// longer be sent: a peer that answers so where TLS was asked for could be keeping it off.
Status ImapClient::greet() {
    trace(TraceKind::Status, "Connecting to IMAP server.");
    tagCounter_ = 0;
    preauthenticated_ = false;
    loggedIn_ = false;
    loginOwed_ = false;
    owedTag_.clear();
    owedLiteral_ = 0;
    const std::string starttls = concat({nextTag(), " STARTTLS"});
    tagCounter_ = 0;
    return connectByStartMode({imapPort, starttls}, [&] {
        tag_.clear();
        CORVANE_TRY(readReply());
        const std::string& line = line_;
        if (startsWithNoCase(line, "* BYE"))
            return refusal(line);
        preauthenticated_ = startsWithNoCase(line, "* PREAUTH");
        loggedIn_ = preauthenticated_;
        const bool explicitTls =
            startMode == SslStartMode::Explicit || (startMode == SslStartMode::Automatic && remotePort() == imapPort);
        if (preauthenticated_ && explicitTls && !isSecure())
            return refusal(line);
        if (explicitTls)
            tag_ = nextTag();
        return Status();
    });
}

Status ImapClient::logIn() {
    switch (static_cast<ImapAuthMechanism>(authMechanism_)) {
    case ImapAuthMechanism::Login:
        // A password is taken as it is, quotes and all.
        return command(concat({"LOGIN ", quoteImapString(user)}), Secret{quotedString(password)});
    case ImapAuthMechanism::CramMd5:
        return authenticate(SaslMechanism::CramMd5);
    case ImapAuthMechanism::Ntlm:
        return authenticate(SaslMechanism::Ntlm);
    case ImapAuthMechanism::Plain:
        return authenticate(SaslMechanism::Plain);
    case ImapAuthMechanism::DigestMd5:
        return authenticate(SaslMechanism::DigestMd5);
    case ImapAuthMechanism::Xoauth2:
        return authenticateXoauth2();
    default:
        return {};
    }
}

/// AUTHENTICATE and an answer to each challenge (RFC 3501 section 6.2.2). A challenge that the mechanism does not
/// expect is cancelled with "*"; a server that skips DIGEST-MD5's proof is not the one that the client thinks it is,
/// and the connection closes.
Status ImapClient::authenticate(SaslMechanism mechanism) {
    SaslClient sasl(mechanism, {.user = user,
                                .password = password,
                                .authorizationIdentity = authorizationIdentity,
                                .digestUri = concat({"imap/", remoteHostName()})});
    Status broken;
    const Handlers handlers{.continuation = [&](std::string_view line) {
        if (!sasl.expectsChallenge() || broken.failed()) {
            if (broken.ok())
                broken = refusal(concat({"Unexpected continuation: ", line}));
            return sendContinuation("*");
        }
        const Result<std::string> answer = sasl.respond(challengeOf(line));
        if (answer.failed()) {
            broken = refusal(answer.status().text());
            return sendContinuation("*");
        }
        return sendContinuation(*answer, true);
    }};
    Status answered = command(concat({"AUTHENTICATE ", sasl.name()}), handlers);
    if (broken.failed()) {
        closeNow();
        return broken;
    }
    CORVANE_TRY(answered);
    if (mechanism == SaslMechanism::DigestMd5 && sasl.expectsChallenge()) {
        const Result<std::string> proof = sasl.respond({});
        closeNow();
        return refusal(proof.failed() ? proof.status().text() : line_);
    }
    return {};
}

/// The initial response goes with the command; a challenge is the server's report of a refusal, which an empty line
/// acknowledges before the tagged NO.
Status ImapClient::authenticateXoauth2() {
    std::string report;
    const Handlers handlers{.continuation = [&](std::string_view line) {
        report = decodeBase64(trim(challengeOf(line)));
        return sendContinuation("");
    }};
    Status answered =
        command("AUTHENTICATE XOAUTH2", Secret{buildXoauth2Response(user, authorizationIdentity)}, handlers);
    if (!report.empty() && answered.code() != CORVANE_ERR_INTERRUPTED)
        return protocolError(concat({"Invalid SASL XOAUTH2 credentials. ", report}));
    return answered;
}

Status ImapClient::closeSession() {
    if (!isConnected())
        return {};
    // The connection closes whatever the server answers, so a refusal is no failure; a cut or a timeout still is.
    const Status logout = command("LOGOUT");
    if (logout.failed() && logout.code() != CORVANE_ERR_INTERRUPTED)
        trace(TraceKind::Status, "Forcing disconnection from IMAP server.");
    closeNow();
    return logout.code() == CORVANE_ERR_IMAP_PROTOCOL ? Status() : logout;
}

Status ImapClient::command(std::string_view text, const Handlers& handlers) {
    return commandLine(text, std::nullopt, handlers);
}

Status ImapClient::command(std::string_view text, Secret secret, const Handlers& handlers) {
    return commandLine(text, secret, handlers);
}

Status ImapClient::commandLine(std::string_view text, const std::optional<Secret>& secret, const Handlers& handlers) {
    // A command that is not sent takes no tag.
    CORVANE_TRY(checkCommandLine(text));
    if (secret)
        CORVANE_TRY(checkCommandLine(secret->text));
    const std::string line = concat({nextTag(), " ", text});
    const ScopedValue tag(tag_, line.substr(0, line.find(' ')));
    const ScopedValue handling(handlers_, &handlers);
    return secret ? sendCommand(line, *secret) : sendCommand(line);
}

/// The kit's sending reads the reply too; here the reading goes on in the loop that called the handler.
Status ImapClient::sendContinuation(std::string_view line, bool isSecret) {
    const ScopedValue answering(answering_, true);
    return isSecret ? sendCommand({}, Secret{line}) : sendCommand(line);
}

/// Reads the responses of the command in tag_ to its tagged line. A failed handler lets the reading go on, so that
/// the dialogue stays in step, and then gives the command's result.
Status ImapClient::readReply() {
    if (answering_)
        return {};
    static const Handlers none{};
    const Handlers& handlers = handlers_ ? *handlers_ : none;
    Status handled;
    for (;;) {
        ImapResponse response;
        CORVANE_TRY(readResponse(response, handlers));
        const std::string& line = response.firstLine();
        if (tag_.empty())
            return {};
        if (line.size() > tag_.size() && line.starts_with(tag_) && line[tag_.size()] == ' ') {
            std::string_view status = std::string_view(line).substr(tag_.size() + 1);
            const bool ok = startsWithNoCase(status, "OK") && (status.size() == 2 || status[2] == ' ');
            CORVANE_TRY(handled);
            return ok ? Status() : refusal(line);
        }
        if (isContinuation(line)) {
            if (!handlers.continuation) {
                closeNow();
                return refusal(line);
            }
            CORVANE_TRY(handlers.continuation(line));
            continue;
        }
        std::optional<UntaggedResponse> untagged = readUntagged(response);
        if (!untagged || settling_)
            continue;
        const Status outcome = handlers.untagged ? handlers.untagged(*untagged) : onUnsolicited(*untagged);
        if (handled.ok() && outcome.failed())
            handled = outcome;
    }
}

/// One response: its lines and the literals between them, each read by its count of octets. The literals that stay in
/// the response are refused, and the connection closed, once their announced sizes pass maxKeptLiterals.
Status ImapClient::readResponse(ImapResponse& response, const Handlers& handlers) {
    const LiteralRoute& route = handlers.literals;
    const auto owe = [this](const Status& failure) {
        if (isConnected() && !tag_.empty())
            owedTag_ = tag_;
        return failure;
    };
    if (Status waited = waitForLine(); waited.failed())
        return owe(waited);
    std::uint64_t keptOctets = 0;
    for (;;) {
        if (!settling_)
            trace(TraceKind::Reply, line_);
        response.addLine(line_);
        const Result<std::optional<std::uint64_t>> announced = announcedLiteral(line_);
        if (announced.failed()) {
            closeNow();
            return announced.status();
        }
        if (!announced->has_value())
            return {};
        std::uint64_t remaining = **announced;
        ByteSink* target = route && !settling_ ? route(response) : nullptr;
        if (!target && !settling_) {
            if (remaining > maxKeptLiterals - keptOctets) {
                closeNow();
                return fail(CORVANE_ERR_IMAP_PROTOCOL, concat({"Literal too long: ", line_}));
            }
            keptOctets += remaining;
        }
        std::string kept;
        MemorySink memory(kept);
        DiscardingSink discard;
        CountingSink counted(target ? *target : settling_ ? static_cast<ByteSink&>(discard) : memory, remaining);
        if (Status read = readRaw(remaining, counted); read.failed()) {
            if (read.code() == CORVANE_ERR_INTERRUPTED || !isConnected()) {
                owedLiteral_ = remaining;
                return owe(read);
            }
            // The sink failed: the rest of the literal is still read, so that the dialogue stays in step.
            DiscardingSink rest;
            CountingSink drained(rest, remaining);
            if (Status skipped = readRaw(remaining, drained); skipped.failed()) {
                owedLiteral_ = remaining;
                return owe(skipped);
            }
            return read;
        }
        if (!target && !settling_)
            reportLines(kept, !handlers.quietLiterals && !openingSession_);
        response.addLiteral(std::move(kept));
        if (Status waited = waitForLine(); waited.failed())
            return owe(waited);
    }
}

Status ImapClient::waitForLine() {
    const Status waited = waitForReply();
    line_ = reply();
    if (line_.ends_with('\r'))
        line_.pop_back();
    return waited;
}

Status ImapClient::settleOwedReply() {
    if (owedTag_.empty() || !isConnected())
        return {};
    const ScopedValue quiet(settling_, true);
    const ScopedValue tag(tag_, owedTag_);
    const ScopedValue handling(handlers_, nullptr);
    // The line after a literal may announce the next one, whose octets must not pass for lines either.
    while (owedLiteral_ > 0) {
        DiscardingSink rest;
        CountingSink drained(rest, owedLiteral_);
        CORVANE_TRY(readRaw(owedLiteral_, drained));
        CORVANE_TRY(waitForLine());
        const Result<std::optional<std::uint64_t>> announced = announcedLiteral(line_);
        if (announced.failed()) {
            closeNow();
            return announced.status();
        }
        owedLiteral_ = announced->value_or(0);
    }
    owedTag_.clear();
    const Status rest = readReply();
    if (rest.code() == CORVANE_ERR_INTERRUPTED)
        return rest;
    if (std::exchange(loginOwed_, false) && rest.ok())
        loggedIn_ = true;
    return {};
}

/// A literal kept in the response, such as a header block or a mailbox name, shows line by line. A transfer tells
/// the octets of the literal up to the end of the line, without its line end, and what part of the whole they are.
void ImapClient::reportLines(std::string_view literal, bool transfers) const {
    const auto total = static_cast<std::int64_t>(literal.size());
    for (std::string_view text = literal; !text.empty();) {
        const auto start = static_cast<std::int64_t>(literal.size() - text.size());
        std::string_view line = takeUntil(text, '\n');
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        trace(TraceKind::Reply, line);
        if (transfers) {
            const std::int64_t taken = start + static_cast<std::int64_t>(line.size());
            fire(Event::Transfer, static_cast<int>(Direction::Receiving), taken,
                 static_cast<int>(taken * wholePercent / total), Bytes{line});
        }
    }
}

void ImapClient::trace(TraceKind kind, std::string_view text) const {
    fire(Event::ProtocolTrace, static_cast<int>(kind), text);
}

void ImapClient::onCommand(std::string_view line) {
    trace(TraceKind::Command, line);
}

void ImapClient::onDisconnected(const Status& /*reason*/) {
    owedTag_.clear();
    owedLiteral_ = 0;
    preauthenticated_ = false;
    loggedIn_ = false;
    loginOwed_ = false;
    onSessionEnded();
}

} // namespace corvane
