/*
 * Gives access to the fields of a header block by position, counted from 0. Nothing is kept
 * between calls, so each one parses the block again from its start. Changes build a new block and
 * assign it at the end, because the parsed fields are views into the old one.
 */
#include "formats/mime/headers/indexed_headers.h"

#include "formats/mime/headers/header_fields.h"
#include "formats/mime/headers/header_folding.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

// An index that is negative or too high gives an empty field, so the getters return empty texts.
HeaderField fieldAt(std::string_view block, int index) {
    for (int at = 0; const std::optional<HeaderField> field = parseHeaderField(block); ++at)
        if (at == index)
            return *field;
    return {};
}

// Brings a field into one form: "A:1;x=2" with a bare LF is written as "A: 1; x=2" with CR LF.
// Folds inside the value stay.
void appendField(std::string& out, const HeaderField& field) {
    append(out, {field.name, ": ", field.fullValue(), crlf});
}

Status replaceInField(std::string& block, int index, std::string_view HeaderField::*member, std::string_view text) {
    // The field will point into this string, so it must live until the field is written. Being on
    // one line, the new text cannot start another header.
    const std::string line = onOneLine(text);
    std::string rewritten;
    std::string_view rest = block;
    for (int at = 0; std::optional<HeaderField> field = parseHeaderField(rest); ++at) {
        if (at == index) {
            (*field).*member = line;
            appendField(rewritten, *field);
            // Fields behind the changed one are copied as they were, while those before it have
            // been rewritten. On a wrong index the block is not touched.
            block = concat({rewritten, rest});
            return {};
        }
        appendField(rewritten, *field);
    }
    return fail(CORVANE_ERR_INVALID_INDEX, "Invalid message header index.");
}

} // namespace

int headerCount(std::string_view block) {
    int count = 0;
    while (parseHeaderField(block))
        ++count;
    return count;
}

std::string_view headerName(std::string_view block, int index) {
    return fieldAt(block, index).name;
}

std::string headerValue(std::string_view block, int index) {
    return fieldAt(block, index).fullValue();
}

Status setHeaderName(std::string& block, int index, std::string_view name) {
    return replaceInField(block, index, &HeaderField::name, name);
}

Status setHeaderValue(std::string& block, int index, std::string_view value) {
    return replaceInField(block, index, &HeaderField::value, value);
}

void setHeaderCount(std::string& block, int count) {
    std::string rewritten;
    std::string_view rest = block;
    // A smaller count drops the last fields, and 0 or less empties the block.
    for (int at = 0; at < count; ++at) {
        if (const std::optional<HeaderField> field = parseHeaderField(rest))
            appendField(rewritten, *field);
        else
            rewritten += ":\r\n";
    }
    block = std::move(rewritten);
}

} // namespace corvane
