/*
 * Calls a Python and a PHP SOAP service through the SOAP host and checks how values are escaped,
 * how answers and faults are read, and what happens with redirects, events and a ready-made
 * envelope. callAt() clears the parameters, describes the method, adds the new parameters and
 * sends the request. After a success the same parameter list holds the values of the answer, so a
 * test that sends again has to fill it anew. Other settings, such as the value format, stay until
 * the test changes them. The service is a local of each test, while the host belongs to the
 * fixture.
 */
#include "support/files.h"
#include "support/hosts/soap.h"
#include "support/peers/server.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* serviceUri = "urn:corvane:test";

/// Validates what it receives against its schema, and refuses unqualified parameters.
class SpyneService {
public:
    std::string url() const { return port_.url("/"); }

private:
    ReservedPort port_;
    // Uses port_ twice, so the port has to be declared first.
    Server server_{{"/usr/bin/python3", sourcePath("tests/interop/soap/spyne_service.py"), port_.text()}, port_};
};

class PhpService {
public:
    // The path selects what the script does, such as a redirect or an answer that is cut off.
    std::string url(const std::string& path = "/") const { return port_.url(path); }
    std::string port() const { return port_.text(); }

private:
    ReservedPort port_;
    // The -n option makes PHP ignore its ini files, so the soap extension has to be loaded by its
    // path. With -S, PHP serves HTTP itself and hands the requests to the script.
    Server server_{{"php8.2", "-n", "-d", "extension=" + sourcePath("build/peers/usr/lib/php/20220829/soap.so"), "-S",
                    "127.0.0.1:" + port_.text(), sourcePath("tests/interop/soap/php_service.php")},
                   port_};
};

class SoapServices : public testing::Test {
protected:
    /// A call of a method with these parameters.
    Outcome callAt(const std::string& url, const std::string& method,
                   const std::vector<std::pair<std::string, std::string>>& params) {
        soap.set(CORVANE_SOAP_PROP_URL, url);
        // Drops what the last call left, which may be the values of its answer.
        soap.set(CORVANE_SOAP_PROP_PARAM_COUNT, 0);
        soap.describe(method, serviceUri);
        // A parameter that cannot be added is reported, but the request is still sent.
        for (const auto& [name, value] : params)
            EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_ADD_PARAM, name, value), success);
        return soap.call(CORVANE_SOAP_METHOD_SEND_REQUEST);
    }

    SoapHost soap;
    TempDir folder;
};

TEST_F(SoapServices, SpyneEchoesTextInEachValueFormat) {
    const SpyneService spyne;
    std::vector<std::string> transfers;
    soap.on(CORVANE_SOAP_EVENT_TRANSFER, [&](const HostEvent& event) {
        transfers.push_back(std::to_string(event.count) + ":" + std::to_string(event.integer(0)));
    });
    const std::string text = "a < b & \"c\" — ünïcode";
    // In this format the host passes plain text, and its special characters are escaped on the way
    // out.
    soap.set(CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT, CORVANE_SOAP_ESCAPE_VALUES);
    ASSERT_EQ(callAt(spyne.url(), "Echo", {{"m:text", text}}), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), text);
    // The list now holds the answer, each entry as name, value and attributes.
    EXPECT_THAT(soap.params(), ElementsAre("tns:EchoResult|" + text + "|"));
    EXPECT_THAT(transfers, Not(IsEmpty()));
    for (const std::string& transfer : transfers)
        EXPECT_EQ(transfer, "3:1");

    // Values that the host has escaped itself, and markup.
    soap.set(CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT, CORVANE_SOAP_AS_MARKUP);
    // The value goes into the envelope as it stands: &amp; is read as & and the CDATA section as
    // its text. The blank behind <z> is not part of the value that comes back.
    ASSERT_EQ(callAt(spyne.url(), "Echo", {{"m:text", "x &amp; y<![CDATA[ <z> ]]>"}}), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "x & y <z>");
    // Markup can also carry child elements, here the two items of an array, which the service
    // joins with a comma.
    ASSERT_EQ(callAt(spyne.url(), "Join", {{"m:items", "<m:string>tea</m:string><m:string>j&amp;m</m:string>"}}),
              success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "tea,j&m");

    soap.set(CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT, CORVANE_SOAP_ESCAPE_ATTRIBUTES);
    ASSERT_EQ(callAt(spyne.url(), "Add", {{"m:a", "2"}, {"m:b", "40"}}), success);
    // The answer's prefix is in small letters, so this also shows that the name is found whatever
    // its case.
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_VALUE, "TNS:AddResult"), success);
    EXPECT_EQ(soap.answer(), "42");
    // The path names the elements without prefixes. The namespace of the element found is read
    // separately.
    EXPECT_EQ(soap.select("/Envelope/Body/AddResponse/AddResult"), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XTEXT) + " " + soap.text(CORVANE_SOAP_PROP_XNAMESPACE),
              "42 urn:corvane:test");
}

