// Quoted-printable of streams (RFC 2045 section 6.7). Both directions read LF or CR LF as a line end and write CR LF.
#pragma once

#include "foundation/codecs/codec.h"

namespace corvane {

/// No line is longer than 76 characters. It cannot fail.
class QuotedPrintableEncoder final : public Codec {
private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;
    void makeRoom(std::size_t width, std::string& out);

    std::size_t column_ = 0;
};

/// A bad escape fails with CORVANE_ERR_QUOTED_PRINTABLE, or is kept as written.
enum class BadEscapes { Refuse, Keep };

class QuotedPrintableDecoder final : public Codec {
public:
    explicit QuotedPrintableDecoder(BadEscapes badEscapes = BadEscapes::Refuse) : badEscapes_(badEscapes) {}

private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;

    BadEscapes badEscapes_;
};

} // namespace corvane
