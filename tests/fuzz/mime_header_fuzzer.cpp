// Any bytes as a header value: reading survives them, and what is written stays one header.
#include "formats/mime/headers/address_list.h"
#include "formats/mime/headers/header_decoding.h"
#include "formats/mime/headers/header_encoding.h"
#include "formats/mime/headers/header_folding.h"
#include "formats/mime/headers/header_parameters.h"
#include "formats/mime/headers/indexed_headers.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "fuzz/fuzz.h"

using namespace corvane;

namespace {

void requireOneHeader(std::string_view value) {
    for (std::size_t fold = value.find_first_of(crlf); fold != std::string_view::npos;
         fold = value.find_first_of(crlf)) {
        value.remove_prefix(fold);
        fuzz::require(takeFront(value, crlf.size()) == crlf && !value.empty() && isBlank(value.front()),
                      "a line break is a fold");
    }
}

void editAsBlock(std::string_view text) {
    std::string block(text);
    const int count = headerCount(block);
    fuzz::require(setHeaderValue(block, count, "new").failed(), "there is no field behind the last");
    fuzz::require(count == 0 || setHeaderValue(block, count - 1, text).ok(), "the last field can be set");
    fuzz::require(headerCount(block) <= count, "a value adds no field");
}

} // namespace

CORVANE_FUZZ(input) {
    constexpr int utf8Page = 4;
    constexpr std::string_view kanji = "\x93\xFA";
    const int foldLength = static_cast<int>(fuzz::takeByte(input));
    unfoldAndDecode(input, utf8Page);
    decodeEncodedWords(input);
    rewriteExtendedParameters(input, utf8Page);
    editAsBlock(input);

    for (const HeaderCharset charset : {HeaderCharset{}, {.name = "UTF-8"}, {.mode = CharsetMode::Japanese}}) {
        AddressList list;
        list.setRecipients(input, RecipientType::To, charset.mode);
        requireOneHeader(
            encodeAddressHeader(list.formatRecipients(RecipientType::To, charset.mode), foldLength, charset));
        requireOneHeader(encodeAddressHeader(input, foldLength, charset));
        requireOneHeader(encodeHeaderValue(input, foldLength, charset));
        requireOneHeader(encodeHeaderParameter("name", input, charset));
    }
    if (!contains(input, "=?")) {
        const std::string decoded = decodeWords(unfoldHeaderText(encodeHeaderValue(input, 0, {.name = "UTF-8"})));
        fuzz::require(decoded == onOneLine(input), "decoding gives the text back");
    }
    if (!contains(input, "=?") && !needsEncodedWords(input)) {
        const std::string text = concat({kanji, input, kanji});
        const std::string encoded = encodeHeaderValue(text, foldLength, {.mode = CharsetMode::Japanese});
        fuzz::require(decodeEncodedWords(unfoldHeaderText(encoded)) == onOneLine(text), "also in the Japanese mode");
    }
}
