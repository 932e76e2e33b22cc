// What a connection has received and not yet delivered, and the rule by which that is cut into pieces.
#pragma once

#include "foundation/text/line_buffer.h"

#include <cstdint>
#include <memory>
#include <new>

namespace corvane {

inline constexpr int defaultMaxLineLength = 2048;
/// The highest MaxLineLength of a connection that starts without TLS.
inline constexpr std::size_t maxClearTextLineLength = 65536;

struct InputPiece {
    std::string_view data;
    /// Clear for a part of an overlong line, for raw bytes and for the rest at a close. Set for every other piece, also
    /// where no line end is in force.
    bool endOfLine = false;
};

/// A piece stays valid until the next call that takes or stores bytes.
class InputBuffer {
public:
    /// An empty buffer with the same settings.
    InputBuffer emptyCopy() const;

    /// Lines end at this sequence; with the empty one, bytes are delivered as they come.
    const std::string& eol() const { return lines_.eol(); }
    void setEol(std::string_view eol) { lines_.setEol(eol); }
    /// On: lines end at CR, LF, CR LF or LF CR, and eol() is CR LF. Off: they are not cut.
    bool splitsAnyLineEnding() const { return lines_.anyLineEnding(); }
    void splitAnyLineEnding(bool on);
    /// No piece is longer. Setting it drops the line that has begun.
    std::size_t maxLineLength() const { return lines_.capacity(); }
    void setMaxLineLength(std::size_t length) { lines_.setCapacity(length); }

    /// For a protocol with a parser of its own: each read is one piece, large, uncopied and followed by a NUL, whatever
    /// the settings above. To be called before the first read.
    void useBulkMode();
    /// The next `count` bytes are delivered whatever lines they hold.
    void expectRaw(std::uint64_t count) {
        rawCount_ = count;
        dropsRaw_ = false;
    }
    bool expectsRaw() const { return rawCount_ != 0; }
    /// The raw bytes still expected are dropped as they come, and those after them cut as before.
    void dropRaw() { dropsRaw_ = expectsRaw(); }

    /// Where the next read of at most so many bytes goes, once next() has nothing left. Call commit() after it.
    std::span<char> readSpace(std::size_t most = SIZE_MAX);
    void commit(std::size_t count);
    std::size_t blockSize() const { return blockSize_; }
    /// Stores at most blockSize() bytes that were read elsewhere, in place of a read.
    void store(std::string_view bytes);

    std::optional<InputPiece> next();
    /// The line that has begun, once next() has nothing left.
    std::string_view takeRest() { return lines_.take(); }
    /// Whether bytes wait that next() has not given yet.
    bool holdsData() const { return !lines_.empty() || !unread_.empty(); }
    void clear();
    /// Empties it and gives its memory back until the next read. The settings stay.
    void release() noexcept;

private:
    std::optional<InputPiece> cutPiece();
    void refillLines();

    /// The kernel copies into it at less than half its speed when it starts a few bytes past a cache line, as the
    /// heap's blocks do, since what it copies from starts on a page.
    static constexpr std::align_val_t blockAlignment{64};
    struct BlockDeleter {
        void operator()(char* block) const noexcept { ::operator delete[](block, blockAlignment); }
    };

    LineBuffer lines_{defaultMaxLineLength};
    std::unique_ptr<char[], BlockDeleter> block_;
    /// Less than blockSize_ while the reads are smaller.
    std::size_t allocated_ = 0;
    std::size_t blockSize_ = 16 * 1024;
    /// The part of the block that has not moved on yet.
    std::string_view unread_;
    std::uint64_t rawCount_ = 0;
    bool dropsRaw_ = false;
    bool bulk_ = false;
};

} // namespace corvane
