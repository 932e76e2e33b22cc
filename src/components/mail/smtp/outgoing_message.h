// A message that is ready to be sent or queued. It shares nothing with the engine, so nothing that the host sets from
// an event can alter it.
#pragma once

#include "components/mail/smtp/envelope.h"
#include "formats/mime/message_data_writer.h"
#include "foundation/codecs/byte_source.h"
#include "foundation/files/temp_file.h"

#include <cstdint>
#include <string>

namespace corvane {

struct MessageBody {
    /// Already dot-stuffed.
    std::string text;
    /// When it has been created, its bytes follow the text. They are not yet stuffed.
    TempFile file;
};

/// Hears how the writing of a body goes. The text and the file each start and end, and share one rising count.
class BodyProgress {
public:
    virtual void partStarted() = 0;
    /// A failure stops the writing.
    virtual Status advanced(std::int64_t done, std::int64_t total) = 0;
    virtual void partEnded() = 0;

protected:
    ~BodyProgress() = default;
};

class OutgoingMessage {
public:
    /// Opens the body's file, so that no dialogue begins for a message that cannot be read.
    Status prepare(Envelope envelope, std::string headerBlock, MessageBody body);

    const Envelope& envelope() const { return envelope_; }

    /// Writes the headers and the body, but not the final ".". It can be done once.
    Status writeData(MessageDataWriter& out, BodyProgress* progress = nullptr);

private:
    Status writePart(ByteSource& part, Stuffing stuffing, MessageDataWriter& out, BodyProgress* progress);

    Envelope envelope_;
    std::string headerBlock_;
    MessageBody body_;
    FileSource file_;
    std::int64_t written_ = 0;
};

} // namespace corvane
