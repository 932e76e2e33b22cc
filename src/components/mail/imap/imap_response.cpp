#include "components/mail/imap/imap_response.h"

#include "components/mail/imap/imap_quoting.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

constexpr std::size_t maxDepth = 100;
/// The digits of a count below 2^63.
constexpr std::size_t maxCountDigits = 18;

bool endsAtom(char c) {
    return c == ' ' || c == '(' || c == ')' || c == '"';
}

/// Reads the lines and literals of one response left to right, with a stack of open lists in place of recursion.
class Reader {
public:
    Reader(const std::vector<std::string>& lines, const std::vector<std::string>& literals)
        : lines_(lines), literals_(literals) {}

    std::vector<ImapValue> read() {
        std::vector<ImapValue> top;
        std::vector<std::vector<ImapValue>*> open{&top};
        for (std::size_t line = 0; line < lines_.size(); ++line) {
            std::string_view text = lines_[line];
            if (line < literals_.size())
                text = text.substr(0, text.rfind('{'));
            readLine(text, open);
            if (line < literals_.size())
                open.back()->push_back({ImapValue::Kind::String, literals_[line], {}});
        }
        return top;
    }

private:
    void readLine(std::string_view text, std::vector<std::vector<ImapValue>*>& open) {
        std::size_t at = 0;
        while (at < text.size()) {
            const char c = text[at];
            if (c == ' ') {
                ++at;
            } else if (c == '(' && open.size() <= maxDepth) {
                open.back()->push_back({ImapValue::Kind::List, {}, {}});
                open.push_back(&open.back()->back().items);
                ++at;
            } else if (c == '(') {
                at = readDeepList(text, at, *open.back());
            } else if (c == ')') {
                if (open.size() > 1)
                    open.pop_back();
                ++at;
            } else if (c == '"') {
                at = readQuoted(text, at + 1, *open.back());
            } else {
                at = readAtom(text, at, *open.back());
            }
        }
    }

    /// A list beyond the depth limit, kept as one atom up to its closing parenthesis or the end of the line.
    static std::size_t readDeepList(std::string_view text, std::size_t at, std::vector<ImapValue>& into) {
        const std::size_t start = at;
        std::size_t depth = 0;
        bool quoted = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (quoted) {
                if (c == '\\')
                    ++at;
                else if (c == '"')
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                ++at;
                break;
            }
        }
        into.push_back({ImapValue::Kind::Atom, std::string(text.substr(start, at - start)), {}});
        return at;
    }

    static std::size_t readQuoted(std::string_view text, std::size_t at, std::vector<ImapValue>& into) {
        std::string value;
        for (; at < text.size() && text[at] != '"'; ++at) {
            if (text[at] == '\\' && at + 1 < text.size())
                ++at;
            value += text[at];
        }
        into.push_back({ImapValue::Kind::String, std::move(value), {}});
        return at + 1;
    }

    /// A section such as BODY[HEADER.FIELDS (A B)] belongs to the atom, blanks and parentheses included.
    static std::size_t readAtom(std::string_view text, std::size_t at, std::vector<ImapValue>& into) {
        const std::size_t start = at;
        while (at < text.size() && !endsAtom(text[at])) {
            if (text[at] == '[') {
                const std::size_t close = text.find(']', at);
                at = close == std::string_view::npos ? text.size() : close + 1;
            } else {
                ++at;
            }
        }
        into.push_back({ImapValue::Kind::Atom, std::string(text.substr(start, at - start)), {}});
        return at;
    }

    const std::vector<std::string>& lines_;
    const std::vector<std::string>& literals_;
};

} // namespace

bool ImapValue::isNil() const {
    return kind == Kind::Atom && equalsNoCase(text, "NIL");
}

std::string_view ImapValue::string() const {
    return isList() || isNil() ? std::string_view() : std::string_view(text);
}

const ImapValue* ImapValue::item(std::size_t index) const {
    return isList() && index < items.size() ? &items[index] : nullptr;
}

std::string_view ImapValue::stringAt(std::size_t index) const {
    const ImapValue* value = item(index);
    return value ? value->string() : std::string_view();
}

std::string ImapValue::rendered() const {
    if (kind == Kind::Atom)
        return text;
    if (kind == Kind::String)
        return quotedString(text);
    std::string list = "(";
    for (const ImapValue& value : items) {
        if (list.size() > 1)
            list += ' ';
        list += value.rendered();
    }
    return list + ")";
}

Result<std::optional<std::uint64_t>> announcedLiteral(std::string_view line) {
    if (!line.ends_with('}'))
        return std::optional<std::uint64_t>();
    const std::size_t open = line.rfind('{');
    if (open == std::string_view::npos)
        return std::optional<std::uint64_t>();
    const std::string_view digits = line.substr(open + 1, line.size() - open - 2);
    if (digits.empty() || decimalDigits.span(digits) != digits.size())
        return std::optional<std::uint64_t>();
    if (digits.size() > maxCountDigits)
        return fail(CORVANE_ERR_IMAP_PROTOCOL, concat({"Literal too long: ", line}));
    std::uint64_t count = 0;
    for (const char digit : digits)
        count = count * 10 + static_cast<std::uint64_t>(digit - '0');
    return std::optional<std::uint64_t>(count);
}

std::vector<ImapValue> ImapResponse::parse() const {
    return Reader(lines_, literals_).read();
}

std::optional<UntaggedResponse> readUntagged(const ImapResponse& response) {
    if (!response.firstLine().starts_with("* "))
        return std::nullopt;
    std::vector<ImapValue> values = response.parse();
    UntaggedResponse untagged;
    std::size_t next = 1;
    if (next < values.size() && !values[next].isList() && !values[next].text.empty() &&
        decimalDigits.span(values[next].text) == values[next].text.size() && values[next].text.size() <= 10) {
        const std::uint64_t number = std::stoull(values[next].text);
        if (number <= UINT32_MAX)
            untagged.number = static_cast<std::uint32_t>(number);
        ++next;
    }
    if (next < values.size() && !values[next].isList())
        untagged.keyword = toUpper(values[next++].text);
    // The values stay where they were read: a long answer, such as a search that finds many messages, would
    // otherwise take a second block as large, on fresh pages, for each response.
    values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(next));
    untagged.values = std::move(values);
    return untagged;
}

} // namespace corvane
