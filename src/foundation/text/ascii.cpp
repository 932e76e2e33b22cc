#include "foundation/text/ascii.h"

#include <algorithm>

namespace corvane {
namespace {

bool sameLetter(char left, char right) {
    return toLower(left) == toLower(right);
}

} // namespace

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return isAscii(c); });
}

std::string toLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = toLower(c);
    return lower;
}

std::string toUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = toUpper(c);
    return upper;
}

bool equalsNoCase(std::string_view left, std::string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), sameLetter);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return equalsNoCase(text.substr(0, prefix.size()), prefix);
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && equalsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t findNoCase(std::string_view text, std::string_view pattern) {
    const auto found = std::search(text.begin(), text.end(), pattern.begin(), pattern.end(), sameLetter);
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view trim(std::string_view text, std::string_view bytes) {
    text.remove_prefix(std::min(text.find_first_not_of(bytes), text.size()));
    return text.substr(0, text.find_last_not_of(bytes) + 1);
}

std::string_view takeUntil(std::string_view& text, char separator) {
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

std::string_view takeListItem(std::string_view& list) {
    std::string_view item;
    while (item.empty() && !list.empty())
        item = trim(takeUntil(list, ','));
    return item;
}

std::string concat(std::initializer_list<std::string_view> texts) {
    std::size_t size = 0;
    for (const std::string_view text : texts)
        size += text.size();
    std::string joined;
    joined.reserve(size);
    append(joined, texts);
    return joined;
}

void append(std::string& out, std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts)
        out += text;
}

} // namespace corvane
