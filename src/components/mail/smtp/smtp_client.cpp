#include "components/mail/smtp/smtp_client.h"

#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "transport/protocols/connection_sink.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr int smtpPort = 25;
constexpr int nominalSendBufferSize = 256 * 1024;
/// The code of a reply line, with the blank or the "-" after it.
constexpr std::size_t replyPrefixLength = 4;

bool isRefusal(const Status& status) {
    return status.code() == CORVANE_ERR_SMTP_PROTOCOL;
}

/// The reply to a recipient when the transaction has as many as the server takes (RFC 5321 section 4.5.3.1.10).
bool isFullTransaction(std::string_view replyLine) {
    return replyLine.starts_with("452");
}

/// The server closes the connection after this reply (RFC 5321 section 3.8), and hears no QUIT.
bool isClosing(std::string_view replyLine) {
    return replyLine.starts_with("421");
}

bool isContinued(std::string_view replyLine) {
    return replyLine.size() >= replyPrefixLength && replyLine[replyPrefixLength - 1] == '-';
}

} // namespace

SmtpClient::SmtpClient()
    : LineClient({CORVANE_ERR_SMTP_BUSY, CORVANE_ERR_SMTP_PROTOCOL, "SMTP protocol error. Line break in a command."}) {
    setRemotePort(smtpPort).ignore();
    socketOptions().sendBuffer.bytes = nominalSendBufferSize;
}

Status SmtpClient::setAuthMechanism(SmtpAuthMechanism mechanism) {
    if (mechanism == SmtpAuthMechanism::Gssapi)
        return fail(CORVANE_ERR_NOT_AVAILABLE, "This functionality is not available in the Unix edition.");
    authMechanism_ = mechanism;
    return {};
}

