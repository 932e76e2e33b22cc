// Writing a MIME message. Files are streamed, so memory does not grow with their size.
#pragma once

#include "formats/mime/mime_message.h"
#include "foundation/codecs/byte_sink.h"

#include <string>

namespace corvane {

/// Writes the body, with no preamble, and closes the sink. A message without parts is left as it is.
///
/// Before the first byte is written, `boundary`, `contentType`, `contentTypeParams` and `messageHeaders` hold what is
/// used. A boundary or multipart type that was set is kept, and each nested multipart gets a boundary of its own. The
/// headers of a multipart message have no final line end; those of a single part have.
Status encodeMessage(MimeMessage& message, ByteSink& out);

/// The same into a file that only its owner can read.
Status encodeMessageToFile(MimeMessage& message, const std::string& path);

} // namespace corvane
