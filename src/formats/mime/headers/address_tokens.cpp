/*
 * Cuts an address list into tokens from the front, so a caller gets through the list by repeating
 * takeAddressToken() while text is left. What opens with a delimiter goes to takeEnclosed(), and
 * the rest comes off one character at a time. Both ways step by the character length of the mode,
 * not by bytes.
 */
#include "formats/mime/headers/address_tokens.h"

#include "formats/mime/headers/local_text.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

/// Takes off the text what its first byte opens. What is never closed runs to the end.
AddressToken takeEnclosed(std::string_view& text, AddressToken::Kind kind, char closer, CharsetMode mode) {
    const std::string_view start = text;
    text.remove_prefix(1);
    std::size_t depth = 1;
    bool quoted = false;
    while (depth > 0 && !text.empty()) {
        // An escaped pair comes back with its backslash in front, so in "(a\)b)" the first ")"
        // does not close the comment.
        const char c = takeQuotedCharacter(text, mode).front();
        if (c == closer && !quoted)
            --depth;
        else if (c == '(' && kind == AddressToken::Kind::Comment)
            ++depth;
        else if (c == '"' && kind == AddressToken::Kind::Bracketed)
            quoted = !quoted;
    }
    const std::string_view whole = start.substr(0, start.size() - text.size());
    // A closed "(ab)" and an unclosed "(ab" both give "ab", since the last byte is cut off only
    // when the depth came down to 0.
    return {kind, whole, whole.substr(1, whole.size() - (depth == 0 ? 2 : 1))};
}

} // namespace

AddressToken takeAddressToken(std::string_view& text, CharsetMode mode) {
    if (text.front() == '"')
        return takeEnclosed(text, AddressToken::Kind::Quoted, '"', mode);
    if (text.front() == '(')
        return takeEnclosed(text, AddressToken::Kind::Comment, ')', mode);
    if (text.front() == '<')
        return takeEnclosed(text, AddressToken::Kind::Bracketed, '>', mode);
    if (text.starts_with("@["))
        return takeEnclosed(text, AddressToken::Kind::DomainLiteral, ']', mode);
    const std::string_view character = takeFront(text, characterLength(text, mode));
    return {AddressToken::Kind::Character, character, character};
}

std::string_view takeQuotedCharacter(std::string_view& text, CharsetMode mode) {
    const bool isPair = text.size() > 1 && text.front() == '\\';
    return takeFront(text, isPair ? 1 + characterLength(text.substr(1), mode) : characterLength(text, mode));
}

} // namespace corvane
