// Doubles the dot at the start of a line, so that a message cannot end its own transfer (RFC 5321, 4.5.2).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// Serves one message, in blocks. A line starts at its first byte and after each LF.
class DotStuffer {
public:
    /// The block as it goes out: itself when it has no such dot, else a copy that is valid until the next call.
    std::string_view stuff(std::string_view block);

private:
    std::string stuffed_;
    bool atLineStart_ = true;
};

} // namespace corvane
