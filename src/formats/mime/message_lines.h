// The lines of a received message, with their places in it. They end in LF or CR LF and may have any length.
#pragma once

#include "foundation/codecs/byte_source.h"
#include "foundation/codecs/read_progress.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class MessageLines {
public:
    MessageLines(ByteSource& source, ReadProgress progress)
        : source_(source), meter_(std::move(progress), source.size()) {}

    /// Moves to the next line and keeps its first `limit` bytes. False at the end of the source.
    Result<bool> next(std::size_t limit = std::string::npos);

    /// What was kept of the line, without its end.
    std::string_view text() const { return text_; }
    /// Where the line's end starts, and where the next line does.
    std::int64_t textEnd() const { return textEnd_; }
    std::int64_t position() const { return position_; }
    std::int64_t remaining() const;

private:
    Status readBlock();

    ByteSource& source_;
    ProgressMeter meter_;
    std::string_view block_;
    std::string text_;
    std::int64_t textEnd_ = 0;
    std::int64_t position_ = 0;
};

} // namespace corvane
