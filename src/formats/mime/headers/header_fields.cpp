/*
 * Splits a block of header lines into fields and reads the parts of their values.
 * parseHeaderField() moves the block's view past the field it returns, so repeated calls walk
 * through all of them. The fields point into the block, which has to outlive them.
 */
#include "formats/mime/headers/header_fields.h"

#include "formats/mime/headers/header_folding.h"
#include "foundation/escapes/quoting.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

constexpr ByteSet blanksAndControls = ByteSet::range(0, ' ');
constexpr ByteSet separators = blanksAndControls | ByteSet(";");

/// The length of the first field's lines, their ends included.
std::size_t fieldLength(std::string_view block) {
    // A line that starts with a tab, a space or LF belongs to the field before it, so an empty
    // line does not start a field.
    static constexpr ByteSet continuesField = ByteSet::range(0, '\r') | ByteSet(" ");
    // In "A: 1\n b\nC: 2\n" the LF at 4 is followed by a space and the one at 7 by "C", which
    // gives 8. The block must not be empty, or the size less 1 would wrap around.
    for (std::size_t end = block.find('\n'); end < block.size() - 1; end = block.find('\n', end + 1))
        if (!continuesField.contains(block[end + 1]))
            return end + 1;
    return block.size();
}

std::string_view takeName(std::string_view& field) {
    // A field that starts like this has no name, and all its text is left for the value and the
    // parameters.
    if (isBlankOrControl(field.front()))
        return {};
    const std::string_view name = takeFront(field, field.find_first_of(":\r\n"));
    skipPrefix(field, ":");
    return name;
}

} // namespace

std::string HeaderField::fullValue() const {
    return params.empty() ? std::string(value) : concat({value, "; ", params});
}

std::optional<HeaderField> parseHeaderField(std::string_view& block) {
    if (block.empty())
        return std::nullopt;
    std::string_view text = takeFront(block, fieldLength(block));

    HeaderField field;
    field.name = takeName(text);
    field.value = trim(takeUntil(text, ';'), headerWhitespace);
    field.params = trim(text.substr(separators.span(text)), headerWhitespace);
    return field;
}

std::string unquoteHeaderToken(std::string_view text) {
    static constexpr ByteSet tokenBytes = ~separators;
    if (text.starts_with('"'))
        return unfoldHeaderText(takeQuoted(text));
    std::string token(takeFront(text, tokenBytes.span(text)));
    // Joins "ab", a fold and "cd" to "abcd". Any other separator ends the token.
    while (takeLineEnd(text)) {
        text.remove_prefix(headerBlanks.span(text));
        token += takeFront(text, tokenBytes.span(text));
    }
    return token;
}

std::string stripHeaderComments(std::string_view text) {
    std::string stripped;
    while (!text.empty()) {
        stripped += takeUntil(text, '(');
        // The blanks on both sides of a comment stay, so "a (b) c" keeps two spaces in the middle.
        takeUntil(text, ')');
    }
    return std::string(trim(stripped, " "));
}

} // namespace corvane
