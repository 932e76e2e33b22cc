/*
 * Runs the POP3 dialogue: connecting, logging in, sending commands and reading one-line or
 * multi-line replies. openSession() takes the greeting and the login, and command(), askForData()
 * and rawCommand() end in readReply(), which judges a reply by its first byte. For multi-line
 * answers, receiveDotTerminated() installs a receiver that onDataIn() feeds until the terminating
 * line. If a wait fails midway, outOfStep_ and owed_ record where the dialogue stood;
 * settleOwedReply() later reads the remainder, and closeSession() leaves out QUIT.
 */
#include "components/mail/pop/pop_client.h"

#include "foundation/digests/digest.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <optional>
#include <vector>

namespace corvane {
namespace {

constexpr int popPort = 110;
/// "+OK " before the text of a reply.
constexpr std::size_t replyPrefixLength = 4;
/// "+ " before a challenge.
constexpr std::size_t challengePrefixLength = 2;

Status refusal(std::string_view reply) {
    return fail(CORVANE_ERR_POP_PROTOCOL, reply);
}

bool startsWithVerb(std::string_view line, std::string_view verb) {
    // The verb must be followed by a blank: "pass x" matches PASS, but "PASSWORD x" and a bare
    // "PASS" do not.
    return line.size() > verb.size() && line[verb.size()] == ' ' && equalsNoCase(line.substr(0, verb.size()), verb);
}

/// Where the secret of a command line that a host wrote begins: the password of PASS, the initial response of AUTH
/// (RFC 5034 section 4), or the whole of a line that answers a challenge. None for the other lines.
std::optional<std::size_t> secretOffset(std::string_view line, bool answersChallenge) {
    if (line.empty())
        return std::nullopt;
    if (answersChallenge)
        return 0;
    if (startsWithVerb(line, "PASS"))
        return std::string_view("PASS ").size();
    if (startsWithVerb(line, "AUTH")) {
        // In "AUTH PLAIN abc" the search starts at 5, finds the blank at 10, and the secret begins
        // at 11. "AUTH PLAIN" has no second blank and so no secret.
        const std::size_t blank = line.find(' ', std::string_view("AUTH ").size());
        if (blank != std::string_view::npos)
            return blank + 1;
    }
    return std::nullopt;
}

} // namespace

PopClient::PopClient()
    : LineClient({CORVANE_ERR_POP_BUSY, CORVANE_ERR_POP_PROTOCOL, "Command contains a line break."}) {
    // Message bytes must be the same with and without TLS: only CR LF ends a line.
    splitAnyLineEnding(false);
    setEol(crlf);
    setRemotePort(popPort).ignore();
}

Status PopClient::setAuthMechanism(int mechanism) {
    // Other numbers are stored unchecked; logIn() treats those it doesn't know as no login.
    if (mechanism == static_cast<int>(PopAuthMechanism::Gssapi))
        return fail(CORVANE_ERR_NOT_AVAILABLE, "This functionality is not available in the Unix edition.");
    authMechanism_ = mechanism;
    return {};
}

ConfigReply PopClient::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<PopClient> settings[] = {
        {"AuthorizationIdentity", setting<&PopClient::authorizationIdentity_>()},
        {"AllowTerminationOctetInBody", numericFlag<&PopClient::allowTerminationOctetInBody>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return LineClient::handleConfig(request);
}

Status PopClient::openSession() {
    // A connection that is already up gets no new greeting, and APOP then uses the timestamp kept
    // from its first one.
    if (!isConnected()) {
        if (Status connected = greet(); connected.failed()) {
            closeNow();
            return connected;
        }
    }
    return logIn();
}

Status PopClient::greet() {
    trace(TraceKind::Status, "Connecting to mail server.");
    // Cleared first, so that a greeting without a timestamp can't leave APOP with that of an
    // earlier connection.
    apopTimestamp_.clear();
    owed_ = Owed::Nothing;
    return connectByStartMode({popPort, "STLS"}, [this] {
        CORVANE_TRY(readReply());
        // The timestamp is a msg-id (RFC 1939 section 7): from "<" through ">".
        const std::size_t start = reply().find('<');
        // Without a "<" the search begins at the end and finds nothing, so a found end implies a
        // valid start. In "+OK <1.2@h> hi" start is 4 and end is 10, which gives the 7 bytes
        // "<1.2@h>".
        const std::size_t end = reply().find('>', start == std::string::npos ? reply().size() : start);
        if (end != std::string::npos)
            apopTimestamp_ = reply().substr(start, end - start + 1);
        return Status();
    });
}

Status PopClient::logIn() {
    switch (static_cast<PopAuthMechanism>(authMechanism_)) {
    case PopAuthMechanism::UserPass:
        // A refused USER returns here, before the password is sent.
        CORVANE_TRY(command("USER", user));
        return sendCommand("PASS", Secret{password});
    case PopAuthMechanism::CramMd5:
        return authenticate(SaslMechanism::CramMd5);
    case PopAuthMechanism::Ntlm:
        return authenticate(SaslMechanism::Ntlm);
    case PopAuthMechanism::Apop:
        return logInWithApop();
    case PopAuthMechanism::Plain:
        return authenticate(SaslMechanism::Plain);
    case PopAuthMechanism::DigestMd5:
        return authenticate(SaslMechanism::DigestMd5);
    default:
        return {};
    }
}

Status PopClient::logInWithApop() {
    if (apopTimestamp_.empty())
        return fail(CORVANE_ERR_POP_APOP_TIMESTAMP, "APOP timestamp not found.");
    // The user name is checked by itself because it becomes part of the verb below, next to the
    // secret.
    CORVANE_TRY(checkCommandLine(user));
    // The digest covers the timestamp with its angle brackets, directly followed by the password
    // (RFC 1939 section 7).
    return sendCommand(concat({"APOP ", user}), Secret{md5HexOf(apopTimestamp_ + password)});
}

/// AUTH and an answer to each challenge (RFC 5034 section 4). A server that skips DIGEST-MD5's proof, or sends a
/// challenge too many, is not the one that the client thinks it is, and the connection closes.
Status PopClient::authenticate(SaslMechanism mechanism) {
    SaslClient sasl(mechanism, {.user = user,
                                .password = password,
                                .authorizationIdentity = authorizationIdentity_,
                                .digestUri = concat({"pop/", remoteHostName()})});
    CORVANE_TRY(command(concat({"AUTH ", sasl.name()})));
    // Runs while the server asks and the mechanism still has an answer to give. A refusal of an
    // answer leaves through sendCommand(), so after the loop the reply is a positive one or a
    // challenge too many.
    while (isContinuation() && sasl.expectsChallenge()) {
        // The minimum allows for a bare "+": substr(2) on a reply of one byte would throw.
        const std::string_view challenge =
            std::string_view(reply()).substr(std::min(challengePrefixLength, reply().size()));
        const Result<std::string> answer = sasl.respond(challenge);
        // The server is still waiting for an answer that can't be given, so the dialogue can't go
        // on.
        if (answer.failed()) {
            closeNow();
            return refusal(answer.status().text());
        }
        CORVANE_TRY(sendCommand({}, Secret{*answer}));
    }
    if (isContinuation()) {
        const Status unexpected = refusal(reply());
        closeNow();
        return unexpected;
    }
    // The server accepted the login although its proof is still outstanding. respond() gets an
    // empty challenge just for its error text; if it gives none, the server's reply serves
    // instead.
    if (mechanism == SaslMechanism::DigestMd5 && sasl.expectsChallenge()) {
        const Result<std::string> proof = sasl.respond({});
        closeNow();
        return refusal(proof.failed() ? proof.status().text() : reply());
    }
    return {};
}

bool PopClient::isContinuation() const {
    // "+OK" is no continuation, since its second byte isn't a blank.
    return reply() == "+" || reply().starts_with("+ ");
}

Status PopClient::closeSession() {
    if (outOfStep_ && isConnected()) {
        trace(TraceKind::Status, "Forcing disconnection from mail server.");
        closeNow();
        return {};
    }
    if (!isConnected())
        return {};
    // The connection closes whether or not QUIT succeeds, but the caller gets the outcome of QUIT.
    Status quit = command("QUIT");
    if (quit.failed())
        trace(TraceKind::Status, "Forcing disconnection from mail server.");
    closeNow();
    return quit;
}

Status PopClient::command(std::string_view verb, std::string_view argument) {
    return sendCommand(verb, argument);
}

Status PopClient::askForData(std::string_view verb, std::string_view argument) {
    // Holds while the status line is read, so that readReply() notes an interruption there as
    // owing the data as well.
    const ScopedValue announcing(expectsData_, true);
    return sendCommand(verb, argument);
}

Status PopClient::rawCommand(std::string_view text) {
    // True if the previous raw command left an AUTH exchange waiting for an answer; this text is
    // then a secret as a whole.
    bool authenticating = rawAuthentication_;
    Status answered;
    if (text.empty()) {
        trace(TraceKind::Command, "");
        answered = readReply();
    } else if (hasLineBreak(text)) {
        // Each line of a block is masked as it would be on its own; those after an AUTH line answer its challenges.
        std::string shown;
        std::vector<SecretSpan> secrets;
        // CR and LF each end a line here, so CR LF yields an empty line between them, which counts
        // as no secret. For "AUTH PLAIN", CR LF, "abc", the lines start at 0, 11 and 12, and the
        // secret is the 3 bytes at 12.
        for (std::size_t start = 0;;) {
            const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
            const std::string_view line = text.substr(start, end - start);
            if (const std::optional<std::size_t> offset = secretOffset(line, authenticating)) {
                // Offsets count in the text that is sent, not in the shown one, where the mask
                // changes the lengths. The line break appended below comes last and shifts none of
                // them.
                secrets.push_back({start + *offset, line.size() - *offset});
                append(shown, {line.substr(0, *offset), secretMask});
            } else {
                shown += line;
            }
            // Set after the line itself is masked: an AUTH line hides only its initial response,
            // the lines after it are hidden whole.
            authenticating = authenticating || startsWithVerb(line, "AUTH");
            if (end == text.size())
                break;
            shown += text[end];
            start = end + 1;
        }
        trace(TraceKind::Command, shown);
        answered = sendRawCommand(concat({text, crlf}), secrets);
    } else if (const std::optional<std::size_t> offset = secretOffset(text, authenticating)) {
        // The blank before the secret is left out of the verb: "PASS x" has offset 5 and passes
        // "PASS" and "x". An answer to a challenge has offset 0 and passes an empty verb, as
        // authenticate() does.
        answered = sendCommand(text.substr(0, *offset == 0 ? 0 : *offset - 1), Secret{text.substr(*offset)});
    } else {
        answered = sendCommand(text);
    }
    authenticating = authenticating || startsWithVerb(text, "AUTH");
    // The next raw text is a secret only if the server asks for more; a final "+OK", a refusal or
    // a failed wait ends the exchange.
    rawAuthentication_ = authenticating && answered.ok() && isContinuation();
    return answered;
}

Status PopClient::listCommand(std::string_view verb, const std::function<void(std::string_view)>& line) {
    CORVANE_TRY(askForData(verb, {}));
    DotTerminatedReader lines;
    std::string assembled;
    return receiveDotTerminated(
        [&](std::string_view data, bool endOfLine) {
            const std::optional<DotTerminatedReader::Piece> piece = lines.take(data, endOfLine);
            if (!piece)
                return;
            // A line can arrive in several pieces, so they are collected until its end; the
            // exchange then empties the buffer for the next line.
            assembled += piece->data;
            if (endOfLine)
                line(std::exchange(assembled, {}));
        },
        [&] { return lines.ended(); });
}

Status PopClient::receiveMessage(PopMessageReader& reader) {
    return receiveDotTerminated(
        [&](std::string_view data, bool endOfLine) {
            // Asked anew for each piece, since it depends on what has been received behind this
            // one so far.
            reader.take(data, endOfLine, allowTerminationOctetInBody && stream()->input().holdsData());
        },
        [&] { return reader.ended(); });
}

Status PopClient::receiveDotTerminated(const std::function<void(std::string_view, bool)>& take,
                                       const std::function<bool()>& ended) {
    // From here on, onDataIn() hands the input to take instead of treating it as replies. The
    // scope ends that on failure too, which matters because the callbacks refer to locals of the
    // callers.
    const ScopedValue receiving(receiver_, take);
    const ScopedValue ending(received_, ended);
    const ScopedValue pieces(lineMode, false);
    Status received = receiveUntil(ended);
    // An interruption from the event of the last line still ends the action, but owes nothing.
    if (received.failed()) {
        // Set even if the last line has been read, so closeSession() closes without QUIT unless
        // resumeDialogue() comes first.
        outOfStep_ = true;
        if (isConnected() && !ended())
            owed_ = Owed::Data;
    }
    return received;
}

Status PopClient::settleOwedReply() {
    // Cleared up front, so that a second interruption can record afresh what is left: the branch
    // below restores the value, and receiveDotTerminated() sets Data.
    const Owed owed = std::exchange(owed_, Owed::Nothing);
    if (owed == Owed::Nothing || !isConnected())
        return {};
    // With Data the status line was read before the interruption, so only the lines after it
    // remain.
    if (owed != Owed::Data) {
        // waitForReply() is used rather than readReply(), so the late reply is not traced, and a
        // refusal in it doesn't fail the new action.
        if (Status late = waitForReply(); late.failed()) {
            owed_ = owed;
            return late;
        }
        // A refused command has no multi-line answer; waiting for one would take the next replies
        // for its lines.
        if (owed == Owed::StatusLine || !reply().starts_with('+'))
            return {};
    }
    // The lines are read just to find the terminating one, and their text is dropped.
    DotTerminatedReader rest;
    return receiveDotTerminated([&](std::string_view data, bool endOfLine) { rest.take(data, endOfLine); },
                                [&] { return rest.ended(); });
}

Status PopClient::readReply() {
    // Only a failed wait puts the dialogue out of step. A refusal is a complete reply, after which
    // the next command can follow.
    if (Status waited = waitForReply(); waited.failed()) {
        outOfStep_ = true;
        if (isConnected())
            owed_ = expectsData_ ? Owed::StatusAndData : Owed::StatusLine;
        return waited;
    }
    trace(TraceKind::Reply, reply());
    // A leading "+" covers both "+OK" and a challenge; authenticate() and rawCommand() tell them
    // apart with isContinuation().
    return reply().starts_with('+') ? Status() : refusal(reply());
}

std::string_view PopClient::replyText() const {
    // "+OK 2 320" gives "2 320"; a reply shorter than the prefix gives an empty text instead of
    // throwing.
    return std::string_view(reply()).substr(std::min(replyPrefixLength, reply().size()));
}

void PopClient::trace(TraceKind kind, std::string_view text) const {
    fire(Event::ProtocolTrace, static_cast<int>(kind), text);
}

void PopClient::onCommand(std::string_view line) {
    trace(TraceKind::Command, line);
}

void PopClient::onDataIn(std::string_view data, bool endOfLine) {
    // Outside a multi-line answer there is no receiver, and the line is an ordinary reply for the
    // base class.
    if (!receiver_)
        return LineClient::onDataIn(data, endOfLine);
    receiver_(data, endOfLine);
    // What follows stays held for the next reply, or for the one that reads the rest after an interruption.
    if (received_() || waitLoop().interrupted())
        setAcceptData(false);
}

void PopClient::onConnected(const Status& result) {
    if (result.ok())
        trace(TraceKind::Status, "Connected.");
    else
        fireError(CORVANE_ERR_POP_CONNECTION, "Failed to connect: " + result.description());
}

void PopClient::onDisconnected(const Status& reason) {
    // The rest of a reply can't arrive on another connection, and a new one begins outside any
    // AUTH exchange.
    owed_ = Owed::Nothing;
    rawAuthentication_ = false;
    if (reason.ok())
        trace(TraceKind::Status, "Disconnected.");
    else
        fireError(CORVANE_ERR_POP_CONNECTION, "Disconnected: " + reason.description());
}

} // namespace corvane
