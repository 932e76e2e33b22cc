/*
 * Gives any bytes to an NTLM login as the server's challenge: the answer either fails or is
 * exactly 124 bytes long.
 */
#include "foundation/auth/ntlm_auth.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    NtlmAuth ntlm;
    ntlm.start("D\\u", "secret");
    ntlm.buildNegotiate();
    const Result<std::string> answer = ntlm.buildAuthenticate(input, "12345678");
    constexpr std::size_t answerLength = 72 + 2 + 2 + 24 + 24;
    fuzz::require(answer.failed() || answer->size() == answerLength, "a challenge cannot change the answer's length");
}
