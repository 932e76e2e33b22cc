// Converting text between character sets, named as IANA names them or numbered as the CodePage setting does.
#pragma once

#include <iconv.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view utf8Charset = "UTF-8";
inline constexpr std::string_view latin1Charset = "ISO-8859-1";

/// The character set of a CodePage number. Empty for 0, -1 and unknown numbers, which ask for no conversion.
std::string_view charsetOfCodePage(int codePage);

/// Converts a text that arrives in pieces, which may be cut inside a character.
class CharsetConverter {
public:
    /// Nothing when either name is unknown. The names may come from a peer.
    static std::optional<CharsetConverter> open(std::string_view from, std::string_view to);

    /// Appends the converted piece. False at bytes that the source set does not have or the target set cannot
    /// express; what stood before them has been appended, and the rest of the piece is dropped.
    [[nodiscard]] bool convert(std::string_view piece, std::string& out);
    /// Ends the text, so that another can begin. False when it stopped inside a character.
    [[nodiscard]] bool finish(std::string& out);

private:
    struct Closer {
        void operator()(iconv_t descriptor) const { iconv_close(descriptor); }
    };

    explicit CharsetConverter(iconv_t descriptor) : descriptor_(descriptor) {}

    /// Gives 0, or the errno value at which iconv stopped.
    int run(char** input, std::size_t* inputLeft, std::string& out);

    std::unique_ptr<void, Closer> descriptor_;
    std::string unconverted_;
};

/// The whole text in another character set. Nothing when a name is unknown or the text cannot be converted.
std::optional<std::string> convertCharset(std::string_view text, std::string_view from, std::string_view to);

} // namespace corvane
