// What a handshake's check makes of the peer's certificate: the parameters of the two authentication events.
#pragma once

#include <string>

namespace corvane {

struct PeerVerdict {
    std::string certificate;
    std::string subject;
    std::string issuer;
    /// "OK", or what is wrong.
    std::string status;
    bool accept = false;
};

} // namespace corvane
