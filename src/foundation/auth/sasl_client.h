// The client's side of one SASL login (RFC 4422): the server's challenges go in and the answers come out, each in
// base64. The framing of the exchange is the protocol's business; so is the service name in DIGEST-MD5's URI.
#pragma once

#include "foundation/auth/digest_auth.h"
#include "foundation/auth/ntlm_auth.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

enum class SaslMechanism { Login, CramMd5, Ntlm, Plain, DigestMd5 };

struct SaslCredentials {
    std::string_view user;
    std::string_view password;
    std::string_view authorizationIdentity;
    /// For DIGEST-MD5: the service, "/" and the host.
    std::string digestUri;
};

class SaslClient {
public:
    SaslClient(SaslMechanism mechanism, const SaslCredentials& credentials);

    /// The name that follows AUTH: "CRAM-MD5".
    std::string_view name() const;

    /// The answer to the next challenge. For NTLM, the first call gives the negotiate message whatever the challenge.
    /// DIGEST-MD5 takes the server's proof as its second challenge, and fails unless it is right.
    Result<std::string> respond(std::string_view challengeBase64);
    /// Whether the mechanism still has an answer to give.
    bool expectsChallenge() const;
    /// Judges the server's report of success, with the data that came with it (base64, empty for none). DIGEST-MD5
    /// succeeds only once the server has proved that it knows the password, in a challenge before or in this data;
    /// a success without that proof fails as a wrong proof does. The other mechanisms have nothing to check.
    Status acceptSuccess(std::string_view dataBase64);

private:
    SaslMechanism mechanism_;
    std::string_view user_;
    std::string_view password_;
    std::string_view authorizationIdentity_;
    std::optional<DigestAuth> digest_;
    NtlmAuth ntlm_;
    int step_ = 0;
};

} // namespace corvane
