/*
 * Checks how the stanzas that open or break an XMPP stream are turned into values the engine can
 * act on. Each test parses its text into a Stanza and hands the root node to one of three
 * functions: readFeatures for what the server offers, streamErrorText for the end of a stream, and
 * stanzaError for a refused request. The two flags of readFeatures matter as much as the XML: with
 * the first false no offer counts, and the second decides whether a required TLS is an error. The
 * tests share no state beyond the constant fullFeatures.
 */
#include "components/messaging/xmpp/xmpp_features.h"
#include "formats/xml/xml_parser.h"
#include "support/status.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

/// A stanza as the stream cut it out: parsed on its own, so the stream's prefix is unknown in it.
class Stanza {
public:
    // A text that does not parse is reported here, but the test goes on, so later failures in the
    // same test may only be its echo.
    explicit Stanza(std::string_view text) : parser_(XmlOptions::serviceDocument()) { EXPECT_OK(parser_.parse(text)); }
    XmlNode root() const { return parser_.document().root(); }

private:
    XmlParser parser_;
};

// Besides plain offers, this holds a mechanism in lower case, one that the result leaves out
// (SCRAM-SHA-1), and a mechanism inside an element of a foreign namespace, which must not count.
constexpr std::string_view fullFeatures =
    "<stream:features>"
    "<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>"
    "<mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><mechanism>SCRAM-SHA-1</mechanism>"
    "<mechanism>plain</mechanism><mechanism>DIGEST-MD5</mechanism></mechanisms>"
    "<auth xmlns='http://jabber.org/features/iq-auth'/>"
    "<compression xmlns='http://jabber.org/features/compress'><method>zlib</method><method>lzw</method></compression>"
    "<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/><session xmlns='urn:ietf:params:xml:ns:xmpp-session'/>"
    "<unknown xmlns='urn:example'><mechanism>NTLM</mechanism></unknown>"
    "</stream:features>";

TEST(XmppFeatures, ReadsWhatTheServerOffers) {
    const Stanza stanza(fullFeatures);
    const Result<XmppFeatures> features = readFeatures(stanza.root(), true, false);
    ASSERT_OK(features);
    // The order is the formatter's and not the document's: auth comes after the mechanisms in the
    // XML, yet its two AuthIQ methods are listed first. The lower-case plain is still recognised
    // as SASL/PLAIN.
    EXPECT_EQ(formatAuthMethods(features->mechanisms), "AuthIQ/Plaintext,AuthIQ/Digest,SASL/PLAIN,SASL/DIGEST-MD5");
    EXPECT_TRUE(features->startTls);
    EXPECT_TRUE(features->bind);
    EXPECT_TRUE(features->session);
    EXPECT_EQ(features->compressionMethods, (std::vector<std::string>{"zlib", "lzw"}));
}

TEST(XmppFeatures, KnowsFeaturesByNamespaceWhateverTheirPrefix) {
    // The prefixed mechanisms carry the SASL namespace and count. The bind of urn:example and the
    // mechanisms without a namespace have the right local names only, so neither bind nor PLAIN
    // may show up.
    const Stanza stanza("<features><sasl:mechanisms xmlns:sasl='urn:ietf:params:xml:ns:xmpp-sasl'>"
                        "<sasl:mechanism>EXTERNAL</sasl:mechanism></sasl:mechanisms>"
                        "<bind xmlns='urn:example'/><mechanisms><mechanism>PLAIN</mechanism></mechanisms></features>");
    const Result<XmppFeatures> features = readFeatures(stanza.root(), true, false);
    ASSERT_OK(features);
    EXPECT_EQ(formatAuthMethods(features->mechanisms), "SASL/EXTERNAL");
    EXPECT_FALSE(features->bind);
}

TEST(XmppFeatures, TlsRequiredWithoutTlsFails) {
    const Stanza required("<features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
                          "</features>");
    // The last flag says that TLS cannot be used. A required starttls is then an error, while an
    // optional one, further down, is just left out of the result.
    EXPECT_EQ(outcomeOf(readFeatures(required.root(), true, true)),
              (Outcome{CORVANE_ERR_XMPP_TLS_REQUIRED, "TLS required"}));
    const Result<XmppFeatures> withTls = readFeatures(required.root(), true, false);
    ASSERT_OK(withTls);
    EXPECT_TRUE(withTls->startTls);

    const Stanza optional("<features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/></features>");
    const Result<XmppFeatures> withoutTls = readFeatures(optional.root(), true, true);
    ASSERT_OK(withoutTls);
    EXPECT_FALSE(withoutTls->startTls);
}

TEST(XmppFeatures, AnOldServerOffersNothing) {
    const Stanza stanza(fullFeatures);
    const Result<XmppFeatures> features = readFeatures(stanza.root(), false, false);
    ASSERT_OK(features);
    EXPECT_EQ(formatAuthMethods(features->mechanisms), "");
    EXPECT_FALSE(features->startTls);
    EXPECT_TRUE(features->compressionMethods.empty());
}

TEST(XmppFeatures, TellsWhatAStreamErrorSays) {
    // The text wins over the condition, the condition's element name stands in when there is no
    // text, and an empty error falls back to the general message.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
         "<text xmlns='urn:ietf:params:xml:ns:xmpp-streams'>Replaced by new connection</text></stream:error>",
         "Server-defined error: Replaced by new connection"},
        {"<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>",
         "Server-defined error: conflict"},
        {"<stream:error/>", "XMPP protocol error."},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const Stanza stanza(text);
        EXPECT_EQ(streamErrorText(stanza.root()), expected);
    }
}

TEST(XmppFeatures, TellsWhatAnErrorStanzaSays) {
    // Here a condition without text is not named, unlike in a stream error. An attribute with an
    // unknown prefix or in capitals is not taken for the code, and a missing error element gives a
    // different error code.
    const std::pair<std::string_view, Outcome> cases[] = {
        {"<iq type='error'><error code='404'>Not Found</error></iq>",
         {CORVANE_ERR_XMPP_ERROR, "XMPP protocol error(404): Not Found"}},
        {"<iq type='error'><error type='cancel'><item-not-found xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/>"
         "</error></iq>",
         {CORVANE_ERR_XMPP_ERROR, "XMPP protocol error."}},
        {"<message type='error'><error type='cancel'><gone xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/>"
         "<text xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'>Moved</text></error></message>",
         {CORVANE_ERR_XMPP_ERROR, "XMPP protocol error: Moved"}},
        {"<iq type='error'><error x:code='1' CODE='2'/></iq>", {CORVANE_ERR_XMPP_ERROR, "XMPP protocol error."}},
        {"<iq type='error'/>",
         {CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: the error stanza has no error element."}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const Stanza stanza(text);
        EXPECT_EQ(outcomeOf(stanzaError(stanza.root())), expected);
    }
}

} // namespace
} // namespace corvane::test
