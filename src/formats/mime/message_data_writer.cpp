#include "formats/mime/message_data_writer.h"

#include "foundation/text/line_ends.h"

namespace corvane {

Status MessageDataWriter::write(std::string_view piece, Stuffing stuffing) {
    stuffer_.append(block_, piece, stuffing);
    return block_.size() < fileBlockSize ? Status() : flush();
}

Status MessageDataWriter::flush() {
    Status written = block_.empty() ? Status() : out_.write(block_);
    block_.clear();
    return written;
}

Status MessageDataWriter::finish(LastLine last) {
    // The first line end passes through the stuffer, because the text's last line may be a single dot.
    if (last == LastLine::AddEnd || !stuffer_.atLineStart())
        stuffer_.append(block_, crlf, Stuffing::LoneDotOnly);
    block_ += endOfMessageData.substr(crlf.size());
    return flush();
}

} // namespace corvane
