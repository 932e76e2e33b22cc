// The content of a queue file: the client's side of one mail transaction, from MAIL FROM to the final ".".
#pragma once

#include "components/mail/smtp/envelope.h"
#include "formats/mime/message_data_writer.h"
#include "foundation/codecs/byte_source.h"

#include <cstdint>
#include <string>

namespace corvane {

Status cannotOpenQueueFile(corvane_error code, std::string_view path);

/// The start of a queue file: the commands and the DATA line. A MessageDataWriter adds the rest.
std::string formatQueuedEnvelope(const Envelope& envelope);

class QueueFileReader {
public:
    /// Reads the envelope, and checks that the file is whole before anything of it is sent.
    Status open(const std::string& path);

    /// No refusal is tolerated, since nobody is there to hear of it.
    const Envelope& envelope() const { return envelope_; }

    /// Streams the data, but not the final "."; each time from the start.
    Status writeData(MessageDataWriter& out);

private:
    Status readEnvelope(const std::string& path, std::int64_t length);

    Envelope envelope_;
    std::string path_;
    std::int64_t dataStart_ = 0;
    std::int64_t dataLength_ = 0;
};

} // namespace corvane
