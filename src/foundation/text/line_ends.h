// Line ends inside texts that are in memory.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view crlf = "\r\n";

constexpr bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

/// Whether the text holds a CR or an LF, and so cannot stand inside a command or a header line.
bool hasLineBreak(std::string_view text);

/// Takes the first line off the text and gives it without its end, which is LF or CR LF.
std::string_view takeLine(std::string_view& text);

/// Takes an LF or a CR LF off the front of the text, if one stands there.
constexpr bool takeLineEnd(std::string_view& text) {
    const std::size_t length = text.starts_with('\n') ? 1 : text.starts_with(crlf) ? crlf.size() : 0;
    text.remove_prefix(length);
    return length != 0;
}

/// Makes the text end with exactly one CR LF, in place of any number of them or a lone LF.
void terminateWithCrlf(std::string& text);

} // namespace corvane
