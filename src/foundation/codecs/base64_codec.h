// Base64 of streams (RFC 2045 section 6.8). Neither direction can fail.
#pragma once

#include "foundation/codecs/codec.h"
#include "foundation/escapes/base64.h"

namespace corvane {

enum class Base64Lines { Broken, Unbroken };

/// Writes lines of 72 characters, with CR LF between them and none after the last.
class Base64Encoder final : public Codec {
public:
    static constexpr std::size_t lineLength = 72;

    explicit Base64Encoder(Base64Lines lines = Base64Lines::Broken) : lines_(lines) {}

private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;

    Base64Lines lines_;
    bool started_ = false;
};

/// Skips what is outside the alphabet. Padding ends its group, and decoding goes on behind it.
class Base64Decoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;

    SextetJoiner joiner_;
};

} // namespace corvane
