#include "foundation/auth/digest_auth.h"

#include "foundation/escapes/base64.h"
#include "foundation/text/line_ends.h"
#include "support/process.h"
#include "support/status.h"
#include "support/wait.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

namespace corvane::test {
namespace {

const Outcome unproven{-1, "Server authentication failed: invalid rspauth."};

/// The IMAP login of RFC 2831 section 4.
class DigestAuthExample : public testing::Test {
protected:
    std::string respondTo(std::string_view challenge) {
        EXPECT_OK(auth.parseChallenge(encodeBase64(challenge)));
        return decodeBase64(auth.buildSaslResponse("chris", "secret", ""));
    }

    static std::string challengeWith(const std::string& more) {
        return R"(realm="elwood.innosoft.com",nonce="OA6MG9tEQGm2hh",algorithm=md5-sess,charset=utf-8,)" + more;
    }

    const std::string response =
        R"(username="chris",realm="elwood.innosoft.com",nonce="OA6MG9tEQGm2hh",)"
        R"(cnonce="OA6MHXh6VqTrRk",nc=00000001,qop=auth,digest-uri="imap/elwood.innosoft.com",)"
        "response=d388dad90d4bbd760a152321f2143af7,charset=utf-8";
    const DigestAuth fresh{"imap/elwood.innosoft.com", "OA6MHXh6VqTrRk"};
    DigestAuth auth = fresh;
};

TEST_F(DigestAuthExample, GivesThePublishedResponseHoweverTheChallengeIsWritten) {
    for (const std::string& challenge : {
             challengeWith(R"(qop="auth")"),
             challengeWith(R"(qop="auth-int, auth,auth-conf")"),
             challengeWith(""),
             R"(cnonce=no, note="a \",realm=no",, stale,)" + challengeWith("realm=second"),
             std::string(R"(REALM = "elwood\.innosoft.com" , Nonce=OA6MG9tEQGm2hh , algorithm="MD5-Sess")"),
         }) {
        auth = fresh;
        EXPECT_EQ(respondTo(challenge), response) << challenge;
        EXPECT_OK(auth.parseChallenge(encodeBase64("rspauth=ea40f60335c427b5527b84dbabcdfffd")));
    }
    EXPECT_THAT(decodeBase64(auth.buildSaslResponse("chris", "secret", "")), testing::HasSubstr(",nc=00000002,"));
}

TEST_F(DigestAuthExample, EscapesTheUserButHashesItAsItIs) {
    ASSERT_OK(auth.parseChallenge(encodeBase64(challengeWith(""))));
    const std::string text = decodeBase64(auth.buildSaslResponse(R"(DOM\"bob")", "secret", ""));
    EXPECT_THAT(text, testing::StartsWith(R"(username="DOM\\\"bob\"",)"));
    // Worked out with Python's hashlib: gsasl does not undo quoted pairs.
    EXPECT_THAT(text, testing::HasSubstr(",response=8853f3249a77d0aa1ff0d708003db2a3,"));
}

TEST_F(DigestAuthExample, RefusesAServerThatDoesNotProveItself) {
    for (const std::string& challenge : {challengeWith(""), std::string()}) {
        for (const char* proof : {"", "rspauth=", "rspauth=ea40f60335c427b5527b84dbabcdfffe"}) {
            auth = fresh;
            respondTo(challenge);
            EXPECT_EQ(outcomeOf(auth.parseChallenge(encodeBase64(proof))), unproven) << challenge << " then " << proof;
        }
    }
}

TEST(DigestAuth, LogsInToGsaslWithAnAuthzid) {
    const TempDir folder;
    const std::string pipe = folder / "input";
    run({"mkfifo", pipe});
    Process server({"sh", "-c",
                    "exec stdbuf -oL gsasl --server --quiet --mechanism DIGEST-MD5 --password secret --service imap "
                    "--hostname example.com --realm example.com --quality-of-protection qop-auth < \"$0\"",
                    pipe});
    std::ofstream input(pipe);
    const auto outputLine = [&](int number) {
        std::string output;
        EXPECT_TRUE(eventually([&] {
            const bool ended = !server.running();
            output = server.output();
            return std::ranges::count(output, '\n') >= number || ended;
        }));
        std::string_view rest = output;
        while (--number > 0)
            takeLine(rest);
        return std::string(takeLine(rest));
    };

    // The first line names the mechanism.
    DigestAuth auth("imap/example.com");
    ASSERT_OK(auth.parseChallenge(outputLine(2)));
    input << auth.buildSaslResponse("Bob, the builder", "secret", "admin") << std::endl;
    EXPECT_OK(auth.parseChallenge(outputLine(3))) << server.output() << server.errors();
}

} // namespace
} // namespace corvane::test
