/*
 * Content lines are taken apart and put together here, along with the parameter and comma lists
 * inside them. The take functions work on a view passed by reference and remove what they return
 * from its front, so callers loop until it is empty. takeContentLine joins folded lines and splits
 * them into name, parameters and value; appendContentLine goes the other way and folds again.
 * Escapes in a value are left as they are on reading, and escapeCalendarText is a separate step
 * before writing.
 */
#include "formats/ical/content_line.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/utf8.h"

#include <algorithm>

namespace corvane {
namespace {

/// Like takeUntil(), but a separator between double quotes does not count. A quote that is never closed is ordinary.
std::string_view takeUntilUnquoted(std::string_view& text, char separator) {
    std::size_t length = 0;
    for (; length < text.size() && text[length] != separator; ++length) {
        if (text[length] != '"')
            continue;
        // Jumps to the closing quote, and the loop then steps past it. For TZID="a:b":20240101 and
        // the separator ":", the result is TZID="a:b" and 20240101 remains.
        if (const std::size_t closing = text.find('"', length + 1); closing != std::string_view::npos)
            length = closing;
    }
    return takeFront(text, length + 1).substr(0, length);
}

// A line break inside a name or a parameter would start a new content line, and neither has a
// line-break escape here as values do.
void appendWithoutLineBreaks(std::string& out, std::string_view text) {
    std::remove_copy_if(text.begin(), text.end(), std::back_inserter(out), isLineBreak);
}

/// RFC 5545 section 3.1: at most 75 bytes a line, the rest on lines that begin with a blank, and no UTF-8 character
/// cut.
void appendFolded(std::string& out, std::string_view line) {
    constexpr std::size_t maxLength = 75;
    constexpr std::size_t maxCharacterLength = 4;
    std::size_t used = 0;
    for (std::size_t start = 0; start < line.size();) {
        std::size_t length = 1;
        // Collects one character with its continuation bytes. The cap keeps a stray row of such
        // bytes from being taken as one piece longer than a line.
        while (start + length < line.size() && length < maxCharacterLength && isUtf8Continuation(line[start + length]))
            ++length;
        // With 74 bytes used, a character of 3 bytes would reach 77 and goes to the next line. The
        // blank in front counts, so used restarts at 1 and 74 bytes are left.
        if (used + length > maxLength) {
            append(out, {crlf, " "});
            used = 1;
        }
        out.append(line, start, length);
        used += length;
        start += length;
    }
}

void appendValue(std::string& out, std::string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!isLineBreak(value[i]))
            out += value[i];
        else if (!value.substr(i).starts_with(crlf))
            out += "\\n";
    }
}

} // namespace

ContentLine takeContentLine(std::string_view& text) {
    std::string unfolded(takeLine(text));
    // Exactly one blank belongs to the fold; further ones are part of the content.
    while (!text.empty() && isBlank(text.front()))
        unfolded += takeLine(text).substr(1);

    std::string_view rest = unfolded;
    // The colon has to be found first, outside quotes, and only then is the name cut off at ";",
    // which leaves the parameters in head. A line without a colon becomes a name with an empty
    // value.
    std::string_view head = takeUntilUnquoted(rest, ':');
    const std::string_view name = trim(takeUntil(head, ';'));
    return {toUpper(name), std::string(head), std::string(trim(rest))};
}

void appendContentLine(std::string& out, std::string_view name, std::string_view value, std::string_view parameters) {
    // A blank in front would join the line to the one before.
    name = trim(name);
    if (name.empty() || value.empty())
        return;
    std::string line;
    appendWithoutLineBreaks(line, name);
    if (!trim(parameters).empty()) {
        line += ';';
        appendWithoutLineBreaks(line, parameters);
    }
    line += ':';
    appendValue(line, value);
    appendFolded(out, line);
    out += crlf;
}

// Escapes already present are kept: "a,b" becomes "a\,b", and "a\,b" stays as it is. Running it
// twice therefore changes nothing more.
std::string escapeCalendarText(std::string_view text) {
    std::string escaped;
    bool afterBackslash = false;
    for (const char c : text) {
        // A backslash before a line break is doubled, or it would swallow the one that the break is written with.
        if (afterBackslash ? isLineBreak(c) : c == ',' || c == ';')
            escaped += '\\';
        escaped += c;
        // The second backslash of a pair completes an escape, so a comma after two backslashes
        // still gets its own.
        afterBackslash = c == '\\' && !afterBackslash;
    }
    return escaped;
}

// The pieces are views into list and are valid only as long as its characters are. "a, ,b" gives
// "a" and "b".
std::vector<std::string_view> splitCalendarList(std::string_view list) {
    std::vector<std::string_view> pieces;
    while (!list.empty()) {
        if (const std::string_view piece = trim(takeUntil(list, ',')); !piece.empty())
            pieces.push_back(piece);
    }
    return pieces;
}

void appendToCalendarList(std::string& list, std::string_view piece) {
    if (!list.empty() && !piece.empty())
        list += ',';
    list += piece;
}

CalendarParameter takeCalendarParameter(std::string_view& parameters) {
    std::string_view parameter = takeUntilUnquoted(parameters, ';');
    const std::string_view name = trim(takeUntil(parameter, '='));
    return {name, trim(parameter)};
}

// The first match wins, and its value keeps its quotes. An absent parameter and one without a
// value both give an empty result.
std::string_view findCalendarParameter(std::string_view parameters, std::string_view name) {
    while (!parameters.empty()) {
        if (const CalendarParameter parameter = takeCalendarParameter(parameters); equalsNoCase(parameter.name, name))
            return parameter.value;
    }
    return {};
}

std::string withoutCalendarParameter(std::string_view parameters, std::string_view name) {
    std::string kept;
    while (!parameters.empty()) {
        const std::string_view parameter = takeUntilUnquoted(parameters, ';');
        // takeUntil shortens the view that it is given, so it works on a copy, and parameter stays
        // whole for the append below.
        if (std::string_view rest = parameter; equalsNoCase(trim(takeUntil(rest, '=')), name))
            continue;
        if (!kept.empty())
            kept += ';';
        kept += parameter;
    }
    return kept;
}

std::string calendarParameter(std::string_view name, std::string_view value) {
    std::string text(value);
    std::erase(text, '"'); // A parameter has no escape for it.
    if (text.empty())
        return {};
    // Without quotes, a ";" or ":" in the value would end the parameter when the line is read
    // again. "a:b" is therefore quoted, while "Europe/Paris" stays bare.
    const std::string_view quote = text.find_first_of(";:,") != std::string::npos ? "\"" : "";
    return concat({name, "=", quote, text, quote});
}

bool isCalendarName(std::string_view text) {
    // RFC 5545 allows neither "_" nor ".", but private properties have them.
    static constexpr ByteSet nameBytes = lettersAndDigits | ByteSet("-_.");
    return !text.empty() && nameBytes.span(text) == text.size();
}

} // namespace corvane
