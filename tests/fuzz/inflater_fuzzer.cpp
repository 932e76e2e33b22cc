// A compressed stream that is sound inflates to the same bytes however it is cut.
#include "foundation/codecs/zlib_codec.h"
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"

using namespace corvane;

namespace {

std::optional<std::string> inflated(std::string_view input, ZlibFormat format, std::size_t pieceSize) {
    Inflater inflater(format);
    std::string out;
    while (!input.empty()) {
        std::string_view piece = takeFront(input, pieceSize);
        Result<std::string_view> block = inflater.nextBlock(piece);
        for (; block.ok() && !block->empty(); block = inflater.nextBlock(piece))
            out += *block;
        if (block.failed())
            return std::nullopt;
        fuzz::require(piece.empty() || inflater.ended(), "an empty block means that the input is used up");
    }
    return inflater.ended() ? std::optional(out) : std::nullopt;
}

} // namespace

CORVANE_FUZZ(input) {
    for (const ZlibFormat format : {ZlibFormat::Gzip, ZlibFormat::ZlibOrRaw})
        if (const std::optional<std::string> inPieces = inflated(input, format, 1))
            fuzz::require(inPieces == inflated(input, format, input.size()), "pieces do not show");
}
