// The client's side of NTLM (MS-NLMP). It answers with the NTLM2 session response, or with the version 1 response where
// the server declines that. There is no version 2 response, so a server that demands one refuses the login.
//
// The schemes "Negotiate" and "Kerberos" send these same messages, unwrapped.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class NtlmAuth {
public:
    /// Begins a login. A user of the form DOMAIN\name is split at the first backslash.
    void start(std::string_view user, std::string_view password);

    /// The next message in base64: the negotiate message when the challenge is empty, else the answer to it.
    Result<std::string> buildToken(std::string_view challengeBase64 = {});

    /// The raw messages behind buildToken(). The nonce has 8 bytes.
    std::string buildNegotiate();
    Result<std::string> buildAuthenticate(std::string_view challenge, std::string_view clientNonce) const;

private:
    std::string domain_;
    std::string user_;
    std::string password_;
    /// What the negotiate message offered; 0 before it.
    std::uint32_t offeredFlags_ = 0;
};

} // namespace corvane
