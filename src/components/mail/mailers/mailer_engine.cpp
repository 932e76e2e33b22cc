/*
 * Composes message bodies, plain or MIME, and guards the attachment list while a message is under
 * way. sendComposed() and queueComposed() mark the destination and then enter the send or queue
 * path of the base class. A derived engine's composeBody() can build on composePlain() or
 * composeMultipart(); the latter turns the attachments into parts, which writeMessage() encodes
 * into a temporary file. Both ways end by setting the further header lines of the message fields.
 */
#include "components/mail/mailers/mailer_engine.h"

#include "formats/mime/message_encoder.h"
#include "foundation/codecs/japanese.h"
#include "foundation/containers/element_count.h"
#include "foundation/escapes/quoting.h"
#include "foundation/scope.h"
#include "foundation/text/line_ends.h"
#include "platform/random.h"

namespace corvane {
namespace {

/// For readers that know no MIME (RFC 2046 section 5.1.1).
constexpr std::string_view preamble = "\r\nThis is a message encoded in MIME format.\r\n\r\n";

} // namespace

Status MailerEngine::sendComposed() {
    // While this value is set, checkNoMessageUnderWay() refuses changes to the attachments, so an
    // event handler of the host can't alter the list that composeMultipart() walks.
    const ScopedValue underWay(destination_, Destination::Server);
    return send();
}

Result<std::string> MailerEngine::queueComposed(std::string_view folder) {
    const ScopedValue underWay(destination_, Destination::Queue);
    return queueMessage(folder);
}

Status MailerEngine::resetWithAttachments() {
    // If the base class refuses the reset, the attachments stay too.
    CORVANE_TRY(resetMessage());
    attachments_.clear();
    return {};
}

Status MailerEngine::checkNoMessageUnderWay() const {
    return destination_ == Destination::None ? Status() : busyFailure();
}

Status MailerEngine::addAttachment(std::string path) {
    CORVANE_TRY(checkNoMessageUnderWay());
    attachments_.push_back({.path = std::move(path)});
    return {};
}

Status MailerEngine::setAttachmentCount(int count) {
    CORVANE_TRY(checkNoMessageUnderWay());
    setElementCount(attachments_, count);
    return {};
}

Status MailerEngine::setAttachmentFile(int index, std::string path) {
    CORVANE_TRY(checkNoMessageUnderWay());
    // The index must already lie between 0 and attachmentCount() - 1; the indexed properties check
    // it against that count.
    attachments_[index].path = std::move(path);
    return {};
}

Status MailerEngine::setAttachmentName(int index, std::string name) {
    CORVANE_TRY(checkNoMessageUnderWay());
    attachments_[index].name = std::move(name);
    return {};
}

void MailerEngine::setOtherHeaders(std::string lines) {
    // The closing line break lets writeMessage() append the MIME headers directly: "X-A: 1"
    // becomes "X-A: 1" plus CR LF, while empty lines stay empty and add no blank line.
    if (!lines.empty() && !lines.ends_with(crlf))
        lines += crlf;
    otherHeaders_ = std::move(lines);
}

std::string MailerEngine::inMailCharset(std::string text) const {
    return charsetMode() == CharsetMode::Japanese ? convertShiftJisToIso2022Jp(text) : std::move(text);
}

Attachment MailerEngine::textPart(std::string_view type, std::string text) const {
    Attachment part;
    part.encoding = textEncoding_;
    part.contentType = type;
    const std::string label = charsetMode() == CharsetMode::Japanese ? "iso-2022-jp" : charset();
    // With an empty character set the type goes out without a charset parameter.
    if (!label.empty()) {
        part.contentType += "; charset=";
        appendQuoted(part.contentType, label);
    }
    part.setData(std::move(text));
    return part;
}

MessageBody MailerEngine::composePlain(std::string_view text) {
    // Assigned rather than appended, so the MIME headers of an earlier multipart message don't
    // stay behind.
    fields().otherHeaders = otherHeaders_;
    // A line that begins with a dot gets a second one, as a lone dot would end the message in
    // SMTP.
    return {.text = dotStuffText(text)};
}

Result<MessageBody> MailerEngine::composeMultipart(Attachment content) {
    std::vector<Attachment> parts;
    parts.push_back(std::move(content));
    // The content comes first and the attachments keep their order. A file that fails ends the
    // composing here, before a temporary file is created.
    for (const AttachedFile& file : attachments_) {
        Result<Attachment> part = attachmentPart(file);
        CORVANE_TRY(part);
        parts.push_back(std::move(*part));
    }
    return writeMessage(std::move(parts));
}

Result<Attachment> MailerEngine::attachmentPart(const AttachedFile& file) const {
    Attachment part;
    // The file is set first, because the name and type given by the host must win over what it
    // fills in.
    CORVANE_TRY(part.setFile(file.path));
    if (!file.name.empty())
        part.name = file.name;
    // This follows the choice of the name, so that the file name is the host's name if there is
    // one.
    if (overrideFilename_)
        part.filename = part.name;
    if (!file.contentType.empty())
        part.contentType = file.contentType;
    return part;
}

Result<MessageBody> MailerEngine::writeMessage(std::vector<Attachment> parts) {
    MimeMessage message;
    message.settings = {.alwaysMultipart = false, .charsetMode = charsetMode(), .charset = charset()};
    message.parts = std::move(parts);

    MessageBody body;
    if (const Status created = body.file.create("fml" + std::to_string(randomNumber()), tempFilePath_);
        created.failed())
        return fileFailure(CORVANE_ERR_MAIL_TEMP_FILE, "Can't create temp file.", created.text());
    FileSink sink(std::move(body.file.file()));
    // The text and the file are a transfer each, and hosts are told of two only when there are attachments.
    if (attachments_.empty())
        CORVANE_TRY(sink.write(preamble));
    else
        body.text = preamble;
    CORVANE_TRY(encodeMessage(message, sink));

    // The headers are joined only after encodeMessage() has succeeded; on a failure above, the
    // fields keep their former lines.
    fields().otherHeaders = otherHeaders_ + message.messageHeaders;
    return body;
}

ConfigReply MailerEngine::configureAttachmentType(const ConfigRequest& request) {
    clearError();
    // std::ssize is signed, so the comparison with an int index involves no conversion to
    // unsigned.
    if (request.index < 0 || request.index >= std::ssize(attachments_))
        return fail(CORVANE_ERR_MAIL_ATTACHMENT_INDEX, badAttachmentIndex);
    std::string& type = attachments_[request.index].contentType;
    if (request.isQuery)
        return type;
    type = request.value;
    return std::string();
}

ConfigReply MailerEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<MailerEngine> settings[] = {
        {"AttachmentType", customSetting<&MailerEngine::configureAttachmentType>()},
        {"MessageTextEncoding", setting<&MailerEngine::textEncoding_>()},
        {"OverrideFilename", setting<&MailerEngine::overrideFilenameAnswer, &MailerEngine::overrideFilename_>()},
        {"TempFilePath", setting<&MailerEngine::tempFilePath_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    // Only the query is answered here; an attempt to set this name goes on to the base class.
    if (request.isQuery && request.is("MessageHeadersString"))
        return buildHeaders();
    return SmtpEngine::handleConfig(request);
}

} // namespace corvane
