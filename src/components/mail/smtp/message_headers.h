// The header block of a message (RFC 5322), built from its fields.
#pragma once

#include "components/mail/smtp/message_fields.h"
#include "formats/mime/headers/header_encoding.h"

#include <string>
#include <vector>

namespace corvane {

struct MessageHeader {
    std::string name;
    /// Encoded, with its folds.
    std::string value;
};

struct HeaderStyle {
    int foldLength;
    HeaderCharset charset;
};

/// Leaves a generated date and id in the fields, for the host to read. The date is kept for later builds, while each
/// build makes a new id.
std::vector<MessageHeader> buildMessageHeaders(MessageFields& fields, const HeaderStyle& style);

/// The headers as lines, and the empty line that ends them.
std::string formatHeaderBlock(const std::vector<MessageHeader>& headers);

} // namespace corvane
