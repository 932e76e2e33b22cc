// The historical algorithm of POSIX's uuencode: a "begin" line, lines of 45 bytes, an empty one and an "end" line.
#pragma once

#include "foundation/codecs/file_codec/line_codec.h"

#include <functional>
#include <optional>

namespace corvane {

/// What the "begin" line says.
struct UuHeader {
    /// Octal digits.
    std::string_view mode;
    std::string_view name;
};

class UuEncoder final : public Codec {
public:
    static constexpr std::size_t bytesPerLine = 45;
    /// With the length character and CR LF.
    static constexpr std::size_t lineLength = 63;

    explicit UuEncoder(const UuHeader& header);

    /// Whether a line of the output that starts with this character holds data.
    static bool startsDataLine(char c);

private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;

    std::string beginLine_;
};

/// Strict checking skips the lines that cannot be data, such as those between the parts of a split file.
enum class UuChecking { Strict, Lenient };

class UuDecoder final : public LineCodec {
public:
    /// Hears of the "begin" line before there is any output.
    using HeaderHandler = std::function<Status(const UuHeader&)>;

    UuDecoder(UuChecking checking, HeaderHandler onHeader) : checking_(checking), onHeader_(std::move(onHeader)) {}

private:
    enum class State { BeforeBegin, InData, BeforeEnd, Ended };

    Status convertLine(const Line& line, std::string& out) override;
    Status checkEnd() const override;
    bool isData(std::string_view line) const;
    void decodeData(std::string_view line, std::string& out);

    UuChecking checking_;
    HeaderHandler onHeader_;
    State state_ = State::BeforeBegin;
    std::optional<std::size_t> firstCount_;
    bool sawShortLine_ = false;
};

} // namespace corvane
