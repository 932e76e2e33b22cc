// The bodies of the parts that decodeMessage() has located, streamed from the message's text or file.
//
// All fail with CORVANE_ERR_MIME_PART_INDEX or CORVANE_ERR_MIME_MESSAGE_FILE, and decoding with
// CORVANE_ERR_QUOTED_PRINTABLE too. A failure leaves nothing behind.
#pragma once

#include "formats/mime/mime_message.h"

#include <string>
#include <string_view>

namespace corvane {

/// The body as it stands in the message.
Result<std::string> getPartText(const MimeMessage& message, int index);

/// Decodes the body into the part's `data`, unless that has been done.
Result<std::string_view> decodePart(MimeMessage& message, int index);

/// The same into the part's `decodedFile`, which the caller deletes. Also fails with CORVANE_ERR_MIME_TEMP_FILE.
Result<std::string> decodePartToFile(MimeMessage& message, int index);

} // namespace corvane
