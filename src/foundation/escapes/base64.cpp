/*
 * Turns bytes into base64 text and back. All encoding ends in appendBase64(), which writes four
 * characters for each group of three bytes; the other encoders only cut its input into lines or
 * give it a new string. Decoding goes through a SextetJoiner, whose fields carry leftover bits
 * from one call to the next, so a text may come in pieces split at any character.
 */
#include "foundation/escapes/base64.h"

#include "foundation/text/line_ends.h"

#include <array>
#include <cstdint>

namespace corvane {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t defaultLineLength = 64;

// The alphabet turned round at compile time, with -1 for each byte outside it: 'B' gives 1, '='
// gives -1.
constexpr auto values = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t value = 0; value < alphabet.size(); ++value)
        table[static_cast<unsigned char>(alphabet[value])] = static_cast<std::int8_t>(value);
    return table;
}();

char* writeGroup(char* out, char first, char second, char third) {
    // Without the casts, a byte from 0x80 up would be sign-extended where char is signed and
    // overwrite its neighbours' bits.
    const std::uint32_t bits = static_cast<unsigned char>(first) << 16 | static_cast<unsigned char>(second) << 8 |
                               static_cast<unsigned char>(third);
    out[0] = alphabet[bits >> 18];
    out[1] = alphabet[bits >> 12 & 0x3F];
    out[2] = alphabet[bits >> 6 & 0x3F];
    out[3] = alphabet[bits & 0x3F];
    return out + 4;
}

} // namespace

void appendBase64(std::string& out, std::string_view bytes) {
    const std::size_t start = out.size();
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    char* next = out.data() + start;
    for (; bytes.size() >= 3; bytes.remove_prefix(3))
        next = writeGroup(next, bytes[0], bytes[1], bytes[2]);
    if (bytes.empty())
        return;

    // Missing bytes count as zero; "=" then replaces the characters that hold no bits of the
    // input.
    writeGroup(next, bytes[0], bytes.size() == 2 ? bytes[1] : '\0', '\0');
    next[3] = '=';
    if (bytes.size() == 1)
        next[2] = '=';
}

void appendBase64Lines(std::string& out, std::string_view bytes, std::size_t lineLength) {
    if (lineLength == 0 || lineLength % 4 != 0)
        lineLength = defaultLineLength;
    // Full lines hold whole groups (64 characters take 48 bytes), so padding can appear only in
    // the last one.
    const std::size_t bytesPerLine = lineLength / 4 * 3;
    for (std::size_t at = 0; at < bytes.size(); at += bytesPerLine) {
        if (at != 0)
            out += crlf;
        appendBase64(out, bytes.substr(at, bytesPerLine));
    }
}

std::string encodeBase64(std::string_view bytes) {
    std::string text;
    appendBase64(text, bytes);
    return text;
}

std::optional<unsigned> base64Value(char c) {
    const std::int8_t value = values[static_cast<unsigned char>(c)];
    return value < 0 ? std::nullopt : std::optional<unsigned>(value);
}

void SextetJoiner::add(unsigned sextet, std::string& out) {
    // Only the low bitCount_ bits still matter; older ones remain above them until the shift drops
    // them. Sextets 19 and 22 make 12 bits: the upper 8 give 77, "M", and 4 wait.
    bits_ = bits_ << 6 | sextet;
    bitCount_ += 6;
    if (bitCount_ >= 8) {
        bitCount_ -= 8;
        out += static_cast<char>(bits_ >> bitCount_);
    }
}

void SextetJoiner::addBase64(std::string_view text, std::string& out) {
    for (const char c : text)
        if (const std::optional<unsigned> value = base64Value(c))
            add(*value, out);
}

std::string decodeBase64(std::string_view text) {
    const std::size_t padding = text.find('=');
    std::string bytes;
    SextetJoiner joiner;
    joiner.addBase64(text.substr(0, padding), bytes);
    // A lone character before the padding still counts as the start of a byte.
    if (padding != std::string_view::npos && joiner.holdsLoneSextet())
        joiner.add(0, bytes);
    return bytes;
}

} // namespace corvane
