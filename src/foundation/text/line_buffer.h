// A receive buffer of fixed capacity that cuts a byte stream into lines. Where the stream was cut into pieces never
// shows in the lines, and no byte is searched twice.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

/// The views that it hands out stay valid until the next writeSpace() or setCapacity().
class LineBuffer {
public:
    /// Memory is taken on first use, so an idle owner costs none.
    explicit LineBuffer(std::size_t capacity) : capacity_(capacity) {}

    std::size_t capacity() const { return capacity_; }
    /// Also empties the buffer.
    void setCapacity(std::size_t capacity);

    /// Lines end at this sequence; with an empty one they are not cut at all.
    const std::string& eol() const { return eol_; }
    void setEol(std::string_view eol);
    /// Lines end at CR, LF, CR LF or LF CR instead, provided that eol() is not empty.
    bool anyLineEnding() const { return anyLineEnding_; }
    void setAnyLineEnding(bool on);

    /// The free room behind the unread bytes. Fill its start, then call commit().
    std::span<char> writeSpace();
    void commit(std::size_t count) { count_ += count; }

    std::string_view unread() const { return {data_.get() + start_, count_}; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == capacity_; }
    void clear();
    /// Empties the buffer and gives its memory back until the next use.
    void release() noexcept {
        data_.reset();
        clear();
    }

    /// The next whole line without its end; without an eol(), all the unread bytes.
    std::optional<std::string_view> nextLine();
    /// Up to `limit` unread bytes, whatever lines they hold.
    std::string_view take(std::size_t limit = std::string_view::npos);
    /// Empties a full buffer that holds no whole line, but for a tail that may be the start of the eol().
    std::string_view takePartialLine();

private:
    std::optional<std::string_view> nextLineAnyEnding();
    void skipPendingPairByte();
    std::string_view consume(std::size_t length, std::size_t endLength = 0);

    std::unique_ptr<char[]> data_;
    std::size_t capacity_;
    std::size_t start_ = 0;
    std::size_t count_ = 0;
    /// No line end starts within this many unread bytes.
    std::size_t searched_ = 0;
    std::string eol_;
    bool anyLineEnding_ = false;
    /// The second half of a CR LF or LF CR whose first half was the last byte so far.
    std::optional<char> pendingPairByte_;
};

} // namespace corvane
