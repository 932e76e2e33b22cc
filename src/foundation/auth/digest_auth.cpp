#include "foundation/auth/digest_auth.h"

#include "foundation/auth/auth_parameters.h"
#include "foundation/auth/http_digest.h"
#include "foundation/digests/digest.h"
#include "foundation/escapes/base64.h"
#include "foundation/escapes/quoting.h"
#include "foundation/text/ascii.h"
#include "platform/random.h"

namespace corvane {
namespace {

void appendDirective(std::string& out, std::string_view name, std::string_view value) {
    append(out, {out.empty() ? "" : ",", name, "="});
    appendQuoted(out, value);
}

} // namespace

DigestAuth::DigestAuth(std::string digestUri, std::string cnonce)
    : digestUri_(std::move(digestUri)), cnonce_(std::move(cnonce)) {}

std::string DigestAuth::randomCnonce() {
    constexpr std::size_t randomLength = 16;
    return encodeBase64(randomBytes(randomLength));
}

Status DigestAuth::proofFailure() {
    return fail(CORVANE_ERR_AUTHENTICATION, "Server authentication failed: invalid rspauth.");
}

Status DigestAuth::acceptProof(std::string_view dataBase64) {
    if (awaiting_ == Awaiting::Challenge)
        return proofFailure();
    return parseChallenge(dataBase64);
}

Status DigestAuth::parseChallenge(std::string_view challengeBase64) {
    const AuthParameters challenge(decodeBase64(challengeBase64));
    if (awaiting_ == Awaiting::Proof) {
        if (expectedProof_.empty() || challenge["rspauth"] != expectedProof_)
            return proofFailure();
        awaiting_ = Awaiting::Nothing;
    } else if (awaiting_ == Awaiting::Challenge && !challengeBase64.empty()) {
        realm_ = challenge["realm"];
        nonce_ = challenge["nonce"];
        qop_ = challenge["qop"].empty() ? "auth" : chooseQop(challenge["qop"]);
        sessionKey_ = equalsNoCase(challenge["algorithm"], "md5-sess");
        awaiting_ = Awaiting::Proof;
    }
    return {};
}

std::string DigestAuth::buildSaslResponse(std::string_view user, std::string_view password, std::string_view authzid) {
    std::string a1 = concat({user, ":", realm_, ":", password});
    if (sessionKey_)
        a1 = concat({Md5::of(a1), ":", nonce_, ":", cnonce_, authzid.empty() ? "" : ":", authzid});
    ++nonceCount_;
    expectedProof_ = computeResponse(a1, "");
    // Even after an empty challenge, or a server could get round the proof by sending one.
    awaiting_ = Awaiting::Proof;

    std::string text;
    appendDirective(text, "username", user);
    appendDirective(text, "realm", realm_);
    appendDirective(text, "nonce", nonce_);
    appendDirective(text, "cnonce", cnonce_);
    append(text, {",nc=", formatNonceCount(nonceCount_)});
    if (!qop_.empty())
        append(text, {",qop=", qop_});
    if (!digestUri_.empty())
        appendDirective(text, "digest-uri", digestUri_);
    append(text, {",response=", computeResponse(a1, "AUTHENTICATE"), ",charset=utf-8"});
    if (!authzid.empty())
        appendDirective(text, "authzid", authzid);
    return encodeBase64(text);
}

std::string DigestAuth::computeResponse(std::string_view a1, std::string_view method) const {
    std::string a2 = concat({method, ":", digestUri_});
    if (qop_ == "auth-int")
        a2 += ":00000000000000000000000000000000";
    // A response that names no qop is read as "auth" (RFC 2831 section 2.1.2).
    const std::string_view qop = qop_.empty() ? std::string_view("auth") : qop_;
    return computeDigestResponse(a1, {.nonce = nonce_, .cnonce = cnonce_, .nonceCount = nonceCount_, .qop = qop}, a2);
}

} // namespace corvane
