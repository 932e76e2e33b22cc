#include "foundation/auth/sasl_client.h"

#include "foundation/auth/password_responses.h"
#include "foundation/escapes/base64.h"

namespace corvane {

SaslClient::SaslClient(SaslMechanism mechanism, const SaslCredentials& credentials)
    : mechanism_(mechanism), user_(credentials.user), password_(credentials.password),
      authorizationIdentity_(credentials.authorizationIdentity) {
    if (mechanism == SaslMechanism::DigestMd5)
        digest_.emplace(credentials.digestUri);
    if (mechanism == SaslMechanism::Ntlm)
        ntlm_.start(user_, password_);
}

std::string_view SaslClient::name() const {
    switch (mechanism_) {
    case SaslMechanism::Login:
        return "LOGIN";
    case SaslMechanism::CramMd5:
        return "CRAM-MD5";
    case SaslMechanism::Ntlm:
        return "NTLM";
    case SaslMechanism::Plain:
        return "PLAIN";
    case SaslMechanism::DigestMd5:
        return "DIGEST-MD5";
    }
    return {};
}

bool SaslClient::expectsChallenge() const {
    const bool twoSteps = mechanism_ == SaslMechanism::Login || mechanism_ == SaslMechanism::Ntlm ||
                          mechanism_ == SaslMechanism::DigestMd5;
    return step_ < (twoSteps ? 2 : 1);
}

Status SaslClient::acceptSuccess(std::string_view dataBase64) {
    if (mechanism_ != SaslMechanism::DigestMd5 || !expectsChallenge())
        return {};
    step_ = 2;
    return digest_->acceptProof(dataBase64);
}

Result<std::string> SaslClient::respond(std::string_view challengeBase64) {
    const int step = step_++;
    switch (mechanism_) {
    case SaslMechanism::Login:
        return encodeBase64(step == 0 ? user_ : password_);
    case SaslMechanism::CramMd5:
        return buildCramMd5Response(challengeBase64, user_, password_);
    case SaslMechanism::Ntlm:
        return ntlm_.buildToken(step == 0 ? std::string_view() : challengeBase64);
    case SaslMechanism::Plain:
        return buildPlainResponse(user_, password_, authorizationIdentity_);
    case SaslMechanism::DigestMd5:
        CORVANE_TRY(digest_->parseChallenge(challengeBase64));
        // After the proof the server only waits for an empty answer (RFC 2831 section 2.1.3).
        if (step == 0)
            return digest_->buildSaslResponse(user_, password_, authorizationIdentity_);
        return std::string();
    }
    return std::string();
}

} // namespace corvane
