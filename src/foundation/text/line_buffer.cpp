#include "foundation/text/line_buffer.h"

#include "foundation/text/line_ends.h"

#include <algorithm>
#include <cstring>

namespace corvane {

void LineBuffer::setCapacity(std::size_t capacity) {
    if (capacity != capacity_)
        data_.reset();
    capacity_ = capacity;
    clear();
}

void LineBuffer::setEol(std::string_view eol) {
    eol_ = eol;
    searched_ = 0;
}

void LineBuffer::setAnyLineEnding(bool on) {
    anyLineEnding_ = on;
    searched_ = 0;
}

std::span<char> LineBuffer::writeSpace() {
    if (!data_)
        data_ = std::make_unique_for_overwrite<char[]>(capacity_);
    if (start_ != 0) {
        std::memmove(data_.get(), data_.get() + start_, count_);
        start_ = 0;
    }
    return {data_.get() + count_, capacity_ - count_};
}

void LineBuffer::clear() {
    start_ = count_ = searched_ = 0;
    pendingPairByte_.reset();
}

std::optional<std::string_view> LineBuffer::nextLine() {
    skipPendingPairByte();
    if (empty())
        return std::nullopt;
    if (eol_.empty())
        return consume(count_);
    if (anyLineEnding_)
        return nextLineAnyEnding();

    const std::size_t end = unread().find(eol_, searched_);
    if (end != std::string_view::npos)
        return consume(end, eol_.size());
    searched_ = count_ - std::min(count_, eol_.size() - 1);
    return std::nullopt;
}

std::optional<std::string_view> LineBuffer::nextLineAnyEnding() {
    const std::string_view bytes = unread();
    const std::size_t end = std::find_if(bytes.begin() + searched_, bytes.end(), isLineBreak) - bytes.begin();
    if (end == bytes.size()) {
        searched_ = end;
        return std::nullopt;
    }

    pendingPairByte_ = bytes[end] == '\r' ? '\n' : '\r';
    const std::string_view line = consume(end, 1);
    skipPendingPairByte();
    return line;
}

std::string_view LineBuffer::take(std::size_t limit) {
    skipPendingPairByte();
    return consume(std::min(limit, count_));
}

std::string_view LineBuffer::takePartialLine() {
    std::size_t held = anyLineEnding_ || eol_.empty() || empty() ? 0 : std::min(eol_.size(), count_) - 1;
    while (held != 0 && !unread().ends_with(std::string_view(eol_).substr(0, held)))
        --held;
    return consume(count_ - held);
}

void LineBuffer::skipPendingPairByte() {
    if (!pendingPairByte_ || empty())
        return;
    if (unread().front() == *pendingPairByte_)
        consume(0, 1);
    pendingPairByte_.reset();
}

std::string_view LineBuffer::consume(std::size_t length, std::size_t endLength) {
    const std::string_view taken = unread().substr(0, length);
    start_ += length + endLength;
    count_ -= length + endLength;
    searched_ = 0;
    return taken;
}

} // namespace corvane
