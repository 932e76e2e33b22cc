/*
 * Reads and writes one encoded text that may lie in several numbered files. The source joins the
 * parts in order, and the sink starts a new one where the layout permits, with the layout's
 * banners around each. Call open() before read(), and create() before write() and close().
 */
#include "foundation/codecs/file_codec/part_files.h"

#include "foundation/codecs/codec_error.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <algorithm>
#include <unistd.h>

namespace corvane {

// Relies on the order in which the members are declared: takeFront() strips the prefix from
// `path`, so that the "?" run then stands at its front.
PartNames::PartNames(std::string_view path, std::string_view extension)
    : prefix_(takeFront(path, path.find('?'))), digits_(ByteSet("?").span(path)), extension_(extension) {}

std::string PartNames::at(std::int64_t index) const {
    return isNumbered() ? concat({prefix_, formatNumber(index, digits_), extension_}) : prefix_;
}

Status PartFileSource::open() {
    CORVANE_TRY(file_.open(names_.at(0), kind_));
    size_ = file_.size();
    // A part that is there but cannot be read must not pass for the end of the text.
    for (count_ = 1; names_.isNumbered() && access(names_.at(count_).c_str(), F_OK) == 0; ++count_) {
        // Opened here only to prove it readable and to add up the size; read() opens it again.
        FileSource part;
        CORVANE_TRY(part.open(names_.at(count_), kind_));
        size_ += part.size();
    }
    return {};
}

Result<std::string_view> PartFileSource::read() {
    for (;;) {
        Result<std::string_view> block = file_.read();
        // An empty block ends one part, and reaches the caller only after the last.
        if (block.failed() || !block->empty() || index_ + 1 == count_)
            return block;
        CORVANE_TRY(file_.open(names_.at(++index_), kind_));
    }
}

Status PartFileSink::create() {
    CORVANE_TRY(file_.create(names_.at(index_), existing_));
    return file_.write(layout_.header(index_ + 1));
}

Status PartFileSink::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (file_.size() > layout_.limit && layout_.mayEndAt({file_.size(), lineStart_, previous_, bytes.front()}))
            CORVANE_TRY(nextPart());
        // Beyond the limit, every place is looked at.
        const std::int64_t room = std::max<std::int64_t>(layout_.limit - file_.size(), 1);
        CORVANE_TRY(writeInPart(takeFront(bytes, static_cast<std::size_t>(room))));
    }
    return {};
}

Status PartFileSink::close() {
    CORVANE_TRY(file_.write(layout_.trailer(index_ + 1)));
    return file_.close();
}

Status PartFileSink::nextPart() {
    CORVANE_TRY(close());
    if (!names_.isNumbered())
        return codecFailure(CORVANE_ERR_CODEC_NO_MORE_PARTS);
    ++index_;
    return create();
}

Status PartFileSink::writeInPart(std::string_view bytes) {
    // Leaves out the final byte, since a line feed there still belongs to the line it ends:
    // "ab\ncd\n" gives 3, the place of 'c'.
    const std::size_t lastLine = bytes.substr(0, bytes.size() - 1).rfind('\n') + 1;
    if (lastLine != 0 || previous_ == '\n')
        lineStart_ = bytes[lastLine];
    previous_ = bytes.back();
    return file_.write(bytes);
}

} // namespace corvane
