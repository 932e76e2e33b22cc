// UTF-7 (RFC 2152) and its modified form for IMAP mailbox names (RFC 3501 section 5.1.3). A text that cannot be
// converted fails with CORVANE_ERR_UNCONVERTIBLE.
#pragma once

#include "foundation/codecs/codec.h"
#include "foundation/escapes/base64.h"
#include "platform/charset.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

enum class Utf7Form { Plain, Modified };

/// Closes every run with "-". A text that holds a NUL is refused.
class Utf7Encoder final : public Codec {
public:
    Utf7Encoder(Utf7Form form, std::string_view charset);

private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;
    void addToRun(std::string_view unit, std::string& out);
    void writePending(std::string& out);
    void closeRun(std::string& out);

    Utf7Form form_;
    std::optional<CharsetConverter> toUtf16_;
    bool inRun_ = false;
    /// The bytes of the run that are not written yet.
    std::string pending_;
};

class Utf7Decoder final : public Codec {
public:
    Utf7Decoder(Utf7Form form, std::string_view charset);

private:
    struct Run {
        SextetJoiner joiner;
        std::string bytes;
        bool isEmpty = true;
    };

    Status convert(std::string_view& input, bool isLast, std::string& out) override;
    Status take(char c, std::string& units);
    Status closeRun(std::string& units);

    Utf7Form form_;
    std::optional<CharsetConverter> fromUtf16_;
    std::optional<Run> run_;
};

/// These take and give text in the character set of a CodePage number. Where that names none, the encoder reads valid
/// UTF-8 as such and all else as ISO-8859-1. The decoder gives ISO-8859-1 if the encoder would read that back as the
/// same text, and else UTF-8.
Result<std::string> encodeUtf7(std::string_view text, Utf7Form form, int codePage);
Result<std::string> decodeUtf7(std::string_view text, Utf7Form form, int codePage);

} // namespace corvane
