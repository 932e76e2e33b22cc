/*
 * Checks the SOAP envelope that the component builds from a method, its URI, parameters and
 * settings, without any network. Most packets are compared as whole strings, so the order of
 * attributes, the escaping and the spacing all count. Parameters are stored as given and escaped
 * when the packet is built, which lets one object be built again under another format. The
 * remaining tests cover the derived action, index checks, error reporting and named settings.
 */
#include "support/hosts/soap.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::HasSubstr;

const std::string declaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
const std::string envelopeTag = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/")"
                                R"( SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">)";

// Gives the whole packet for the default envelope. A test that changes the encoding style, the
// header or the namespaces has to spell out its own expected text.
std::string inBody(const std::string& method) {
    return declaration + envelopeTag + "<SOAP-ENV:Body>" + method + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

class SoapEnvelope : public testing::Test {
protected:
    SoapHost soap;
};

TEST_F(SoapEnvelope, ANewObjectDescribesAnEmptyCall) {
    EXPECT_EQ(soap.lastError(), success);
    // The action is the method URI, a # and the method name, so two empty parts leave just the #.
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_ACTION_URI), "#");
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_NAMESPACE_COUNT), 1);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_NAMESPACE_PREFIX, 0), "SOAP-ENV");
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_PARAM_COUNT), 0);
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT), CORVANE_SOAP_AS_MARKUP);
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_TIMEOUT), 60);
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_PROXY_PORT), 80);
    EXPECT_EQ(soap.bytes(CORVANE_SOAP_PROP_SSL_CLIENT_CERT_STORE), "MY");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_CONTENT_TYPE), "");
    EXPECT_EQ(soap.text(0), "DEVOREVOZO_VERSION_9_0_4972");
    EXPECT_EQ(soap.call(255), (Outcome{1, ""}));

    // On failure built() gives the code and the text joined by a blank instead of a packet. The
    // method is checked before the URI, and a failed build leaves the packet empty.
    EXPECT_EQ(soap.built(), "171 No method name. Please specify a valid Method.");
    soap.set(CORVANE_SOAP_PROP_METHOD, "M");
    EXPECT_EQ(soap.built(), "172 No method URI. Please specify a valid MethodURI.");
    EXPECT_EQ(soap.packet(), "");
}

TEST_F(SoapEnvelope, HoldsTheMethodAndItsParameters) {
    soap.describe("Add", "urn:calc");
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_ADD_PARAM, "a", "1"), success);
    // A parameter without a name yields no element, whereas b, which has a name but an empty
    // value, is written as an opening and a closing tag.
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_ADD_PARAM, "", "skipped"), success);
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_ADD_PARAM, "b", ""), success);
    soap.set(CORVANE_SOAP_PROP_PARAM_ATTRIBUTES, "xsi:type=\"xsd:int\"", 0);
    EXPECT_EQ(soap.built(), inBody(R"(<m:Add xmlns:m="urn:calc"><a xsi:type="xsd:int">1</a><b></b></m:Add>)"));
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_CONTENT_TYPE), "text/xml; charset=UTF-8");
    EXPECT_EQ(soap.config("RequestPacket"), soap.packet());

    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_ADD_NAMESPACE, "xsi", "urn:i"), success);
    soap.set(CORVANE_SOAP_PROP_SOAP_HEADER, "<t:Tx xmlns:t='urn:t'>5</t:Tx>");
    // With no prefix, the method's namespace is declared as the default one. The empty encoding
    // style below drops its attribute altogether, and the count of 1 cuts the list down to a.
    soap.config("MethodNamespacePrefix=");
    soap.config("MethodAttributes= id=\"7\"");
    soap.set(CORVANE_SOAP_PROP_ENCODING_STYLE, "");
    soap.set(CORVANE_SOAP_PROP_PARAM_COUNT, 1);
    EXPECT_EQ(soap.built(),
              declaration + R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/")"
                            R"( xmlns:xsi="urn:i"><SOAP-ENV:Header><t:Tx xmlns:t='urn:t'>5</t:Tx></SOAP-ENV:Header>)"
                            R"(<SOAP-ENV:Body><Add xmlns="urn:calc" id="7"><a xsi:type="xsd:int">1</a></Add>)"
                            "</SOAP-ENV:Body></SOAP-ENV:Envelope>");

    soap.set(CORVANE_SOAP_PROP_NAMESPACE_COUNT, 0);
    soap.set(CORVANE_SOAP_PROP_ENCODING_STYLE, "urn:e");
    // The setting replaces the part after the colon, so SOAP-ENV:encodingStyle becomes
    // SOAP-ENV:style.
    soap.config("EncodingStyleNamespacePrefix=style");
    EXPECT_THAT(soap.built(), HasSubstr(R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="" SOAP-ENV:style="urn:e">)"));
}

