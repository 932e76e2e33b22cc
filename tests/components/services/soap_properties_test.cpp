#include "support/hosts/soap.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

/// The HTTP rows are shared with the other components; this checks that each sits at its number here.
TEST(SoapProperties, TheHttpRowsSitAtTheirNumbers) {
    SoapHost soap;
    const std::pair<int, std::string> texts[] = {
        {CORVANE_SOAP_PROP_ACCEPT, "a/b"},
        {CORVANE_SOAP_PROP_CONTENT_TYPE, "c/d"},
        {CORVANE_SOAP_PROP_FIREWALL_PASSWORD, "fp"},
        {CORVANE_SOAP_PROP_FIREWALL_USER, "fu"},
        {CORVANE_SOAP_PROP_IF_MODIFIED_SINCE, "Sat, 1 Jan 2000 00:00:00 GMT"},
        {CORVANE_SOAP_PROP_LOCAL_FILE, "/tmp/answer"},
        {CORVANE_SOAP_PROP_OTHER_HEADERS, "X-A: 1"},
        {CORVANE_SOAP_PROP_PRAGMA, "no-cache"},
        {CORVANE_SOAP_PROP_PROXY_SERVER, "proxy.example"},
        {CORVANE_SOAP_PROP_PROXY_USER, "pu"},
        {CORVANE_SOAP_PROP_PROXY_PASSWORD, "pp"},
        {CORVANE_SOAP_PROP_REFERER, "http://r.example/"},
        {CORVANE_SOAP_PROP_URL, "http://s.example/soap"},
        {CORVANE_SOAP_PROP_USER, "ann"},
        {CORVANE_SOAP_PROP_PASSWORD, "secret"},
        {CORVANE_SOAP_PROP_SSL_CLIENT_CERT_STORE_PASSWORD, "sp"},
        {CORVANE_SOAP_PROP_ENCODING_STYLE, "urn:e"},
        {CORVANE_SOAP_PROP_SOAP_HEADER, "<h/>"},
        {CORVANE_SOAP_PROP_POST_DATA, "<p/>"},
    };
    for (const auto& [property, value] : texts) {
        soap.set(property, value);
        EXPECT_EQ(soap.text(property), value) << property;
    }
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_LOCAL_FILE + CORVANE_COPY_PARAMETERS), "(null)");

    const std::pair<int, int> numbers[] = {
        {CORVANE_SOAP_PROP_AUTH_SCHEME, CORVANE_AUTH_DIGEST},
        {CORVANE_SOAP_PROP_FIREWALL_PORT, 1081},
        {CORVANE_SOAP_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_SAME_SCHEME},
        {CORVANE_SOAP_PROP_PROXY_AUTH_SCHEME, CORVANE_AUTH_NTLM},
        {CORVANE_SOAP_PROP_PROXY_PORT, 3128},
        {CORVANE_SOAP_PROP_PROXY_SSL_MODE, CORVANE_PROXY_SSL_NEVER},
        {CORVANE_SOAP_PROP_SSL_CLIENT_CERT_STORE_TYPE, CORVANE_CERT_STORE_PEM_FILE},
        {CORVANE_SOAP_PROP_TIMEOUT, 9},
        {CORVANE_SOAP_PROP_COOKIE_COUNT, 1},
    };
    for (const auto& [property, value] : numbers) {
        soap.set(property, value);
        EXPECT_EQ(soap.integer(property), value) << property;
    }
    soap.set(CORVANE_SOAP_PROP_TRANSFERRED_DATA_LIMIT, std::int64_t{1} << 40);
    EXPECT_EQ(soap.integer64(CORVANE_SOAP_PROP_TRANSFERRED_DATA_LIMIT), std::int64_t{1} << 40);
    soap.set(CORVANE_SOAP_PROP_COOKIE_NAME, "c");
    soap.set(CORVANE_SOAP_PROP_COOKIE_VALUE, "v");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_COOKIE_NAME) + "=" + soap.text(CORVANE_SOAP_PROP_COOKIE_VALUE), "c=v");

    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_IDLE), 1);
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_CONNECTED), 0);
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_FIREWALL_AUTO_DETECT), 0);
    EXPECT_NE(soap.text(CORVANE_SOAP_PROP_LOCAL_HOST), "");
    for (const int readOnly : {CORVANE_SOAP_PROP_IDLE, CORVANE_SOAP_PROP_STATUS_LINE,
                               CORVANE_SOAP_PROP_TRANSFERRED_DATA, CORVANE_SOAP_PROP_RESPONSE_HEADER_COUNT,
                               CORVANE_SOAP_PROP_FAULT_CODE, CORVANE_SOAP_PROP_RETURN_VALUE, CORVANE_SOAP_PROP_XTEXT})
        EXPECT_EQ(soap.trySet(readOnly, 1).code, -1) << readOnly;

    SoapHost fresh;
    fresh.set(CORVANE_SOAP_PROP_PROXY_AUTO_DETECT, true);
    EXPECT_EQ(fresh.integer(CORVANE_SOAP_PROP_PROXY_PORT), 443);
    fresh.set(CORVANE_SOAP_PROP_URL, "http://s.example/");
    fresh.set(CORVANE_SOAP_PROP_PROXY_AUTO_DETECT, true);
    EXPECT_EQ(fresh.integer(CORVANE_SOAP_PROP_PROXY_PORT), 80);
}

} // namespace
} // namespace corvane::test