TEST_F(SoapServices, SpyneRefusesAndFaults) {
    const SpyneService spyne;
    EXPECT_EQ(callAt(spyne.url(), "Divide", {{"m:a", "1"}, {"m:b", "0"}}), soapFaulted);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_CODE), "soap11env:Client.Zero");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_STRING), "Division by zero");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_ACTOR), "urn:divider");
    // After a fault the list still holds the parameters of the request, so the host can correct
    // them and send again.
    EXPECT_THAT(soap.params(), ElementsAre("m:a|1|", "m:b|0|"));

    // Unqualified parameters break its schema.
    EXPECT_EQ(callAt(spyne.url(), "Add", {{"a", "1"}, {"b", "2"}}), soapFaulted);
    EXPECT_THAT(soap.text(CORVANE_SOAP_PROP_FAULT_CODE), HasSubstr("Client"));

    ASSERT_EQ(callAt(spyne.url(), "Notify", {{"m:text", "done"}}), success);
    // The answer has no values, so the list is empty and the current element is the response
    // element itself.
    EXPECT_THAT(soap.params(), IsEmpty());
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XELEMENT), "tns:NotifyResponse");
}

TEST_F(SoapServices, SpyneAnswersIntoALocalFile) {
    const SpyneService spyne;
    const std::string file = folder / "answer.xml";
    soap.set(CORVANE_SOAP_PROP_LOCAL_FILE, file);
    ASSERT_EQ(callAt(spyne.url(), "Add", {{"m:a", "5"}, {"m:b", "6"}}), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "11");
    // The answer goes to the file and can still be read as the packet, with the same content.
    EXPECT_EQ(soap.packet(), readFile(file));
}

TEST_F(SoapServices, PhpReadsTheTypesInTheAttributes) {
    const PhpService php;
    // The type attributes below use these prefixes, which have to be declared in the envelope for
    // them to mean anything.
    soap.call(CORVANE_SOAP_METHOD_ADD_NAMESPACE, "xsi", "http://www.w3.org/2001/XMLSchema-instance");
    soap.call(CORVANE_SOAP_METHOD_ADD_NAMESPACE, "xsd", "http://www.w3.org/2001/XMLSchema");
    // Without a type attribute PHP takes the 5 for a string. With xsd:int, further down, the same
    // 5 becomes an integer.
    ASSERT_EQ(callAt(php.url(), "typeOf", {{"value", "5"}}), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "string");
    EXPECT_THAT(soap.params(), ElementsAre("return|string|xsi:type=\"xsd:string\""));

    // The list holds the "return" value of the last answer, so the name, value and attributes at
    // index 0 are all overwritten.
    soap.set(CORVANE_SOAP_PROP_PARAM_COUNT, 1);
    soap.set(CORVANE_SOAP_PROP_PARAM_NAME, "value", 0);
    soap.set(CORVANE_SOAP_PROP_PARAM_VALUE, "5", 0);
    soap.set(CORVANE_SOAP_PROP_PARAM_ATTRIBUTES, "xsi:type=\"xsd:int\"", 0);
    ASSERT_EQ(soap.call(CORVANE_SOAP_METHOD_SEND_REQUEST), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "integer");

    // Only what stands between the quotes is escaped, so the start tag stays well-formed.
    soap.set(CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT, CORVANE_SOAP_ESCAPE_ATTRIBUTES);
    soap.set(CORVANE_SOAP_PROP_PARAM_COUNT, 0);
    soap.set(CORVANE_SOAP_PROP_METHOD, "echoText");
    // This format leaves the value alone, so the CDATA section reaches the service as markup and
    // comes back as its text.
    soap.call(CORVANE_SOAP_METHOD_ADD_PARAM, "text", "<![CDATA[ü & <i/>]]>");
    soap.set(CORVANE_SOAP_PROP_PARAM_ATTRIBUTES, "xsi:type=\"xsd:string\" note='a<b & c'", 0);
    ASSERT_EQ(soap.call(CORVANE_SOAP_METHOD_SEND_REQUEST), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "ü & <i/>");

    // Here the tags are part of the text: they are escaped and come back unchanged.
    soap.set(CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT, CORVANE_SOAP_ESCAPE_VALUES);
    ASSERT_EQ(callAt(php.url(), "echoText", {{"text", "<b>ü</b> & <i/>"}}), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "<b>ü</b> & <i/>");

    // A void method answers with a nil return value.
    ASSERT_EQ(callAt(php.url(), "notify", {{"text", "x"}}), success);
    EXPECT_THAT(soap.params(), ElementsAre("return||xsi:nil=\"true\""));
}

