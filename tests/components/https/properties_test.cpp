#include "support/hosts/http.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

TEST(HttpsProperties, ANewObjectHasItsDefaultsAndNoError) {
    HttpsHost https;
    EXPECT_EQ(https.lastError(), success);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_URL_SCHEME), "https");
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_URL_PORT), 443);
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_PROXY_PORT), 80);
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_TIMEOUT), 60);
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_IDLE), 1);
    EXPECT_EQ(https.bytes(CORVANE_HTTPS_PROP_SSL_CERT_STORE), "MY");
}

TEST(HttpsProperties, SettingsAnswerTheirDefaultAndThenTheirChange) {
    const char* const cases[][4] = {
        {"HTTPVersion", "1.1", "1.0", "1.0"},
        {"MaxTransferredData", "0", "0x10", "16"},
        {"TransferredDataLimit", "0", "7", "7"},
        {"KeepAlive", "False", "yes", "True"},
        {"Authorization", "", "Own x", "Own x"},
        {"AcceptEncoding", "gzip, deflate", "gzip", "gzip"},
        {"AllowHTTPCompression", "0", "true", "1"},
        {"ProxyAuthScheme", "0", "4", "4"},
        {"ProxyServer", "", "p", "p"},
        {"ProxyPort", "80", "81", "81"},
        {"ProxyUser", "", "u", "u"},
        {"ProxyPassword", "", "p", "p"},
        {"ProxyAuthorization", "", "a", "a"},
        {"IfModifiedSince", "", "d", "d"},
        {"EncodeURL", "False", "1", "True"},
        {"EncodeQueryString", "True", "0", "False"},
        {"EncodeRedirectLocation", "False", "1", "True"},
        {"SingleLineMode", "1", "false", "0"},
        {"LocalFile", "", "f", "f"},
        {"GetOn302Redirect", "0", "true", "1"},
        {"AbsoluteURI", "False", "1", "True"},
        {"DebugTrace", "False", "1", "True"},
        {"DontClearCookiesOnUrlChange", "False", "1", "True"},
        {"UsePlatformHTTPClient", "False", "1", "True"},
        {"FollowRedirects", "0", "258", "2"},
        {"HttpCookies", "", "a=1", "a=1"},
        {"MaxRedirectAttempts", "20", "3", "3"},
        {"UseChunkedEncoding", "False", "1", "True"},
        {"ChunkSize", "16384", "1", "1"},
        {"PostDataAfterNegotiate", "True", "no", "False"},
        {"AllowIdenticalRedirectURL", "False", "1", "True"},
        {"UseWinInet", "False", "1", "True"},
        {"UseWinInetCookies", "True", "0", "False"},
        {"InBufferSize", "262144", "4096", "4096"},
        {"MaxLineLength", "4000", "100", "100"},
    };
    for (const auto& [name, first, given, then] : cases) {
        HttpsHost https;
        EXPECT_EQ(https.config(name), first) << name;
        https.config(std::string(name) + "=" + given);
        EXPECT_EQ(https.config(name), then) << name;
    }
    for (const char* queryOnly : {"TransferredData=1", "SentHeaders=1", "BytesTransferred=1"})
        EXPECT_EQ(HttpsHost().tryConfig(queryOnly), noSuchSetting);
}

TEST(HttpsProperties, TheUrlSetsItsPartsAndTheCredentials) {
    HttpsHost https;
    https.set(CORVANE_HTTPS_PROP_URL, "http://Aladdin:open sesame@Srv:81/a b?x");
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_URL_SERVER), "Srv");
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_URL_PORT), 81);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_URL_PATH), "/a b?x");
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_AUTHORIZATION), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(https.trySet(CORVANE_HTTPS_PROP_URL, "http://h:65536/").code, 152);

    https.set(CORVANE_HTTPS_PROP_URL, "");
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_USER), "");
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_URL_PORT), 443);
    EXPECT_EQ(https.get(""), (Outcome{152, "No server specified in URL"}));
    EXPECT_EQ(https.get("ftp://h/"), (Outcome{153, "Specified URLScheme (ftp) is invalid."}));
}

