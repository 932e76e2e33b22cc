// Reading a received MIME message into its parts. Their bodies are only located; part_bodies.h decodes them.
#pragma once

#include "formats/mime/mime_message.h"

namespace corvane {

/// Reads the message's `source`. When `messageHeaders` is not empty, those are its headers and all the source is body.
/// A part that is itself a multipart stays one part, which can be read in that way.
///
/// Fails with CORVANE_ERR_MIME_VERSION, CORVANE_ERR_MIME_BOUNDARY or the code of a file that cannot be read. The parts
/// found until then stay.
Status decodeMessage(MimeMessage& message);

} // namespace corvane
