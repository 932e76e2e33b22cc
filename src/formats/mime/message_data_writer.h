// Writes the data of an SMTP or NNTP message, from its first header to the final ".". Whatever the texts hold, that dot
// is the only one that a server can take for the end.
#pragma once

#include "formats/mime/dot_stuffing.h"
#include "foundation/codecs/byte_sink.h"

#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view endOfMessageData = "\r\n.\r\n";

class MessageDataWriter {
public:
    explicit MessageDataWriter(ByteSink& out) : out_(out) {}

    /// Small pieces are gathered, and reach the sink in blocks.
    Status write(std::string_view piece, Stuffing stuffing);
    Status flush();
    /// Writes CR LF "." CR LF, however the text ended. The sink stays open.
    Status finish();

private:
    ByteSink& out_;
    DotStuffer stuffer_;
    std::string block_;
};

} // namespace corvane
