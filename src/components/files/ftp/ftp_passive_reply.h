// Where a server in passive mode waits for the data connection: the six numbers of a PASV reply (RFC 959 section 4.1.2)
// and the fields of an EPSV reply (RFC 2428 section 3).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct PasvReply {
    std::array<int, 4> address;
    int port;
    std::string host() const;
};

/// The reply line with its code. Six numbers of 0 to 255, and a port above 0, or nothing.
std::optional<PasvReply> parsePasvReply(std::string_view line);

struct EpsvReply {
    /// Empty unless the reply names the protocol and an address.
    std::string host;
    int port;
};

/// The reply line with its code. A port of 1 to 65535 between "(|" fields "|)", or nothing.
std::optional<EpsvReply> parseEpsvReply(std::string_view line);

} // namespace corvane
