/*
 * Answers an arbitrary challenge and checks that the response repeats its realm and nonce and
 * gains no directive from them.
 */
#include "foundation/auth/auth_parameters.h"
#include "foundation/auth/digest_auth.h"
#include "foundation/escapes/base64.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    DigestAuth auth("imap/host", "cnonce");
    fuzz::require(auth.parseChallenge(encodeBase64(input)).ok(), "any challenge is taken");

    const AuthParameters challenge(input);
    const AuthParameters response(decodeBase64(auth.buildSaslResponse("user", "secret", "")));
    fuzz::require(response["realm"] == challenge["realm"] && response["nonce"] == challenge["nonce"],
                  "the server's values go back unchanged");
    fuzz::require(response["digest-uri"] == "imap/host" && response["authzid"].empty(), "they add no directive");
    // Once a response is built, the next input has to be the server's proof, so the same challenge
    // now fails.
    fuzz::require(auth.parseChallenge(encodeBase64(input)).failed(), "the challenge is no proof");
}
