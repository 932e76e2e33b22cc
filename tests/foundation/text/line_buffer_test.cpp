/*
 * Plays streams into a LineBuffer in pieces of various sizes and expects the same lines whatever
 * the cut, as long as an end of line is set. The helper repeats one cycle: ask for space, copy,
 * commit the count, take the lines, and empty the buffer if it is full.
 */
#include "foundation/text/ascii.h"
#include "foundation/text/line_buffer.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

/// Each whole line is followed by "|", and each piece of an overlong one by "+".
std::string cut(std::string_view stream, std::size_t pieceSize, std::string_view eol, bool anyLineEnding) {
    LineBuffer buffer(8);
    buffer.setEol(eol);
    buffer.setAnyLineEnding(anyLineEnding);
    std::string lines;
    while (!stream.empty()) {
        const std::span<char> space = buffer.writeSpace();
        buffer.commit(takeFront(stream, std::min(pieceSize, space.size())).copy(space.data(), space.size()));
        while (const auto line = buffer.nextLine())
            append(lines, {*line, "|"});
        // Only after the lines are taken does full mean an overlong line; left in place, it would
        // leave no space and the loop would never end.
        if (buffer.full())
            append(lines, {buffer.takePartialLine(), "+"});
    }
    return lines;
}

TEST(LineBuffer, LinesAreTheSameHoweverTheStreamIsCut) {
    // In the third case 1234567 and CR fill the eight bytes; the piece leaves out the CR, which
    // may belong to an end, and the LF then closes an empty rest.
    const struct {
        std::string_view stream, eol;
        bool anyLineEnding;
        std::string_view lines;
    } cases[] = {
        {"ab\r\n\r\nc\nd\r\r\nrest", "\r\n", false, "ab||c\nd\r|"},
        {"aababab", "abab", false, "a|"},
        {"1234567\r\n123456789\r\n", "\r\n", false, "1234567+|12345678+9|"},
        {"a\r\n\r\nb\n\rc\n\nd\r\re\n", "\r\n", true, "a||b|c||d||e|"},
        {"a\r\n\nb\r\n", "\r\n", true, "a||b|"},
    };
    for (const auto& [stream, eol, anyLineEnding, lines] : cases)
        for (std::size_t pieceSize = 1; pieceSize <= 8; ++pieceSize)
            EXPECT_EQ(cut(stream, pieceSize, eol, anyLineEnding), lines) << pieceSize;
}

TEST(LineBuffer, WithoutAnEolItHandsOutWhatCame) {
    EXPECT_EQ(cut("ab\r\ncd", 4, "", true), "ab\r\n|cd|");
}

TEST(LineBuffer, ANewEolAppliesToBytesThatWereSearchedBefore) {
    LineBuffer buffer(16);
    buffer.setEol("\n");
    buffer.commit(std::string_view("a;bcd").copy(buffer.writeSpace().data(), 16));
    EXPECT_FALSE(buffer.nextLine());
    // The semicolon lies among bytes already searched for LF, so the search has to start over.
    buffer.setEol(";");
    EXPECT_EQ(buffer.nextLine(), "a");
    EXPECT_EQ(buffer.take(2), "bc");
    EXPECT_EQ(buffer.unread(), "d");
}

} // namespace
} // namespace corvane::test
