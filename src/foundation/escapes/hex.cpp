/*
 * Converts between bytes and pairs of hex digits. A single bad pair is reported as an empty
 * optional, but decoding a whole text puts 0xFF in its place and goes on, so the result alone does
 * not show whether the input was well formed.
 */
#include "foundation/escapes/hex.h"

namespace corvane {

std::optional<char> hexPairValue(std::string_view text) {
    if (text.size() < 2)
        return std::nullopt;
    const std::optional<unsigned> high = hexDigitValue(text[0]);
    const std::optional<unsigned> low = hexDigitValue(text[1]);
    if (!high || !low)
        return std::nullopt;
    return static_cast<char>(*high << 4 | *low);
}

void appendHex(std::string& out, char byte, LetterCase letterCase) {
    // A negative char would otherwise give hexDigit() an index outside its 16 digits.
    const auto value = static_cast<unsigned char>(byte);
    out += hexDigit(value >> 4, letterCase);
    out += hexDigit(value & 0x0F, letterCase);
}

std::string encodeHex(std::string_view bytes, LetterCase letterCase) {
    std::string text;
    text.reserve(2 * bytes.size());
    for (const char byte : bytes)
        appendHex(text, byte, letterCase);
    return text;
}

void appendHexDecoded(std::string& out, std::string_view hexText) {
    // An odd digit at the end is a bad pair too: "4a5" gives 0x4A and 0xFF.
    for (std::size_t at = 0; at < hexText.size(); at += 2)
        out += hexPairValue(hexText.substr(at)).value_or('\xFF');
}

} // namespace corvane
