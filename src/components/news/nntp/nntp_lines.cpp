#include "components/news/nntp/nntp_lines.h"

#include "foundation/text/numbers.h"

#include <limits>

namespace corvane {
namespace {

/// The text up to the next delimiter, which is taken off with it.
std::string_view takeField(std::string_view& text, char delimiter) {
    const std::size_t end = text.find(delimiter);
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return field;
}

/// The same for words between runs of blanks.
std::string_view takeWord(std::string_view& text) {
    while (text.starts_with(' '))
        text.remove_prefix(1);
    return takeField(text, ' ');
}

} // namespace

int narrowArticleNumber(std::int64_t number) {
    return number >= 0 && number <= std::numeric_limits<std::int32_t>::max() ? static_cast<int>(number) : -1;
}

GroupLine parseGroupLine(std::string_view line) {
    GroupLine group;
    group.name = takeWord(line);
    group.last = leadingInt64(takeWord(line));
    group.first = leadingInt64(takeWord(line));
    const std::string_view flag = takeWord(line);
    group.canPost = flag.starts_with('y') || flag.starts_with('Y');
    return group;
}

OverviewLine parseOverviewLine(std::string_view line) {
    OverviewLine overview;
    overview.number = leadingInt64(takeField(line, '\t'));
    overview.subject = takeField(line, '\t');
    overview.from = takeField(line, '\t');
    overview.date = takeField(line, '\t');
    overview.messageId = takeField(line, '\t');
    overview.references = takeField(line, '\t');
    overview.size = leadingInt64(takeField(line, '\t'));
    overview.lines = leadingInt64(takeField(line, '\t'));
    overview.otherHeaders = line;
    return overview;
}

SearchLine parseSearchLine(std::string_view line) {
    SearchLine match;
    match.number = leadingInt64(takeField(line, ' '));
    match.text = line;
    return match;
}

GroupStatus parseGroupStatus(std::string_view reply) {
    takeWord(reply);
    GroupStatus status;
    status.count = leadingInt64(takeWord(reply));
    status.first = leadingInt64(takeWord(reply));
    status.last = leadingInt64(takeWord(reply));
    return status;
}

} // namespace corvane
