/*
 * Adds and removes double quotes and the backslashes inside them. takeQuoted() reverses
 * appendQuoted() and moves the caller's view past the closing quote, ready for what follows.
 */
#include "foundation/escapes/quoting.h"

#include <algorithm>

namespace corvane {

void appendBackslashEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    appendBackslashEscaped(out, text);
    out += '"';
}

std::string takeQuoted(std::string_view& text) {
    std::string content;
    // Skips the opening quote without checking it.
    std::size_t at = 1;
    for (; at < text.size() && text[at] != '"'; ++at) {
        // A backslash that ends the text has nothing to escape and is kept.
        if (text[at] == '\\' && at + 1 < text.size())
            ++at;
        content += text[at];
    }
    // An unclosed string leaves `at` at the size, and removing one more would be undefined.
    text.remove_prefix(std::min(at + 1, text.size()));
    return content;
}

std::string_view withoutQuotes(std::string_view text) {
    // The size check keeps a lone quote from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

} // namespace corvane
