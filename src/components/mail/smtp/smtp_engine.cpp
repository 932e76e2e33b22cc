#include "components/mail/smtp/smtp_engine.h"

#include "components/mail/smtp/queue_file.h"
#include "formats/mime/headers/header_folding.h"
#include "foundation/scope.h"
#include "transport/protocols/transfer_terms.h"

#include <algorithm>
#include <new>

namespace corvane {
namespace {

/// Raises the transfer events of a message on its way to the server.
class TransferEvents final : public BodyProgress {
public:
    explicit TransferEvents(const SocketBase& engine) : engine_(engine) {}

    void partStarted() override { engine_.events().fire(Event::StartTransfer, toServer); }
    Status advanced(std::int64_t done, std::int64_t total) override {
        engine_.events().fire(Event::Transfer, toServer, done, static_cast<int>(done * wholePercent / total));
        return engine_.waitLoop().checkInterrupt();
    }
    void partEnded() override { engine_.events().fire(Event::EndTransfer, toServer); }

private:
    static constexpr int toServer = static_cast<int>(Direction::Sending);

    const SocketBase& engine_;
};

bool isToRecipient(const Recipient& recipient) {
    return recipient.type == RecipientType::To;
}

} // namespace

template <typename Work>
Status SmtpEngine::performAction(Work work) {
    const Status outcome = runAction(work);
    return outcome.code() == CORVANE_ERR_INTERRUPTED ? fail(CORVANE_ERR_INTERRUPTED, "Interrupted.") : outcome;
}

Status SmtpEngine::connect() {
    return performAction([this] { return openSession(); });
}

Status SmtpEngine::quit() {
    return performAction([this] { return closeSession(); });
}

Status SmtpEngine::setConnected(bool on) {
    if (on)
        return connect();
    closeNow();
    return {};
}

Status SmtpEngine::ensureSession() {
    return isConnected() ? Status() : openSession();
}

/// The outcome of the action is settled by now. A failure in its place would invite the host to send a message twice.
void SmtpEngine::leaveSession() {
    try {
        waitLoop().timeout.armDeadline();
        closeSession().ignore();
    } catch (const std::bad_alloc&) {
        // The connection has been closed without a goodbye.
    }
}

Status SmtpEngine::sendWith(std::string_view verb) {
    return performAction([&]() -> Status {
        OutgoingMessage message;
        CORVANE_TRY(prepareMessage(verb, message));
        // Composing a large message takes time that the server does not answer for.
        waitLoop().timeout.armDeadline();

        const bool hadSession = isConnected();
        CORVANE_TRY(ensureSession());
        CORVANE_TRY(command("RSET"));
        TransferEvents progress(*this);
        CORVANE_TRY(transmit(message.envelope(), [&](auto& out) { return message.writeData(out, progress); }));
        onMessageTaken();
        if (!hadSession)
            leaveSession();
        return {};
    });
}

Status SmtpEngine::prepareMessage(std::string_view verb, OutgoingMessage& message) {
    if (fields_.from.empty())
        return fail(CORVANE_ERR_SMTP_NO_SENDER, "Please specify a sender (From).");
    if (!allowEmptyTo_ && std::ranges::none_of(fields_.addresses.recipients, isToRecipient))
        return fail(CORVANE_ERR_SMTP_NO_RECIPIENT, "Please specify a recipient (To).");
    Result<Envelope> envelope = buildEnvelope(verb, fields_, refusalPolicy_, charsetMode());
    CORVANE_TRY(envelope);
    Result<MessageBody> body = composeBody();
    CORVANE_TRY(body);

    std::string headerBlock = buildHeaders();
    if (fields_.date.starts_with(generatedMark))
        fields_.date = generatedMark;
    return message.prepare(std::move(*envelope), std::move(headerBlock), std::move(*body));
}

Status SmtpEngine::expand(std::string_view list) {
    return performAction([&] {
        CORVANE_TRY(checkCommandText(list));
        const Result<std::string> argument = list.empty() ? queryArgument() : std::string(list);
        CORVANE_TRY(argument);
        CORVANE_TRY(ensureSession());
        return expandList(*argument);
    });
}

Status SmtpEngine::verifyAddresses(std::string_view addresses) {
    return performAction([&]() -> Status {
        CORVANE_TRY(checkCommandText(addresses));
        fields_.addresses.setRecipients(addresses, RecipientType::To, charsetMode());
        const Result<std::string> argument = queryArgument();
        CORVANE_TRY(argument);
        CORVANE_TRY(ensureSession());
        CORVANE_TRY(command("VRFY", *argument));
        fields_.addresses.addRecipient({}, replyText(), {}, RecipientType::To);
        return {};
    });
}

/// The To recipients. EXPN and VRFY also ask about bare names (RFC 5321 section 3.5.1), which have no address.
Result<std::string> SmtpEngine::queryArgument() const {
    AddressList asked = fields_.addresses;
    for (Recipient& recipient : asked.recipients)
        if (recipient.address.empty())
            std::swap(recipient.name, recipient.address);
    const std::string text = asked.formatRecipients(RecipientType::To, charsetMode());
    CORVANE_TRY(checkCommandText(text));
    return encodeAddressHeader(text, 0, {.mode = charsetMode()});
}

Status SmtpEngine::runCommand(std::string_view text) {
    return performAction([&] {
        CORVANE_TRY(ensureSession());
        return freeCommand(text);
    });
}

Result<std::string> SmtpEngine::queueMessage(std::string_view folder) {
    std::string path;
    const auto work = [&]() -> Status {
        OutgoingMessage message;
        CORVANE_TRY(prepareMessage("MAIL", message));
        QueueDraft draft(QueueFolder(folder), queueWriterId_);
        CORVANE_TRY(draft.create());
        CORVANE_TRY(writeQueueFile(message, draft));
        Result<std::string> published = draft.publish();
        CORVANE_TRY(published);
        path = std::move(*published);
        onMessageTaken();
        return {};
    };
    CORVANE_TRY(performAction(work));
    return path;
}

Status SmtpEngine::writeQueueFile(OutgoingMessage& message, ByteSink& file) {
    const auto traceLine = [this](std::string_view line) {
        trace(TraceKind::Command, line);
        return checkInterrupt();
    };
    for (const EnvelopeCommand& step : message.envelope())
        CORVANE_TRY(traceLine(step.line));
    CORVANE_TRY(traceLine("DATA"));
    CORVANE_TRY(file.write(formatQueuedEnvelope(message.envelope())));

    MessageDataWriter writer(file);
    BodyProgress unreported;
    CORVANE_TRY(message.writeData(writer, unreported));
    CORVANE_TRY(traceLine("."));
    return writer.finish();
}

Status SmtpEngine::processQueue(std::string_view folder) {
    return performAction([&] {
        const QueueFolder queue(folder);
        const Result<std::vector<std::string>> names = queue.queuedNames();
        CORVANE_TRY(names);
        CORVANE_TRY(openSession());
        const ScopeExit unlessLeft([this] { discardConnection(); });
        Status sent = sendQueuedFiles(queue, *names);
        leaveSession();
        return sent;
    });
}

Status SmtpEngine::sendQueuedFiles(const QueueFolder& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        trace(TraceKind::Status, "Processing queued message file: " + name);
        if (Status sent = sendQueuedFile(folder.pathOf(name)); sent.failed()) {
            trace(TraceKind::Status, "Error while sending queued file.");
            return sent;
        }
    }
    return {};
}

