#include "foundation/dates/date_format.h"

#include "foundation/text/numbers.h"

namespace corvane {
namespace {

std::string padded(int number, std::size_t width) {
    return number < 0 ? std::to_string(number) : formatNumber(static_cast<std::uint64_t>(number), width);
}

std::string formatRun(std::string_view run, const DateTime& date) {
    if (run == "yyy" || run == "yyyy")
        return padded(date.year, 4);
    if (run == "MMM")
        return date.month >= 1 && date.month <= 12 ? std::string(monthNames[date.month - 1]) : padded(date.month, 1);
    if (run.size() > 2)
        return std::string(run);

    switch (run.front()) {
    case 'y':
        return padded(date.year % 100, 2);
    case 'M':
        return padded(date.month, run.size());
    case 'd':
        return padded(date.day, run.size());
    case 'h':
        return padded(date.hour % 12 == 0 ? 12 : date.hour % 12, run.size());
    case 'H':
        return padded(date.hour, run.size());
    case 'm':
        return padded(date.minute, run.size());
    case 's':
        return padded(date.second, run.size());
    case 't':
        return date.hour < 12 ? "AM" : "PM";
    default:
        return std::string(run);
    }
}

} // namespace

std::string formatDate(std::string_view pattern, const DateTime& date) {
    std::string text;
    while (!pattern.empty()) {
        const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
        text += formatRun(run, date);
        pattern.remove_prefix(run.size());
    }
    return text;
}

std::optional<DateTime> parseCompactDate(std::string_view text) {
    if (text.size() < std::string_view("YYYYMMDDhhmmss").size())
        return std::nullopt;
    const auto field = [text](std::size_t offset, std::size_t length) {
        return leadingInt(text.substr(offset, length));
    };
    return DateTime{field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2)};
}

} // namespace corvane