ConfigReply SmtpClient::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<SmtpClient> settings[] = {
        {"Hello", setting<&SmtpClient::hello_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return LineClient::handleConfig(request);
}

/// Closes the connection when the exchange ends in anything but success or a refusal, a lack of memory included.
template <typename Exchange>
Status SmtpClient::keepingInStep(Exchange exchange) {
    try {
        Status outcome = exchange();
        if (outcome.failed() && !isRefusal(outcome))
            closeNow();
        return outcome;
    } catch (...) {
        discardConnection();
        throw;
    }
}

Status SmtpClient::openSession() {
    Status opened = keepingInStep([this] {
        if (!isConnected())
            CORVANE_TRY(connectAndGreet());
        return logIn();
    });
    if (opened.failed())
        closeNow();
    return opened;
}

Status SmtpClient::connectAndGreet() {
    if (hello_.empty())
        hello_ = machineName();
    CORVANE_TRY(checkCommandText(hello_));

    sessionUser_.reset();
    trace(TraceKind::Status, "Connecting to mail server.");
    return connectByStartMode(
        {smtpPort, "STARTTLS"},
        [this] {
            CORVANE_TRY(readReply());
            return sendHello();
        },
        [this] { return sendHello(); });
}

Status SmtpClient::sendHello() {
    if (allowExtensions != 0)
        if (Status extended = command("EHLO", hello_); !isRefusalInSession(extended))
            return extended;
    return command("HELO", hello_);
}

Status SmtpClient::logIn() {
    const bool hasCredentials = !user.empty() && !password.empty();
    // Servers refuse a second AUTH.
    if (sessionUser_ == user || !(hasCredentials || authMechanism_ == SmtpAuthMechanism::Ntlm))
        return {};
    switch (authMechanism_) {
    case SmtpAuthMechanism::Login:
        CORVANE_TRY(authenticate(SaslMechanism::Login));
        break;
    case SmtpAuthMechanism::CramMd5:
        CORVANE_TRY(authenticate(SaslMechanism::CramMd5));
        break;
    case SmtpAuthMechanism::Ntlm:
        CORVANE_TRY(authenticate(SaslMechanism::Ntlm));
        break;
    default:
        return {};
    }
    sessionUser_ = user;
    return {};
}

/// AUTH with NTLM's first message on its line (RFC 4954 section 4), then an answer to each 334 challenge.
Status SmtpClient::authenticate(SaslMechanism mechanism) {
    SaslClient sasl(mechanism, {.user = user, .password = password});
    const std::string verb = concat({"AUTH ", sasl.name()});
    if (mechanism == SaslMechanism::Ntlm) {
        const Result<std::string> negotiate = sasl.respond({});
        CORVANE_TRY(negotiate);
        CORVANE_TRY(keepingInStep([&] { return sendCommand(verb, Secret{*negotiate}); }));
    } else {
        CORVANE_TRY(command(verb));
    }
    while (replyIs(ReplyClass::Intermediate) && sasl.expectsChallenge()) {
        const Result<std::string> answer = sasl.respond(replyText());
        CORVANE_TRY(answer);
        CORVANE_TRY(keepingInStep([&] { return sendCommand({}, Secret{*answer}); }));
    }
    return requireReply(ReplyClass::Completed);
}

Status SmtpClient::closeSession() {
    return keepingInStep([this] {
        Status quit = isConnected() ? sendCommand("QUIT") : Status();
        if (quit.code() == CORVANE_ERR_INTERRUPTED)
            quit = {};
        if (quit.failed())
            trace(TraceKind::Status, "Forcing disconnection from mail server.");
        closeNow();
        return quit;
    });
}

Status SmtpClient::command(std::string_view verb, std::string_view argument) {
    CORVANE_TRY(checkCommandText(argument));
    return keepingInStep([&] { return sendCommand(verb, argument); });
}

Status SmtpClient::freeCommand(std::string_view text) {
    return keepingInStep([&] {
        trace(TraceKind::Command, text);
        return text.empty() ? readReply() : sendRawCommand(concat({text, crlf}));
    });
}

Status SmtpClient::expandList(std::string_view list) {
    const ScopedValue expanding(expanding_, true);
    return command("EXPN", list);
}

Status SmtpClient::transmit(const Envelope& envelope, const DataSource& writeData) {
    return keepingInStep([&]() -> Status {
        for (std::size_t first = 1;;) {
            const Result<EnvelopeSent> sent = sendEnvelope(envelope, first);
            CORVANE_TRY(sent);
            // The recipients left were all refused. The next message's RSET, or QUIT, ends the transaction.
            if (first != 1 && !sent->hasRecipient)
                return {};
            CORVANE_TRY(command("DATA"));
            CORVANE_TRY(requireReply(ReplyClass::Intermediate));
            CORVANE_TRY(sendMessageData(writeData));
            CORVANE_TRY(readReply());
            CORVANE_TRY(requireReply(ReplyClass::Completed));
            // A completed transaction needs no RSET before the next MAIL (RFC 5321 section 3.3).
            if (sent->rest == envelope.size())
                return {};
            first = sent->rest;
        }
    });
}

/// The sender's command, then the recipients' from `first` on. A 452 to the first recipient that would be taken is a
/// refusal like any other, so that each transaction takes one at least or ends the message. Without a recipient the
/// server would refuse DATA, and its reply would hide the refusals (RFC 5321 section 3.3).
Result<SmtpClient::EnvelopeSent> SmtpClient::sendEnvelope(const Envelope& envelope, std::size_t first) {
    CORVANE_TRY(command(envelope.front().line));
    bool hasRecipient = false;
    Status lastRefusal;
    for (std::size_t next = first; next < envelope.size(); ++next) {
        const EnvelopeCommand& step = envelope[next];
        const Status answer = command(step.line);
        if (hasRecipient && isRefusalInSession(answer) && isFullTransaction(reply()))
            return EnvelopeSent{next, true};
        if (step.mayBeRefused && isRefusalInSession(answer)) {
            fireError(answer.code(), answer.text());
            lastRefusal = answer;
        } else {
            CORVANE_TRY(answer);
            hasRecipient = true;
        }
    }
    if (!hasRecipient && first == 1)
        CORVANE_TRY(lastRefusal);
    return EnvelopeSent{envelope.size(), hasRecipient};
}

Status SmtpClient::sendMessageData(const DataSource& writeData) {
    ConnectionSink connection(*this);
    MessageDataWriter writer(connection);
    CORVANE_TRY(writeData(writer));
    CORVANE_TRY(checkInterrupt());
    trace(TraceKind::Command, ".");
    return writer.finish();
}

Status SmtpClient::readReply() {
    for (;;) {
        CORVANE_TRY(waitForReply());
        trace(TraceKind::Reply, reply());
        const bool continued = isContinued(reply());
        if (!continued && replyIs(ReplyClass::Preliminary))
            continue;
        if (!continued && !replyIs(ReplyClass::Completed) && !replyIs(ReplyClass::Intermediate)) {
            if (isClosing(reply()))
                closeNow();
            return refusal();
        }
        if (expanding_)
            fire(Event::ExpandReply, replyText());
        if (!continued)
            return {};
    }
}

/// A positive reply of the wrong class means that the server is not where the client thinks it is.
Status SmtpClient::requireReply(ReplyClass replyClass) {
    if (replyIs(replyClass))
        return {};
    Status outOfStep = refusal();
    closeNow();
    return outOfStep;
}

Status SmtpClient::refusal() const {
    return fail(CORVANE_ERR_SMTP_PROTOCOL, concat({"SMTP protocol error. ", reply(), "."}));
}

bool SmtpClient::isRefusalInSession(const Status& answer) const {
    return isRefusal(answer) && isConnected();
}

std::string_view SmtpClient::replyText() const {
    return std::string_view(reply()).substr(std::min(replyPrefixLength, reply().size()));
}

void SmtpClient::trace(TraceKind kind, std::string_view text) const {
    fire(Event::ProtocolTrace, static_cast<int>(kind), text);
}

void SmtpClient::onCommand(std::string_view line) {
    trace(TraceKind::Command, line);
}

void SmtpClient::onConnected(const Status& result) {
    if (result.ok())
        trace(TraceKind::Status, "Connected.");
    else
        fireError(CORVANE_ERR_SMTP_CONNECTION, "Failed to connect: " + result.description());
}

void SmtpClient::onDisconnected(const Status& reason) {
    if (reason.ok())
        trace(TraceKind::Status, "Disconnected.");
    else
        fireError(CORVANE_ERR_SMTP_CONNECTION, "Disconnected " + reason.description());
}

} // namespace corvane
