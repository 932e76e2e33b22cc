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
    /// What ends the text before the final ".".
    enum class LastLine {
        /// A line end of its own, however the text ended.
        AddEnd,
        /// A line end only where the text does not end with one.
        EndWhenOpen,
    };
    /// Writes the line end that `last` asks for and "." CR LF. The sink stays open.
    Status finish(LastLine last = LastLine::AddEnd);

private:
    ByteSink& out_;
    DotStuffer stuffer_;
    std::string block_;
};

} // namespace corvane
