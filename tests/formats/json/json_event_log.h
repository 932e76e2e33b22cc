// Writes the events of a JSON document down as one text: <name> and </name> for elements, (text) for values and
// _text_ for whitespace.
#pragma once

#include "formats/json/json_document.h"

namespace corvane::test {

struct JsonEventLog final : JsonHandler {
    void onStartElement(std::string_view name) override { append(text, {"<", name, ">"}); }
    void onCharacters(std::string_view value) override { append(text, {"(", value, ")"}); }
    void onEndElement(std::string_view name) override { append(text, {"</", name, ">"}); }
    void onIgnorableWhitespace(std::string_view blanks) override { append(text, {"_", blanks, "_"}); }

    std::string text;
};

inline Status parseInPieces(JsonDocument& document, std::string_view text, std::size_t pieceSize) {
    document.reset();
    while (!text.empty())
        CORVANE_TRY(document.feed(takeFront(text, pieceSize)));
    return document.finish();
}

} // namespace corvane::test
