// A message that is ready to be sent or queued. It shares nothing with the engine, so nothing that the host sets from
// an event can alter it.
#pragma once

#include "components/mail/smtp/envelope.h"
#include "formats/mime/message_data_writer.h"
#include "foundation/files/temp_file.h"
#include "transport/protocols/file_sender.h"

#include <cstdint>
#include <string>

namespace corvane {

struct MessageBody {
    /// Already dot-stuffed.
    std::string text;
    /// When it has been created, its bytes follow the text. They are not yet stuffed.
    TempFile file;
};

/// Hears how the writing of a body goes, and by itself ignores it. The text and the file each start and end, and share
/// one rising count.
class BodyProgress {
public:
    virtual ~BodyProgress() = default;

    virtual void partStarted() {}
    /// A failure stops the writing.
    virtual Status advanced(std::int64_t /*done*/, std::int64_t /*total*/) { return {}; }
    virtual void partEnded() {}
};

class OutgoingMessage {
public:
    /// Opens the body's file, so that no dialogue begins for a message that cannot be read.
    Status prepare(Envelope envelope, std::string headerBlock, MessageBody body);

    const Envelope& envelope() const { return envelope_; }

    /// Writes the headers and the body, but not the final "."; each time from the start.
    Status writeData(MessageDataWriter& out, BodyProgress& progress);

private:
    Status writeText(MessageDataWriter& out, BodyProgress& progress);
    Status writeFile(MessageDataWriter& out, BodyProgress& progress);
    std::int64_t bodySize() const { return std::ssize(body_.text) + file_.size(); }

    Envelope envelope_;
    std::string headerBlock_;
    MessageBody body_;
    FileSender file_;
};

} // namespace corvane
