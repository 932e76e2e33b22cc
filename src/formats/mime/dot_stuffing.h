// A message body in the form in which SMTP and NNTP carry it (RFC 5321 section 4.5.2).
#pragma once

#include "foundation/text/charset_mode.h"

#include <string>
#include <string_view>

namespace corvane {

enum class Stuffing {
    /// Doubles each "." that starts a line.
    EveryLeadingDot,
    /// For a text that should be stuffed already: doubles only a line that is just ".", which would end the data.
    LoneDotOnly
};

/// Makes every line end CR LF, lone CRs and LFs too, and then doubles dots, in a text that comes in pieces.
class DotStuffer {
public:
    void append(std::string& out, std::string_view piece, Stuffing stuffing);
    /// Nothing has been appended since the last line end, if any.
    bool atLineStart() const { return position_ == Position::LineStart || position_ == Position::AfterCr; }

private:
    enum class Position { LineStart, AfterCr, AfterSingleDot, InLine };

    void appendText(std::string& out, std::string_view text, Stuffing stuffing);
    void appendLineBreak(std::string& out, char lineBreak);

    Position position_ = Position::LineStart;
};

/// A whole text, with every leading dot doubled. Its line ends stay as they are for the host to read back, so it still
/// has to pass a DotStuffer on its way out.
std::string dotStuffText(std::string_view text);

/// The same for a host's message text, which in the Japanese mode becomes ISO-2022-JP first.
std::string encodeMessageText(std::string_view text, CharsetMode mode);

} // namespace corvane
