// Replies that begin with a three-digit code, alone or as a block of lines "nnn-" ... "nnn " (RFC 959 section 4.2),
// or in a protocol without such blocks always alone (RFC 3977 section 3.2). The reader takes the reply lines one by
// one and says when a reply is whole; what its code means is the judge's, which each protocol brings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// The most text that one reply may hold, its lines with their line ends together: far above what any server sends, so
/// that a peer that keeps one going is not answering.
inline constexpr std::size_t maxReplyText = 1024 * 1024;

/// What a whole reply means to the command that it answers.
enum class ReplyKind {
    /// More replies to the same command follow, such as FTP's 1xx.
    Preliminary,
    Positive,
    Refusal,
};

/// Judges the last line of a whole reply.
using ReplyJudge = ReplyKind (*)(std::string_view line);

/// Whether a protocol's reply may be a block of lines, and what ends the block.
enum class ReplyLines {
    /// A block ends at the line with the code that opened it and a blank (FTP).
    MayBeBlock,
    /// A block opens with a code and "-", and ends at the first line whose code a blank follows, whichever code it is
    /// (SNPP, RFC 1861 section 4). The lines before it are its text.
    BlockToAnyCode,
    /// One line always (NNTP).
    One,
};

class NumberedReplyReader {
public:
    explicit NumberedReplyReader(ReplyJudge judge, ReplyLines lines = ReplyLines::MayBeBlock)
        : judge_(judge), lines_(lines) {}

    /// Empty while the reply goes on: inside a block, or for an empty line, which belongs to no reply. Otherwise the
    /// line was the last of a reply, and this is its verdict.
    std::optional<ReplyKind> take(std::string_view line);

    /// The lines between a block's first and last, each followed by CR LF; empty for a reply of one line. It belongs
    /// to the reply being read, or else to the last one.
    const std::string& body() const { return body_; }
    bool insideBlock() const { return inBlock_; }
    /// Whether the reply being read holds more than maxReplyText; its body takes no more lines then.
    bool isTooLong() const { return textSize_ > maxReplyText; }
    /// Forgets a block that was left open.
    void reset();

private:
    ReplyJudge judge_;
    ReplyLines lines_;
    std::string body_;
    /// The bytes of the reply being read, with a line end for each line.
    std::size_t textSize_ = 0;
    char code_[3] = {};
    bool inBlock_ = false;
};

/// The code of a reply line: its first three characters when they are digits.
std::optional<int> replyCode(std::string_view line);

} // namespace corvane
