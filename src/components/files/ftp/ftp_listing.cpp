#include "components/files/ftp/ftp_listing.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <utility>

namespace corvane {
namespace {

constexpr ByteSet blanks(" \t");
constexpr ByteSet tokenBytes = ~ByteSet(std::string_view(" \t\0", 3));

/// Reads the columns of a line from the left.
class Columns {
public:
    explicit Columns(std::string_view line) : rest_(line) {}

    void skipBlanks() { rest_.remove_prefix(blanks.span(rest_)); }
    std::string_view token() {
        skipBlanks();
        const std::string_view taken = rest_.substr(0, tokenBytes.span(rest_));
        rest_.remove_prefix(taken.size());
        return taken;
    }
    std::string_view rest() {
        skipBlanks();
        return rest_;
    }
    /// What follows the one blank that ends a column, blanks that begin a name included.
    std::string_view restAfterBlank() {
        if (!rest_.empty() && blanks.contains(rest_.front()))
            rest_.remove_prefix(1);
        return rest_;
    }

private:
    std::string_view rest_;
};

bool isNumber(std::string_view token) {
    return !token.empty() && decimalDigits.span(token) == token.size();
}

/// The major and the minor number of a device file, which take the size's place: "1," and "3", or "1,3".
bool isDeviceNumbers(std::string_view token) {
    const std::size_t major = decimalDigits.span(token);
    return major > 0 && major < token.size() && token[major] == ',' &&
           decimalDigits.span(token.substr(major + 1)) == token.size() - major - 1;
}

/// The date of `ls --time-style=long-iso`, "2024-01-02", which the time alone follows.
bool isIsoDate(std::string_view token) {
    constexpr std::string_view shape = "dddd-dd-dd";
    if (token.size() != shape.size())
        return false;
    for (std::size_t at = 0; at < shape.size(); ++at)
        if (shape[at] == 'd' ? !decimalDigits.contains(token[at]) : token[at] != shape[at])
            return false;
    return true;
}

/// A number whose thousands are set apart by commas, as "1,234,567".
std::int64_t groupedNumber(std::string_view token) {
    std::string digits(token.substr(0, (decimalDigits | ByteSet(",")).span(token)));
    std::erase(digits, ',');
    return leadingInt64(digits);
}

std::string joined(std::initializer_list<std::string_view> tokens) {
    std::string text;
    for (const std::string_view token : tokens) {
        if (!text.empty())
            text += ' ';
        text += token;
    }
    return text;
}

/// Date, time, "<DIR>" or the size, and the name.
void readDosLine(std::string_view line, DirEntry& entry) {
    Columns columns(line);
    const std::string_view date = columns.token();
    const std::string_view time = columns.token();
    entry.time = joined({date, time});
    const std::string_view sizeOrMark = columns.token();
    entry.isDirectory = sizeOrMark.starts_with('<');
    entry.size = entry.isDirectory ? 0 : groupedNumber(sizeOrMark);
    entry.name = columns.rest();
}

/// Permissions, links, owner, group (which some servers leave out), the size or a device's numbers, the date in three
/// columns or in two (long-iso), and the name with its blanks and a link's " -> target". Like ls, servers put one
/// blank before the name, so that a name may begin with blanks.
void readUnixLine(std::string_view line, DirEntry& entry) {
    entry.isDirectory = line.starts_with('d');
    Columns columns(line);
    for (int skipped = 0; skipped < 3; ++skipped)
        static_cast<void>(columns.token());
    const std::string_view fourth = columns.token();
    const std::string_view fifth = columns.token();
    std::string_view date;
    if (isDeviceNumbers(fourth)) {
        // Without a group column; a minor number of its own has been read as the fifth.
        date = fourth.ends_with(',') ? columns.token() : fifth;
    } else if (isDeviceNumbers(fifth)) {
        if (fifth.ends_with(','))
            static_cast<void>(columns.token());
        date = columns.token();
    } else if (isNumber(fourth) && !isNumber(fifth)) {
        entry.size = leadingInt64(fourth);
        date = fifth;
    } else {
        entry.size = leadingInt64(fifth);
        date = columns.token();
    }
    if (isIsoDate(date)) {
        entry.time = joined({date, columns.token()});
    } else {
        const std::string_view day = columns.token();
        const std::string_view timeOrYear = columns.token();
        entry.time = joined({date, day, timeOrYear});
    }
    entry.name = columns.restAfterBlank();
}

/// Facts up to the blank before the name; a ";" in the name stays in it.
void readFacts(std::string_view line, DirEntry& entry) {
    std::string_view rest = line;
    while (!rest.empty() && !rest.starts_with(' ')) {
        const std::size_t end = rest.find(';');
        if (end == std::string_view::npos)
            break;
        const std::string_view fact = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const std::size_t equals = fact.find('=');
        if (equals == std::string_view::npos || equals == 0)
            continue;
        const std::string_view name = fact.substr(0, equals);
        const std::string_view value = fact.substr(equals + 1);
        if (equalsNoCase(name, "type"))
            entry.isDirectory = equalsNoCase(value, "dir");
        else if (equalsNoCase(name, "modify"))
            entry.time = value;
        else if (equalsNoCase(name, "size"))
            entry.size = leadingInt64(value);
    }
    entry.name = rest.starts_with(' ') ? rest.substr(1) : rest;
}

bool isTotalLine(std::string_view line) {
    Columns columns(line);
    return equalsNoCase(columns.token(), "total");
}

} // namespace

std::optional<DirEntry> parseListingLine(std::string_view line, ListingFormat format) {
    if (line.empty())
        return std::nullopt;
    DirEntry entry{.line = std::string(line), .name = std::string(line)};
    switch (format) {
    case ListingFormat::Names:
        break;
    case ListingFormat::Long:
        if (isTotalLine(line))
            return std::nullopt;
        if (decimalDigits.contains(line.front()))
            readDosLine(line, entry);
        else
            readUnixLine(line, entry);
        break;
    case ListingFormat::Facts:
        readFacts(line, entry);
        break;
    }
    return entry;
}

void ListingSplitter::take(std::string_view data) {
    for (std::size_t end = data.find('\n'); end != std::string_view::npos; end = data.find('\n')) {
        if (pending_.empty()) {
            deliver(data.substr(0, end));
        } else {
            pending_.append(data.substr(0, end));
            deliver(std::exchange(pending_, {}));
        }
        data.remove_prefix(end + 1);
    }
    pending_.append(data);
}

void ListingSplitter::finish() {
    if (!pending_.empty())
        deliver(std::exchange(pending_, {}));
}

void ListingSplitter::deliver(std::string_view line) {
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    handler_(line);
}

} // namespace corvane