TEST(HttpsProperties, SettersHaveTheirSideEffects) {
    HttpsHost https;
    https.set(CORVANE_HTTPS_PROP_USER, "ann");
    https.set(CORVANE_HTTPS_PROP_AUTH_SCHEME, CORVANE_AUTH_BASIC);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_USER), "ann");
    https.set(CORVANE_HTTPS_PROP_AUTH_SCHEME, CORVANE_AUTH_NTLM);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_USER), "");
    EXPECT_EQ(https.config("KeepAlive"), "True");
    https.set(CORVANE_HTTPS_PROP_AUTHORIZATION, "Own x");
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_AUTH_SCHEME), CORVANE_AUTH_SUPPLIED);

    https.set(CORVANE_HTTPS_PROP_PROXY_SSL, CORVANE_PROXY_SSL_TUNNEL);
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_FIREWALL_TYPE), 1);
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_FIREWALL_PORT), 80);
    https.set(CORVANE_HTTPS_PROP_PROXY_SERVER, "localhost");
    https.set(CORVANE_HTTPS_PROP_PROXY_AUTH_SCHEME, CORVANE_AUTH_DIGEST);
    EXPECT_EQ(https.get("http://h/"), (Outcome{153, "Unknown proxy authentication scheme."}));
    https.set(CORVANE_HTTPS_PROP_PROXY_AUTO_DETECT, 5);
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_PROXY_AUTO_DETECT), 1);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_PROXY_SERVER), "");
}

TEST(HttpsProperties, ResetEmptiesTheRequestButKeepsRangeAndVerb) {
    const int emptied[] = {CORVANE_HTTPS_PROP_URL,           CORVANE_HTTPS_PROP_ACCEPT,
                           CORVANE_HTTPS_PROP_POST_DATA,     CORVANE_HTTPS_PROP_ATTACHED_FILE,
                           CORVANE_HTTPS_PROP_LOCAL_FILE,    CORVANE_HTTPS_PROP_PASSWORD,
                           CORVANE_HTTPS_PROP_OTHER_HEADERS, CORVANE_HTTPS_PROP_PROXY_USER};
    const int kept[] = {CORVANE_HTTPS_PROP_RANGE, CORVANE_HTTPS_PROP_HTTP_METHOD, CORVANE_HTTPS_PROP_PROXY_SERVER};
    HttpsHost https;
    for (const int property : emptied)
        https.set(property, "x");
    for (const int property : kept)
        https.set(property, "x");
    https.call(CORVANE_HTTPS_METHOD_ADD_COOKIE, "a", "1");

    ASSERT_EQ(https.call(CORVANE_HTTPS_METHOD_RESET), success);
    for (const int property : emptied)
        EXPECT_EQ(https.text(property), "") << property;
    for (const int property : kept)
        EXPECT_EQ(https.text(property), "x") << property;
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_COOKIE_COUNT), 0);
}

TEST(HttpsProperties, BadIndexesAreReported) {
    const std::string badCookie = "Invalid cookie index (out of range).";
    HttpsHost https;
    https.set(CORVANE_HTTPS_PROP_COOKIE_COUNT, 2);
    https.set(CORVANE_HTTPS_PROP_COOKIE_VALUE, "v", 1);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_COOKIE_VALUE, 1), "v");
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_COOKIE_SECURE, 2), 0);
    EXPECT_EQ(https.lastError(), success);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_PARSED_HEADER_FIELD, 0), "");
    EXPECT_EQ(https.lastError(), (Outcome{432, ""}));
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_COOKIE_NAME, 2), "");
    EXPECT_EQ(https.lastError(), (Outcome{432, badCookie}));
    EXPECT_EQ(https.trySet(CORVANE_HTTPS_PROP_COOKIE_NAME, "n", -1), (Outcome{432, badCookie}));
    EXPECT_EQ(https.checkIndex(CORVANE_HTTPS_PROP_COOKIE_SECURE, 2), 280);
}

} // namespace
} // namespace corvane::test
