#include "http/authenticator.h"

#include "foundation/auth/auth_parameters.h"
#include "foundation/auth/http_digest.h"
#include "foundation/auth/password_responses.h"
#include "foundation/escapes/hex.h"
#include "foundation/escapes/quoting.h"
#include "foundation/text/ascii.h"
#include "platform/random.h"

namespace corvane {
namespace {

constexpr std::size_t cnonceBytes = 4;

std::string_view tokenSchemeName(AuthScheme scheme) {
    return scheme == AuthScheme::Ntlm ? "NTLM" : "Negotiate";
}

void appendParameter(std::string& out, std::string_view name, std::string_view value) {
    append(out, {", ", name, "="});
    appendQuoted(out, value);
}

} // namespace

void Authenticator::setScheme(AuthScheme scheme) {
    ntlmChallenge_.clear();
    if (std::exchange(scheme_, scheme) == scheme)
        return;
    value_.clear();
    if (peer_ == Peer::Server || scheme == AuthScheme::None)
        clear();
}

bool Authenticator::needsChallenge() const {
    return scheme_ == AuthScheme::Ntlm || scheme_ == AuthScheme::Negotiate ||
           (scheme_ == AuthScheme::Digest && peer_ == Peer::Server);
}

bool Authenticator::bindsToConnection() const {
    return scheme_ == AuthScheme::Ntlm || (scheme_ == AuthScheme::Negotiate && peer_ == Peer::Server);
}

bool Authenticator::isSupplied() const {
    return scheme_ == AuthScheme::Supplied || (scheme_ == AuthScheme::OAuth && peer_ == Peer::Server);
}

Status Authenticator::setUser(std::string_view user) {
    user_ = user;
    return credentialsChanged();
}

Status Authenticator::setPassword(std::string_view password) {
    password_ = password;
    return credentialsChanged();
}

Status Authenticator::setCredentials(std::string_view user, std::string_view password) {
    user_ = user;
    password_ = password;
    return restart();
}

Status Authenticator::credentialsChanged() {
    ntlmChallenge_.clear();
    return peer_ == Peer::Server && bindsToConnection() ? Status() : rebuild();
}

void Authenticator::supplyValue(std::string_view value) {
    value_ = value;
    if (peer_ == Peer::Server && !isSupplied())
        scheme_ = AuthScheme::Supplied;
}

Status Authenticator::restart() {
    digest_.reset();
    ntlmChallenge_.clear();
    return rebuild();
}

void Authenticator::takeChallenge(std::string_view header) {
    const std::string_view name = takeUntil(header, ' ');
    if (bindsToConnection() && equalsNoCase(name, tokenSchemeName(scheme_)))
        ntlmChallenge_ = header;
    else if (scheme_ == AuthScheme::Digest && equalsNoCase(name, "Digest"))
        takeDigestChallenge(header);
}

void Authenticator::takeDigestChallenge(std::string_view parameters) {
    const AuthParameters offer(parameters);
    const std::string_view algorithm = offer["algorithm"].empty() ? "md5" : offer["algorithm"];
    if (!isKnownDigestAlgorithm(algorithm))
        return;
    const std::string_view knownQop = chooseQop(offer["qop"]);
    digest_ = DigestChallenge{.realm = std::string(offer["realm"]),
                              .nonce = std::string(offer["nonce"]),
                              .opaque = std::string(offer["opaque"]),
                              .algorithm = std::string(algorithm),
                              .qop = std::string(knownQop.empty() ? offer["qop"] : knownQop)};
    if (!digest_->qop.empty())
        digest_->cnonce = encodeHex(randomBytes(cnonceBytes));
}

Status Authenticator::answer(DigestSubject subject) {
    subject_ = std::move(subject);
    return rebuild();
}

void Authenticator::clear() {
    for (std::string* text : {&user_, &password_, &value_, &ntlmChallenge_})
        text->clear();
    digest_.reset();
}

Status Authenticator::rebuild() {
    if (isSupplied())
        return {};
    value_.clear();
    if (bindsToConnection())
        return buildToken();
    if (scheme_ == AuthScheme::Digest && peer_ == Peer::Server)
        return buildDigest();
    if (scheme_ == AuthScheme::Basic && !(user_.empty() && password_.empty()))
        value_ = "Basic " + buildBasicCredentials(user_, password_);
    return {};
}

/// RFC 2617 section 3.2.2.
Status Authenticator::buildDigest() {
    if (!digest_ || digest_->nonce.empty() || user_.empty())
        return {};
    DigestChallenge& challenge = *digest_;
    if (chooseQop(challenge.qop) != challenge.qop)
        return fail(CORVANE_ERR_HTTP_PROTOCOL, "Digest authentication error: unknown qop value.");

    const Result<std::string> response = computeHttpDigestResponse({
        .user = user_,
        .password = password_,
        .realm = challenge.realm,
        .algorithm = challenge.algorithm,
        .nonces = {challenge.nonce, challenge.cnonce, ++challenge.nonceCount, challenge.qop},
        .method = subject_.method,
        .uri = subject_.uri,
        .bodyHash = subject_.bodyHash,
    });
    CORVANE_TRY(response);

    std::string value = "Digest username=";
    appendQuoted(value, user_);
    appendParameter(value, "realm", challenge.realm);
    appendParameter(value, "nonce", challenge.nonce);
    appendParameter(value, "uri", subject_.uri);
    appendParameter(value, "algorithm", challenge.algorithm);
    if (!challenge.qop.empty()) {
        appendParameter(value, "qop", challenge.qop);
        append(value, {", nc=", formatNonceCount(challenge.nonceCount)});
        appendParameter(value, "cnonce", challenge.cnonce);
    }
    appendParameter(value, "response", *response);
    if (!challenge.opaque.empty())
        appendParameter(value, "opaque", challenge.opaque);
    value_ = std::move(value);
    return {};
}

Status Authenticator::buildToken() {
    if (ntlmChallenge_.empty())
        ntlm_.start(user_, password_);
    const Result<std::string> token = ntlm_.buildToken(ntlmChallenge_);
    CORVANE_TRY(token);
    value_ = concat({tokenSchemeName(scheme_), " ", *token});
    return {};
}

} // namespace corvane