TEST_F(SoapEnvelope, EscapesWhatTheValueFormatSays) {
    // A raw CR would be read as a line feed (XML 1.0 section 2.11).
    const std::string value = "1 < 2 & \"ü\"\r\n>\x01";
    // Besides the carriage return, just the characters <, & and > are escaped in a value. Quotes,
    // the non-ASCII letter, the line feed and the control character pass unchanged.
    const std::string escapedValue = "1 &lt; 2 &amp; \"ü\"&#13;\n&gt;\x01";
    const std::string attributes = "n=\"a<b & c>\x01\" o='\"'";
    // Attribute escaping works inside the quoted values and keeps their delimiters, so the double
    // quote between single quotes is escaped. Plain numbers are not refused: 7 gives the same text
    // as AS_MARKUP, and 0x100 the same as ESCAPE_VALUES.
    const std::pair<int, std::string> cases[] = {
        {CORVANE_SOAP_ESCAPE_VALUES, "<p " + attributes + ">" + escapedValue + "</p>"},
        {CORVANE_SOAP_ESCAPE_ATTRIBUTES, "<p n=\"a&lt;b &amp; c&gt;\x01\" o='&quot;'>" + value + "</p>"},
        {CORVANE_SOAP_AS_MARKUP, "<p " + attributes + ">" + value + "</p>"},
        {7, "<p " + attributes + ">" + value + "</p>"},
        {0x100, "<p " + attributes + ">" + escapedValue + "</p>"},
    };
    soap.describe();
    soap.call(CORVANE_SOAP_METHOD_ADD_PARAM, "p", value);
    soap.set(CORVANE_SOAP_PROP_PARAM_ATTRIBUTES, attributes, 0);
    for (const auto& [format, param] : cases) {
        soap.set(CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT, format);
        EXPECT_EQ(soap.built(), inBody(R"(<m:M xmlns:m="urn:m">)" + param + "</m:M>")) << format;
    }
}

TEST_F(SoapEnvelope, EscapesTheUrisInItsAttributes) {
    soap.describe("M", "urn:a?b=1&c=\"<>\"");
    soap.set(CORVANE_SOAP_PROP_ENCODING_STYLE, "urn:x&y");
    soap.call(CORVANE_SOAP_METHOD_ADD_NAMESPACE, "n", "urn:\"n\"");
    const std::string packet = soap.built();
    EXPECT_THAT(packet, HasSubstr(R"(SOAP-ENV:encodingStyle="urn:x&amp;y" xmlns:n="urn:&quot;n&quot;">)"));
    // The > stays as it is here, which XML allows in an attribute, while the format that escapes
    // parameter attributes does replace it. Evaluating the packet below proves that the URI
    // survives the round trip.
    EXPECT_THAT(packet, HasSubstr(R"(<m:M xmlns:m="urn:a?b=1&amp;c=&quot;&lt;>&quot;">)"));
    EXPECT_EQ(soap.evaluate(packet), success);
    EXPECT_EQ(soap.select("/Envelope/Body/[1]"), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XNAMESPACE), "urn:a?b=1&c=\"<>\"");
}

