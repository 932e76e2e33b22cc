/*
 * Takes in received bytes through a block and cuts them into pieces. A read goes into readSpace(),
 * commit() makes it the unread part, and next() moves that through the line buffer until neither
 * yields a piece. In bulk mode next() hands out the block itself. Each commit() replaces the
 * unread part, so next() must have used it up before another read.
 */
#include "transport/stream/input_buffer.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>
#include <utility>

namespace corvane {

// Bytes held and raw bytes still expected are not taken over.
InputBuffer InputBuffer::emptyCopy() const {
    InputBuffer copy;
    copy.lines_.setCapacity(lines_.capacity());
    copy.lines_.setEol(lines_.eol());
    copy.lines_.setAnyLineEnding(lines_.anyLineEnding());
    copy.blockSize_ = blockSize_;
    copy.bulk_ = bulk_;
    return copy;
}

void InputBuffer::splitAnyLineEnding(bool on) {
    lines_.setEol(on ? crlf : "");
    lines_.setAnyLineEnding(on);
}

void InputBuffer::useBulkMode() {
    constexpr std::size_t bulkBlockSize = 120 * 1024; // Below the size from which malloc asks the kernel each time.
    blockSize_ = bulkBlockSize;
    bulk_ = true;
}

std::span<char> InputBuffer::readSpace(std::size_t most) {
    const std::size_t size = std::min(most, blockSize_);
    if (!block_ || allocated_ < size) {
        // The extra byte is for the NUL that commit() writes after a read that fills the whole
        // space.
        block_.reset(static_cast<char*>(::operator new[](size + 1, blockAlignment)));
        allocated_ = size;
    }
    return {block_.get(), size};
}

void InputBuffer::commit(std::size_t count) {
    block_[count] = '\0';
    unread_ = {block_.get(), count};
}

void InputBuffer::store(std::string_view bytes) {
    if (bytes.empty())
        return;
    const std::span<char> space = readSpace();
    commit(bytes.copy(space.data(), space.size()));
}

std::optional<InputPiece> InputBuffer::next() {
    if (bulk_)
        return unread_.empty() ? std::nullopt : std::optional(InputPiece{std::exchange(unread_, {}), true});
    // Cutting comes before refilling, so a full line buffer is first emptied as a partial piece
    // and the refill finds room.
    for (;; refillLines()) {
        if (const std::optional<InputPiece> piece = cutPiece(); piece || unread_.empty())
            return piece;
    }
}

std::optional<InputPiece> InputBuffer::cutPiece() {
    // With 100 raw bytes expected and 60 held, one piece of 60 goes out and 40 stay expected.
    // Until those have come, no line is cut. Dropped bytes are counted in the same way but give no
    // piece.
    while (expectsRaw()) {
        const std::string_view raw = lines_.take(rawCount_);
        rawCount_ -= raw.size();
        if (raw.empty())
            return std::nullopt;
        if (!dropsRaw_)
            return InputPiece{raw, false};
    }
    dropsRaw_ = false;
    if (const std::optional<std::string_view> line = lines_.nextLine())
        return InputPiece{*line, true};
    // A line that fills the buffer without an end has to go out in parts, or nothing more could be
    // read.
    if (lines_.full())
        return InputPiece{lines_.takePartialLine(), false};
    return std::nullopt;
}

void InputBuffer::refillLines() {
    const std::span<char> space = lines_.writeSpace();
    lines_.commit(takeFront(unread_, space.size()).copy(space.data(), space.size()));
}

void InputBuffer::clear() {
    lines_.clear();
    unread_ = {};
    rawCount_ = 0;
    dropsRaw_ = false;
}

void InputBuffer::release() noexcept {
    // The unread part points into the block, so it is emptied before the block goes.
    clear();
    lines_.release();
    block_.reset();
    allocated_ = 0;
}

} // namespace corvane
