// A connection's input gives the same pieces however it was cut into reads, and none is longer than allowed.
#include "fuzz/fuzz.h"

#include "foundation/text/ascii.h"
#include "transport/stream/input_buffer.h"

#include <vector>

namespace {

using namespace corvane;

struct Cutting {
    unsigned mode;
    std::size_t maxLineLength;
};

/// A line that begins with "{" announces as many raw bytes as it is long, and one that begins with "}" as many that
/// are dropped.
std::vector<std::string> linesOf(std::string_view bytes, Cutting cutting, std::size_t readSize) {
    constexpr std::string_view lineEnds[] = {"\r\n", "\n", "aab"};
    InputBuffer input;
    input.setMaxLineLength(cutting.maxLineLength);
    if (cutting.mode < std::size(lineEnds))
        input.setEol(lineEnds[cutting.mode]);
    else
        input.splitAnyLineEnding(true);

    std::vector<std::string> lines(1);
    while (!bytes.empty()) {
        input.store(takeFront(bytes, readSize));
        while (const std::optional<InputPiece> piece = input.next()) {
            fuzz::require(piece->data.size() <= cutting.maxLineLength, "no piece is too long");
            lines.back() += piece->data;
            if (!piece->endOfLine)
                continue;
            if (lines.back().starts_with('{') || lines.back().starts_with('}'))
                input.expectRaw(lines.back().size());
            if (lines.back().starts_with('}'))
                input.dropRaw();
            lines.emplace_back();
        }
    }
    lines.back() += input.takeRest();
    return lines;
}

} // namespace

CORVANE_FUZZ(input) {
    const Cutting cutting{fuzz::takeByte(input) % 4, fuzz::takeByte(input) % 16 + 1};
    const std::size_t readSize = fuzz::takeByte(input) % 7 + 1;
    fuzz::require(linesOf(input, cutting, readSize) == linesOf(input, cutting, 4096), "the reads do not show");
}
