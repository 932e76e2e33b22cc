/*
 * Breaks header values into lines and joins them again. fold() does it in one pass over a finished
 * text, for both free text and lists, while appendFolding() serves callers that build a value
 * piece by piece. The folding functions first remove the line breaks already in the text, so that
 * only their own remain.
 */
#include "formats/mime/headers/header_folding.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>

namespace corvane {
namespace {

enum class FoldPoints { Blanks, BlanksAndCommas };

/// Follows a text byte by byte, to tell what stands between double quotes.
struct QuoteTracker {
    void pass(char c) {
        if (c == '"' && !escaped)
            quoted = !quoted;
        // Holds for just the next byte, and only inside quotes. The second of two backslashes is
        // itself escaped and escapes nothing.
        escaped = quoted && !escaped && c == '\\';
    }

    bool quoted = false;
    bool escaped = false;
};

/// No line is left with blanks alone, which some readers take for the end of the headers.
std::string fold(std::string_view text, int foldLength, FoldPoints points) {
    std::string line = onOneLine(text);
    const std::size_t lastVisible = line.find_last_not_of(headerWhitespace);
    if (foldLength <= 0 || lastVisible == std::string::npos)
        return line;

    std::string folded;
    std::size_t lineLength = 0;
    bool lineIsBlank = true;
    QuoteTracker quotes;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        const bool isListComma = c == ',' && !quotes.quoted && points == FoldPoints::BlanksAndCommas;
        // A blank at the start of a line is no fold point, or a run of blanks could leave a line
        // of blanks alone.
        const bool isFoldPoint = isListComma || (isBlank(c) && !lineIsBlank && !quotes.escaped);
        // With a length of 5, "abc def ghi" passes its first blank at 4 and folds at the second,
        // at 8. The blank that opens the new line is not counted.
        const bool folds = ++lineLength >= static_cast<std::size_t>(foldLength) && isFoldPoint;
        // This comes after the decision, which needs the state in front of the byte. Free text
        // never gets here, so quotes mean nothing in it.
        if (points == FoldPoints::BlanksAndCommas)
            quotes.pass(c);
        lineIsBlank = lineIsBlank && isBlank(c);
        if (!folds || isListComma)
            folded += c;
        if (folds && at < lastVisible) {
            // A fold goes in front of a blank (RFC 5322 section 2.2.3), so unfolding gives the blank back.
            folded += crlf;
            // After a comma there may be no blank to reuse, so a space is added and the comma
            // stays on the old line.
            folded += isListComma ? ' ' : c;
            lineLength = 0;
            lineIsBlank = true;
        }
    }
    return folded;
}

} // namespace

std::string onOneLine(std::string_view text) {
    std::string line(text);
    // Each byte is replaced by itself, so CR LF becomes two spaces and the length stays the same.
    std::replace_if(line.begin(), line.end(), isLineBreak, ' ');
    return line;
}

std::string foldHeaderText(std::string_view text, int foldLength) {
    return fold(text, foldLength, FoldPoints::Blanks);
}

std::string foldHeaderList(std::string_view text, int foldLength) {
    return fold(text, foldLength, FoldPoints::BlanksAndCommas);
}

void appendFolding(std::string& value, std::string_view blanks, std::string_view text, std::size_t limit) {
    // The last `limit` bytes are enough to look at, since a line that fills them has no room left.
    // Without an LF among them, rfind() gives npos, and adding 1 makes that 0.
    const std::string_view tail = std::string_view(value).substr(value.size() - std::min(value.size(), limit));
    const std::size_t lineLength = tail.size() - (tail.rfind('\n') + 1);
    // Only the first line of the text has to fit. With a limit of 64, 60 bytes on the line, one
    // blank and 10 more make 71, so a new line starts.
    const bool fits = lineLength + blanks.size() + std::min(text.find('\r'), text.size()) <= limit;
    append(value, {fits || value.empty() || blanks.empty() ? "" : crlf, blanks, text});
}

std::string unfoldHeaderText(std::string_view text) {
    std::string unfolded;
    while (!text.empty()) {
        unfolded += takeLine(text);
        if (!text.empty() && !isBlank(text.front()))
            unfolded += ' ';
    }
    return unfolded;
}

} // namespace corvane
