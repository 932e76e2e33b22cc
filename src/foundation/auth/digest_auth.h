// The client's side of one login by SASL DIGEST-MD5 (RFC 2831). Messages come and go in base64.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class DigestAuth {
public:
    /// The digest URI is the service, "/" and the host: "imap/mail.example.com".
    explicit DigestAuth(std::string digestUri, std::string cnonce = randomCnonce());

    /// Takes the server's messages in turn. An empty one before the challenge is passed over; the one after the
    /// response fails unless it proves that the server knows the password.
    Status parseChallenge(std::string_view challengeBase64);

    /// The server's proof that came with its report of success. Fails unless the response has gone out and the
    /// proof is right.
    Status acceptProof(std::string_view dataBase64);

    std::string buildSaslResponse(std::string_view user, std::string_view password, std::string_view authzid);

private:
    enum class Awaiting { Challenge, Proof, Nothing };

    static std::string randomCnonce();
    static Status proofFailure();
    std::string computeResponse(std::string_view a1, std::string_view method) const;

    std::string digestUri_;
    std::string cnonce_;
    Awaiting awaiting_ = Awaiting::Challenge;
    std::string realm_;
    std::string nonce_;
    std::string qop_;
    bool sessionKey_ = false;
    std::uint32_t nonceCount_ = 0;
    std::string expectedProof_;
};

} // namespace corvane
