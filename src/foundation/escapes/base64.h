// Base64 (RFC 4648) of texts that are in memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// Appends the bytes as one padded run.
void appendBase64(std::string& out, std::string_view bytes);
/// Appends lines of `lineLength` characters (64 unless it is a positive multiple of 4) with CR LF between them.
void appendBase64Lines(std::string& out, std::string_view bytes, std::size_t lineLength);
std::string encodeBase64(std::string_view bytes);

/// About how many bytes so many characters hold.
constexpr std::size_t base64Capacity(std::size_t characters) {
    return characters * 3 / 4;
}

/// The six bits that a character of the alphabet stands for.
std::optional<unsigned> base64Value(char c);

/// Joins values of six bits into bytes.
class SextetJoiner {
public:
    void add(unsigned sextet, std::string& out);
    /// Adds the values of base64 characters, skipping all others.
    void addBase64(std::string_view text, std::string& out);

    /// Whether one value of a group has come, which is less than a byte.
    bool holdsLoneSextet() const { return bitCount_ == 6; }

private:
    unsigned bits_ = 0;
    int bitCount_ = 0;
};

/// Decodes up to the first "=", skipping characters outside the alphabet.
std::string decodeBase64(std::string_view text);

} // namespace corvane