TEST_F(SoapServices, PhpFaultsAndPagesThatAreNoSoap) {
    const PhpService php;
    EXPECT_EQ(callAt(php.url(), "divide", {{"a", "1"}, {"b", "0"}}), soapFaulted);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_CODE) + " " + soap.text(CORVANE_SOAP_PROP_FAULT_STRING) + " " +
                  soap.text(CORVANE_SOAP_PROP_FAULT_ACTOR),
              "SOAP-ENV:Server Division by zero urn:divider");

    // Neither of these pages is a SOAP fault, so the HTTP status is reported instead.
    const Outcome refused{CORVANE_ERR_HTTP_STATUS, "HTTP protocol error. 500 Internal Server Error."};
    EXPECT_EQ(callAt(php.url("/html"), "add", {{"a", "1"}}), refused);
    // The HTML page is not taken as a packet, which still holds the request. The XML page below
    // does replace it.
    EXPECT_THAT(soap.packet(), HasSubstr("<m:add"));
    EXPECT_EQ(callAt(php.url("/xml"), "add", {{"a", "1"}}), refused);
    EXPECT_EQ(soap.packet(), R"(<?xml version="1.0"?><error><reason>Out of service</reason></error>)");
    // This answer breaks off inside its XML, so the parser's error comes back and the request's
    // parameters stay.
    EXPECT_EQ(callAt(php.url("/cut"), "add", {{"a", "1"}}).code, CORVANE_ERR_XML_UNCLOSED_ELEMENTS);
    EXPECT_THAT(soap.params(), ElementsAre("a|1|"));
}

TEST_F(SoapServices, PhpSeesNoCredentialsAfterARedirectToAnotherPort) {
    const PhpService first;
    const PhpService second;
    soap.set(CORVANE_SOAP_PROP_USER, "ann");
    soap.set(CORVANE_SOAP_PROP_PASSWORD, "secret");
    // Shows first that the credentials are sent at all. Otherwise the "none" below would prove
    // nothing.
    ASSERT_EQ(callAt(first.url("/seen"), "seen", {}), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "Basic YW5uOnNlY3JldA==");

    soap.set(CORVANE_SOAP_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    // The second service differs from the first only in its port, which is enough for the
    // credentials to be left out, although user and password are still set.
    ASSERT_EQ(callAt(first.url("/moved?to=" + second.port()), "seen", {}), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "none");
}

TEST_F(SoapServices, PhpIsCalledOnceWhateverTheHostTriesFromAnEvent) {
    const PhpService php;
    std::vector<Outcome> fromEvents;
    // The event comes while the request is running. Both a second request and a change of the data
    // are refused as busy, and the answer 42 shows that the first request went through as it was.
    soap.on(CORVANE_SOAP_EVENT_STATUS, [&](const HostEvent&) {
        fromEvents.push_back(soap.call(CORVANE_SOAP_METHOD_SEND_REQUEST));
        fromEvents.push_back(soap.trySet(CORVANE_SOAP_PROP_POST_DATA, "<changed/>"));
    });
    ASSERT_EQ(callAt(php.url(), "add", {{"a", "20"}, {"b", "22"}}), success);
    EXPECT_THAT(fromEvents, ElementsAre(busy, busy));
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "42");
    EXPECT_THAT(soap.packet(), HasSubstr("<return xsi:type=\"xsd:int\">42</return>"));
}

TEST_F(SoapServices, PhpTakesAnEnvelopeOfTheHostsOwn) {
    const PhpService php;
    // Uses other prefixes than the envelopes that the host builds, since only the namespaces may
    // matter.
    const std::string own = R"(<?xml version="1.0"?><e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/">)"
                            R"(<e:Body><t:add xmlns:t="urn:corvane:test"><x>20</x><y>22</y></t:add></e:Body>)"
                            "</e:Envelope>";
    soap.set(CORVANE_SOAP_PROP_URL, php.url());
    for (const std::string type : {"", "text/xml"}) {
        soap.set(CORVANE_SOAP_PROP_CONTENT_TYPE, type);
        // Set again in each round, because after a send the packet is the answer.
        soap.set(CORVANE_SOAP_PROP_POST_DATA, own);
        ASSERT_EQ(soap.call(CORVANE_SOAP_METHOD_SEND_PACKET), success);
        EXPECT_THAT(soap.packet(), HasSubstr("<return xsi:type=\"xsd:int\">42</return>")) << type;
        // Sending a packet only fetches the answer. The return value is there once the packet has
        // been evaluated.
        ASSERT_EQ(soap.call(CORVANE_SOAP_METHOD_EVALUATE_PACKET), success);
        EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "42");
    }

    // A line break in the action would start another header line, so the request is refused. The
    // packet is still the host's own envelope afterwards.
    soap.set(CORVANE_SOAP_PROP_ACTION_URI, "urn:corvane:test#add\r\nX-Injected: 1");
    soap.set(CORVANE_SOAP_PROP_POST_DATA, own);
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_SEND_PACKET),
              (Outcome{CORVANE_ERR_HTTP_PROTOCOL, "Invalid character in request header."}));
    EXPECT_EQ(soap.packet(), own);
}

} // namespace
} // namespace corvane::test
