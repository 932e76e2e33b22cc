// The stream forms of the simple text encodings. None of these can fail.
#pragma once

#include "foundation/codecs/codec.h"

#include <optional>

namespace corvane {

/// Writes `lineEnd`, which may be empty, for every LF and CR LF.
class LineEndReplacer final : public Codec {
public:
    explicit LineEndReplacer(std::string_view lineEnd) : lineEnd_(lineEnd) {}

private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;

    std::string lineEnd_;
};

class UrlEncoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;
};

class UrlDecoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;
};

class HexEncoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;
};

/// Pairs the digits of each line, and skips all else.
class HexDecoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;

    std::optional<unsigned> highDigit_;
};

/// XML's escapes, with control bytes left as they are.
class EntityEncoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;
};

/// Reads the names of entities without regard to case.
class EntityDecoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;
};

} // namespace corvane