TEST_F(SoapEnvelope, TheActionFollowsTheMethodUntilItIsSet) {
    soap.set(CORVANE_SOAP_PROP_METHOD_URI, "urn:x");
    soap.set(CORVANE_SOAP_PROP_METHOD, "M");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_ACTION_URI), "urn:x#M");
    soap.set(CORVANE_SOAP_PROP_ACTION_URI, "\"urn:other\"");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_ACTION_URI), "\"urn:other\"");
    // Setting the URI discards the action given before and derives it again, so an action of the
    // caller's own has to be set after the method's URI.
    soap.set(CORVANE_SOAP_PROP_METHOD_URI, "urn:y");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_ACTION_URI), "urn:y#M");
}

TEST_F(SoapEnvelope, ArraysCheckTheirIndex) {
    const Outcome badParam{CORVANE_ERR_INVALID_INDEX, "Invalid param index (out of range)."};
    const Outcome badNamespace{CORVANE_ERR_INVALID_INDEX, "Invalid namespace index (out of range)."};
    EXPECT_EQ(soap.trySet(CORVANE_SOAP_PROP_PARAM_NAME, "x", 0), badParam);
    EXPECT_EQ(soap.lastError(), badParam);
    EXPECT_EQ(soap.trySet(CORVANE_SOAP_PROP_NAMESPACE_URI, "x", 1), badNamespace);
    EXPECT_EQ(soap.trySet(CORVANE_SOAP_PROP_COOKIE_NAME, "x", 0).code, CORVANE_ERR_INVALID_INDEX);
    EXPECT_EQ(soap.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid cookie index (out of range)."}));

    // A read gives back just text, so a wrong index shows as an empty string and the reason is
    // left in lastError until the next good read clears it.
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_PARAM_VALUE, 0), "");
    EXPECT_EQ(soap.lastError(), badParam);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_NAMESPACE_PREFIX, 0), "SOAP-ENV");
    EXPECT_EQ(soap.lastError(), success);
    // With no parameters the return value is empty and the code is OK, although the text of the
    // index error is set. Success has to be judged by the code.
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "");
    EXPECT_EQ(soap.lastError(), (Outcome{CORVANE_OK, badParam.text}));

    soap.set(CORVANE_SOAP_PROP_PARAM_COUNT, 2);
    EXPECT_EQ(soap.params(), (std::vector<std::string>{"||", "||"}));
    EXPECT_EQ(soap.checkIndex(CORVANE_SOAP_PROP_PARAM_NAME, 2), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(soap.checkIndex(CORVANE_SOAP_PROP_PARAM_NAME, 1), CORVANE_OK);
    EXPECT_EQ(soap.checkIndex(CORVANE_SOAP_PROP_RESPONSE_HEADER_NAME, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    // A property that is no array takes index 9 without complaint. The negative count below is
    // ignored, and the one namespace stays.
    EXPECT_EQ(soap.checkIndex(CORVANE_SOAP_PROP_METHOD, 9), CORVANE_OK);
    soap.set(CORVANE_SOAP_PROP_NAMESPACE_COUNT, -1);
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_NAMESPACE_COUNT), 1);

    EXPECT_EQ(soap.trySet(CORVANE_SOAP_PROP_XATTR_VALUE, "x"), (Outcome{-1, ""}));
    EXPECT_EQ(soap.call(999), success);
}

TEST_F(SoapEnvelope, SettingsOfTheAnswerAreIndependent) {
    // One flag goes on and the other off, so a shared store would show in the value read back. A
    // setting given as true reads back as True.
    soap.config("IgnoreBadAttributePrefixes=true");
    soap.config("IgnoreBadElementPrefixes=false");
    EXPECT_EQ(soap.config("IgnoreBadAttributePrefixes"), "True");
    EXPECT_EQ(soap.config("CacheContent"), "True");
    EXPECT_EQ(soap.config("PreserveWhitespace"), "False");
    EXPECT_EQ(soap.config("MethodNamespacePrefix"), "m");
    EXPECT_EQ(soap.config("EncodingStyleNamespacePrefix"), "encodingStyle");
    EXPECT_EQ(soap.config("UseWinInet"), "False");
    EXPECT_EQ(soap.tryConfig("NoSuchThing"), noSuchSetting);
}

} // namespace
} // namespace corvane::test
