// Japanese text: hosts hold it as Shift_JIS, and mail carries it as ISO-2022-JP (RFC 1468). No conversion can fail: a
// character that the text cuts short is dropped, and bytes that are no character are copied.
#pragma once

#include "foundation/codecs/base64_codec.h"
#include "foundation/codecs/codec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

constexpr bool isShiftJisLead(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}

/// Half-width katakana, which ISO-2022-JP lacks, become full-width.
class Iso2022JpEncoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;
    void takeDoubleByte(std::string_view& input, std::string& out);
    void appendKanji(std::uint16_t jis, std::string& out);
    void leaveKanji(std::string& out);

    bool inKanji_ = false;
};

class Iso2022JpDecoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;

    bool inKanji_ = false;
};

std::string convertShiftJisToIso2022Jp(std::string_view text);
std::string convertIso2022JpToShiftJis(std::string_view text);

/// Shift_JIS text as one encoded word (RFC 2047). Broken lines hold 64 characters.
std::string encodeIso2022JpWord(std::string_view text, Base64Lines lines = Base64Lines::Unbroken);
/// A whole word, from "=?ISO-2022-JP?B?" or "=?ISO-2022-JP?Q?" to "?=", as Shift_JIS.
std::string decodeIso2022JpBWord(std::string_view word);
std::string decodeIso2022JpQWord(std::string_view word);

} // namespace corvane
