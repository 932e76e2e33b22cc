// What the file mailer and the HTML mailer share: a list of attachments, header lines of their own, and the writing of
// a MIME message into a temporary file, from which it is sent or queued.
#pragma once

#include "components/mail/smtp/smtp_engine.h"
#include "formats/mime/attachment.h"

#include <string>
#include <vector>

namespace corvane {

/// An empty name or type leaves that to the file's own name.
struct AttachedFile {
    std::string path;
    std::string name;
    std::string contentType;
};

inline constexpr std::string_view badAttachmentIndex = "Invalid attachment index (out of range).";

class MailerEngine : public SmtpEngine {
public:
    Status sendComposed();
    Result<std::string> queueComposed(std::string_view folder);
    /// Forgets the attachments too.
    Status resetWithAttachments();

    std::size_t attachmentCount() const { return attachments_.size(); }
    const std::string& attachmentFile(int index) const { return attachments_[index].path; }
    const std::string& attachmentName(int index) const { return attachments_[index].name; }

    // These fail while a message is being sent or queued.
    Status addAttachment(std::string path);
    /// A negative count changes nothing.
    Status setAttachmentCount(int count);
    Status setAttachmentFile(int index, std::string path);
    Status setAttachmentName(int index, std::string name);

    const std::string& otherHeaders() const { return otherHeaders_; }
    void setOtherHeaders(std::string lines);

protected:
    enum class Destination { None, Server, Queue };

    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// Where the message that is under way goes.
    Destination destination() const { return destination_; }
    Status checkNoMessageUnderWay() const;

    /// In the Japanese mode, turns Shift_JIS into ISO-2022-JP. A text that has been turned already stays as it is.
    std::string inMailCharset(std::string text) const;
    /// The text must be in the character set that it is sent in.
    Attachment textPart(std::string_view type, std::string text) const;

    /// A body without any MIME structure.
    MessageBody composePlain(std::string_view text);
    /// A body of this part followed by the attachments. Without attachments, the part must be a multipart one.
    Result<MessageBody> composeMultipart(Attachment content);

private:
    Result<Attachment> attachmentPart(const AttachedFile& file) const;
    Result<MessageBody> writeMessage(std::vector<Attachment> parts);

    ConfigReply configureAttachmentType(const ConfigRequest& request);
    std::string_view overrideFilenameAnswer() const { return overrideFilename_ ? "TRUE" : "FALSE"; }

    std::vector<AttachedFile> attachments_;
    std::string otherHeaders_;
    std::string tempFilePath_;
    TransferEncoding textEncoding_ = TransferEncoding::QuotedPrintable;
    Destination destination_ = Destination::None;
    bool overrideFilename_ = false;
};

} // namespace corvane
