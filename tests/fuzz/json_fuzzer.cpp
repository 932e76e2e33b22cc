// The input is a byte for the switches and the piece size, a path up to the first LF, and a document.
#include "formats/json/json_event_log.h"
#include "fuzz/fuzz.h"

using namespace corvane;

namespace {

/// All that a host could see of the document.
std::string observe(std::string_view text, std::size_t pieceSize, bool unescape, std::string_view path) {
    test::JsonEventLog log;
    JsonDocument document(log);
    document.setUnescape(unescape);
    const Status parsed = test::parseInPieces(document, text, pieceSize);
    const Status selected = document.select(path);
    return concat({log.text, parsed.text(), selected.text(), document.path(), document.selected().text(),
                   document.subtreeText()});
}

} // namespace

CORVANE_FUZZ(input) {
    const unsigned mode = fuzz::takeByte(input);
    const bool unescape = mode % 2 != 0;
    const std::size_t pieceSize = mode / 2 % 8 + 1;
    const std::string_view path = takeUntil(input, '\n');
    fuzz::require(observe(input, input.size(), unescape, path) == observe(input, pieceSize, unescape, path),
                  "the result does not depend on the pieces");
}
