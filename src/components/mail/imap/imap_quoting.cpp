#include "components/mail/imap/imap_quoting.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

/// atom-specials: "(", ")", "{", SP, CTL, "%", "*", DQUOTE, "\" and "]".
constexpr ByteSet atomBytes = visibleBytes.without("(){%*\"\\]");

} // namespace

std::string quotedString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string quoteImapString(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    else if (text == "\"")
        text = {};
    return quotedString(text);
}

std::string atomOrQuoted(std::string_view text) {
    if (!text.empty() && atomBytes.span(text) == text.size())
        return std::string(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text);
    return quoteImapString(text);
}

std::string parenthesized(std::string_view flags) {
    if (flags.starts_with('('))
        return std::string(flags);
    return concat({"(", flags, ")"});
}

} // namespace corvane
