#include "foundation/text/line_ends.h"

#include "foundation/text/ascii.h"

#include <algorithm>

namespace corvane {

bool hasLineBreak(std::string_view text) {
    return std::any_of(text.begin(), text.end(), isLineBreak);
}

std::string_view takeLine(std::string_view& text) {
    std::string_view line = takeUntil(text, '\n');
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

void terminateWithCrlf(std::string& text) {
    while (text.ends_with(crlf))
        text.resize(text.size() - crlf.size());
    if (text.ends_with('\n'))
        text.pop_back();
    text += crlf;
}

} // namespace corvane
