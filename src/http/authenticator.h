// Turns credentials and the last challenge into the value of an Authorization or Proxy-Authorization header.
#pragma once

#include "foundation/auth/ntlm_auth.h"
#include "foundation/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// A host can store any other byte too, which acts like None.
enum class AuthScheme : std::uint8_t {
    Basic = 0,
    Digest = 1,
    Supplied = 2,
    None = 3,
    Ntlm = 4,
    Negotiate = 5,
    OAuth = 6,
};

/// The request that a Digest answer is tied to.
struct DigestSubject {
    std::string method;
    std::string uri;
    /// Needed only when wantsBodyHash() says so.
    std::string bodyHash;
};

class Authenticator {
public:
    /// A proxy is spoken to in fewer schemes: Basic, Supplied and Ntlm.
    enum class Peer { Server, Proxy };

    explicit Authenticator(Peer peer) : peer_(peer) {}

    AuthScheme scheme() const { return scheme_; }
    /// A change empties the value, and the credentials too unless they are a proxy's and may still be needed.
    void setScheme(AuthScheme scheme);
    /// Whether the first request only asks for a challenge, so that a refusal is tried once more.
    bool needsChallenge() const;
    /// Whether it is the connection that logs in, which must then stay open from one request to the next.
    bool bindsToConnection() const;
    /// Whether the value is the host's own text, which nothing here rebuilds.
    bool isSupplied() const;

    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    Status setUser(std::string_view user);
    Status setPassword(std::string_view password);
    /// Sets both and starts afresh.
    Status setCredentials(std::string_view user, std::string_view password);

    /// The header's value; empty when none is to be sent.
    const std::string& value() const { return value_; }
    /// For a server this also makes the scheme Supplied, unless it is OAuth.
    void supplyValue(std::string_view value);

    /// Forgets the challenge, and makes the value that of a first request.
    Status restart();
    /// Takes the value of one WWW-Authenticate or Proxy-Authenticate header. Those of other schemes are ignored.
    void takeChallenge(std::string_view header);
    bool wantsBodyHash() const { return digest_ && digest_->qop == "auth-int"; }
    /// Makes the value the answer to the challenge.
    Status answer(DigestSubject subject);

    /// Empties all but the scheme.
    void clear();

private:
    struct DigestChallenge {
        std::string realm;
        std::string nonce;
        std::string opaque;
        std::string algorithm;
        std::string qop;
        std::string cnonce;
        std::uint32_t nonceCount = 0;
    };

    void takeDigestChallenge(std::string_view parameters);
    Status credentialsChanged();
    Status rebuild();
    Status buildDigest();
    Status buildToken();

    Peer peer_;
    AuthScheme scheme_ = AuthScheme::Basic;
    std::string user_;
    std::string password_;
    std::string value_;

    std::optional<DigestChallenge> digest_;
    DigestSubject subject_;
    NtlmAuth ntlm_;
    std::string ntlmChallenge_;
};

} // namespace corvane