Status SmtpEngine::sendQueuedFile(const std::string& path) {
    CORVANE_TRY(command("RSET"));
    QueueClaim claim(path);
    if (!claim.isHeld())
        return {};

    QueueFileReader file;
    CORVANE_TRY(file.open(claim.path()));
    CORVANE_TRY(transmit(file.envelope(), [&](auto& out) { return file.writeData(out); }));

    const bool keeps = keepQueue_;
    const bool marked = claim.markSent(keeps);
    trace(TraceKind::Status, "Queued message succesfully sent.");
    if (marked)
        trace(TraceKind::Status, keeps ? "Queue file extension changed to .sent" : "Queue file deleted.");
    return {};
}

Status SmtpEngine::resetMessage() {
    return performAction([this] {
        fields_ = {};
        messageText = {};
        return Status();
    });
}

void SmtpEngine::setFrom(std::string sender) {
    fields_.from = encodeAddressHeader(headerSender(sender, charsetMode()), maxHeaderLength_, {.mode = charsetMode()});
    fields_.sender = std::move(sender);
}

void SmtpEngine::setReplyTo(std::string_view addresses) {
    fields_.replyTo = encodeAddressHeader(addresses, maxHeaderLength_, {.mode = charsetMode()});
}

void SmtpEngine::setSubject(std::string_view subject) {
    fields_.subject = encodeHeaderValue(subject, maxHeaderLength_, {.mode = charsetMode()});
}

void SmtpEngine::setMessageDate(std::string_view date) {
    fields_.date = foldHeaderText(date, maxHeaderLength_);
}

void SmtpEngine::setMessageText(std::string_view text) {
    messageText = encodeMessageText(text, charsetMode());
}

std::string SmtpEngine::buildHeaders() {
    headers_ = buildMessageHeaders(fields_, {maxHeaderLength_, {charsetMode(), charset_}});
    return formatHeaderBlock(headers_);
}

ConfigReply SmtpEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<SmtpEngine> settings[] = {
        {"AllowEmptyTo", setting<&SmtpEngine::allowEmptyTo_>()},
        {"Charset", setting<&SmtpEngine::charset_>()},
        {"KeepQueue", setting<&SmtpEngine::keepQueue_>()},
        {"MaxHeaderLength", setting<&SmtpEngine::maxHeaderLength_>()},
        {"OtherHeaders", setting<&MessageFields::otherHeaders>()},
        {"ReturnPath", setting<&MessageFields::returnPath>()},
        {"StopOnBCCErrors", setting<&RefusalPolicy::stopOnBcc>()},
        {"StopOnCcErrors", setting<&RefusalPolicy::stopOnCc>()},
        {"StopOnToErrors", setting<&RefusalPolicy::stopOnTo>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return SmtpClient::handleConfig(request);
}

} // namespace corvane
