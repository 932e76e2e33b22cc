// Classifying, comparing and cutting protocol text. Only ASCII counts: no locale is consulted, and bytes from 0x80 up
// are ordinary.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane {

constexpr bool isAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

/// A space or a TAB.
constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

constexpr char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char toUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// A set of byte values, built at compile time and tested with one load.
class ByteSet {
public:
    constexpr ByteSet() = default;
    constexpr explicit ByteSet(std::string_view members) {
        for (const char c : members)
            members_[static_cast<unsigned char>(c)] = true;
    }

    static constexpr ByteSet range(unsigned char first, unsigned char last) {
        ByteSet set;
        for (unsigned value = first; value <= last; ++value)
            set.members_[value] = true;
        return set;
    }

    constexpr ByteSet operator|(ByteSet other) const {
        for (std::size_t value = 0; value < members_.size(); ++value)
            other.members_[value] = other.members_[value] || members_[value];
        return other;
    }

    constexpr ByteSet operator~() const {
        ByteSet set;
        for (std::size_t value = 0; value < members_.size(); ++value)
            set.members_[value] = !members_[value];
        return set;
    }

    constexpr ByteSet without(std::string_view members) const { return ~(~*this | ByteSet(members)); }

    constexpr bool contains(char c) const { return members_[static_cast<unsigned char>(c)]; }

    /// How many bytes at the start of the text are members.
    constexpr std::size_t span(std::string_view text) const {
        std::size_t length = 0;
        while (length < text.size() && contains(text[length]))
            ++length;
        return length;
    }

private:
    std::array<bool, 256> members_{};
};

inline constexpr ByteSet asciiBytes = ByteSet::range(0, 0x7F);
inline constexpr ByteSet asciiLetters = ByteSet::range('a', 'z') | ByteSet::range('A', 'Z');
inline constexpr ByteSet decimalDigits = ByteSet::range('0', '9');
inline constexpr ByteSet lettersAndDigits = asciiLetters | decimalDigits;
/// ASCII without the blank and the control bytes.
inline constexpr ByteSet visibleBytes = ByteSet::range('!', '~');

bool isAscii(std::string_view text);
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);

bool equalsNoCase(std::string_view left, std::string_view right);
bool startsWithNoCase(std::string_view text, std::string_view prefix);
bool endsWithNoCase(std::string_view text, std::string_view suffix);
/// The first position of `pattern` in a text that is not empty, or npos.
std::size_t findNoCase(std::string_view text, std::string_view pattern);

inline bool contains(std::string_view text, std::string_view pattern) {
    return text.find(pattern) != std::string_view::npos;
}

inline bool containsNoCase(std::string_view text, std::string_view pattern) {
    return findNoCase(text, pattern) != std::string_view::npos;
}

/// The text without the blanks and control bytes at its ends.
std::string_view trim(std::string_view text);
/// The text without the given bytes at its ends.
std::string_view trim(std::string_view text, std::string_view bytes);

/// Takes `count` bytes off the front of the text, or all that it has.
constexpr std::string_view takeFront(std::string_view& text, std::size_t count) {
    const std::string_view taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

/// Takes the prefix off the text, if it has it.
constexpr bool skipPrefix(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

/// Takes what stands before the first `separator` off the text, with the separator; all of it when there is none.
std::string_view takeUntil(std::string_view& text, char separator);
/// Takes the next element of a comma-separated list off the text, without the blanks around it, and skips empty ones
/// (RFC 9110 section 5.6.1). Empty when the list has no more.
std::string_view takeListItem(std::string_view& list);

/// Joins texts with one allocation.
std::string concat(std::initializer_list<std::string_view> texts);
void append(std::string& out, std::initializer_list<std::string_view> texts);

} // namespace corvane
