/*
 * Runs SOAP calls over HTTP against scripted servers and checks both sides: the request text that
 * arrived and what the client holds afterwards. When a request succeeds, the packet becomes the
 * answer and the parameter list holds the return values, so a second call on the same object
 * starts from those. When an answer is refused, the request's own packet and parameters stay.
 * Further tests cover redirects, events raised during a call, an answer stored in a file, and the
 * example program.
 */
#include "support/files.h"
#include "support/hosts/soap.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const std::string sum = soapAnswer("<r:AddResponse xmlns:r='urn:calc'><sum>3</sum></r:AddResponse>");
const std::string fault = soapFault("s:Server", "Division by zero");

class SoapExchange : public testing::Test {
protected:
    SoapExchange() {
        soap.describe("Add", "urn:calc");
        soap.call(CORVANE_SOAP_METHOD_ADD_PARAM, "a", "1");
    }

    SoapHost soap;
    TempDir folder;
};

TEST_F(SoapExchange, PostsTheEnvelopeAndReadsTheAnswer) {
    std::string request;
    ASSERT_EQ(soap.send(xmlResponse(sum), &request), success);
    const std::string envelope = request.substr(request.find("\r\n\r\n") + 4);
    EXPECT_THAT(request, HasSubstr("POST / HTTP/1.1\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nSOAPAction: urn:calc#Add\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nContent-Type: text/xml; charset=UTF-8\r\n"));
    EXPECT_THAT(envelope, HasSubstr(R"(<m:Add xmlns:m="urn:calc"><a>1</a></m:Add>)"));
    EXPECT_EQ(soap.packet(), sum);
    EXPECT_THAT(soap.params(), ElementsAre("sum|3|"));
    EXPECT_EQ(soap.lastError(), success);

    // An action set to empty differs from one that was not set: the header is sent without a value
    // instead of the derived urn:calc#Add.
    soap.set(CORVANE_SOAP_PROP_ACTION_URI, "");
    ASSERT_EQ(soap.send(xmlResponse(sum), &request), success);
    EXPECT_THAT(request, HasSubstr("\r\nSOAPAction: \r\n"));
}

TEST_F(SoapExchange, AnErrorStatusIsAFaultOnlyWhenTheAnswerSaysSo) {
    const Outcome refused{CORVANE_ERR_HTTP_STATUS, "HTTP protocol error. 500 Internal Server Error."};
    const std::string status = "500 Internal Server Error";
    // Two things turn an error status into a fault: an XML content type, compared without regard
    // to case, and a fault in the body. The same fault sent as text/html, or XML without a fault,
    // remains an HTTP error.
    const std::pair<std::string, Outcome> cases[] = {
        {xmlResponse(fault, status), soapFaulted},
        {xmlResponse(fault, status, "Application/SOAP+XML"), soapFaulted},
        {xmlResponse(fault, status, "text/html"), refused},
        {xmlResponse("<error>busy</error>", status), refused},
        {xmlResponse(soapAnswer(""), status), refused},
        {xmlResponse("<html><p>Oops</p></html>", status, "text/html"), refused},
    };
    for (const auto& [answer, outcome] : cases) {
        EXPECT_EQ(soap.send(answer), outcome) << answer;
        EXPECT_EQ(soap.lastError(), outcome);
        EXPECT_THAT(soap.params(), ElementsAre("a|1|"));
    }
    EXPECT_EQ(soap.send(xmlResponse(fault, status)), soapFaulted);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_STRING), "Division by zero");
    EXPECT_EQ(soap.packet(), fault);

    EXPECT_EQ(soap.send(xmlResponse(fault, status, "text/html")), refused);
    EXPECT_THAT(soap.packet(), HasSubstr("<m:Add"));
}

TEST_F(SoapExchange, AOneWayCallMayBeAnsweredWithoutABody) {
    for (const std::string status : {"202 Accepted", "204 No Content"}) {
        // The first pass leaves the list empty, so this gives the second pass a blank parameter
        // that the call has to remove again.
        soap.set(CORVANE_SOAP_PROP_PARAM_COUNT, 1);
        EXPECT_EQ(soap.send(httpResponse(status)), success) << status;
        EXPECT_THAT(soap.params(), IsEmpty());
        EXPECT_EQ(soap.packet(), "");
    }
    // Without a body, 200 is an error, while 202 and 204 are complete answers to a one-way call.
    const Outcome empty = soap.send(httpResponse("200 OK"));
    EXPECT_NE(empty.code, CORVANE_OK);
    EXPECT_FALSE(empty.text.empty());
    EXPECT_EQ(soap.send(xmlResponse(sum.substr(0, sum.size() / 2))).code, CORVANE_ERR_XML_UNCLOSED_ELEMENTS);
}

TEST_F(SoapExchange, SendsAPacketOfTheHostsOwn) {
    const std::string own = soapAnswer("<Ping/>");
    for (const std::string type : {"", "application/soap+xml"}) {
        soap.set(CORVANE_SOAP_PROP_CONTENT_TYPE, type);
        soap.set(CORVANE_SOAP_PROP_POST_DATA, own);
        std::string request;
        ASSERT_EQ(soap.exchange(CORVANE_SOAP_METHOD_SEND_PACKET, xmlResponse(sum), &request), success);
        EXPECT_THAT(request, HasSubstr("\r\nContent-Type: " + (type.empty() ? "text/xml; charset=UTF-8" : type) +
                                       "\r\nContent-Length: " + std::to_string(own.size()) + "\r\n\r\n" + own));
        EXPECT_EQ(soap.packet(), sum);
        // Sending a packet of the host's own stores the answer but does not evaluate it, so the
        // parameters stay until the EVALUATE_PACKET call after the loop.
        EXPECT_THAT(soap.params(), ElementsAre("a|1|"));
    }
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_EVALUATE_PACKET), success);
    EXPECT_THAT(soap.params(), ElementsAre("sum|3|"));
}

TEST_F(SoapExchange, ALineBreakInTheActionSendsNothing) {
    const ReservedPort closed;
    soap.set(CORVANE_SOAP_PROP_URL, closed.url());
    for (const std::string action : {"urn:a\r\nX-Injected: 1", "urn:a\nX: 1"}) {
        soap.set(CORVANE_SOAP_PROP_ACTION_URI, action);
        // The error names the header and not the connection, so the action is checked before the
        // request goes out.
        EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_SEND_REQUEST),
                  (Outcome{CORVANE_ERR_HTTP_PROTOCOL, "Invalid character in request header."}));
    }
    soap.set(CORVANE_SOAP_PROP_ACTION_URI, "urn:a");
    // Setting the method makes the action derived again, so the line break now comes in through
    // the name: urn:calc#Add, then the break and X: 1.
    soap.set(CORVANE_SOAP_PROP_METHOD, "Add\r\nX: 1");
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_SEND_REQUEST).code, CORVANE_ERR_HTTP_PROTOCOL);
}

TEST_F(SoapExchange, OnlyTheAnswersTransfersAreTold) {
    std::vector<std::string> seen;
    for (const int event :
         {CORVANE_SOAP_EVENT_START_TRANSFER, CORVANE_SOAP_EVENT_TRANSFER, CORVANE_SOAP_EVENT_END_TRANSFER}) {
        soap.on(event, [&seen](const HostEvent& raised) {
            // A line holds the event's number, its count of parameters and the first parameter. A
            // transfer adds the byte count, read as 64 bits, and its third parameter.
            std::string line = std::to_string(raised.number) + ":" + std::to_string(raised.count) + ":" +
                               std::to_string(raised.integer(0));
            if (raised.number == CORVANE_SOAP_EVENT_TRANSFER)
                line += ":" + std::to_string(raised.integer64(1)) + ":" + std::to_string(raised.integer(2));
            seen.push_back(line);
        });
    }
    soap.config("DebugTrace=true");
    ASSERT_EQ(soap.send(xmlResponse(sum)), success);
    // The request was sent as well, yet no event tells of it. The answer's body is told in one
    // transfer with its full size, between one start and one end.
    EXPECT_THAT(seen, ElementsAre("11:1:1", "13:3:1:" + std::to_string(sum.size()) + ":100", "4:1:1"));
}

TEST_F(SoapExchange, NothingCanStartFromAnEventOfACall) {
    std::vector<Outcome> outcomes;
    soap.on(CORVANE_SOAP_EVENT_HEADER, [&](const HostEvent&) {
        // An answer can raise the header event several times. Acting on the first alone keeps the
        // list at six outcomes: five methods and one property.
        if (!outcomes.empty())
            return;
        for (const int method :
             {CORVANE_SOAP_METHOD_BUILD_PACKET, CORVANE_SOAP_METHOD_EVALUATE_PACKET, CORVANE_SOAP_METHOD_SEND_PACKET,
              CORVANE_SOAP_METHOD_SEND_REQUEST, CORVANE_SOAP_METHOD_RESET})
            outcomes.push_back(soap.call(method));
        outcomes.push_back(soap.trySet(CORVANE_SOAP_PROP_POST_DATA, "changed"));
    });
    std::string request;
    ASSERT_EQ(soap.send(xmlResponse(sum), &request), success);
    EXPECT_THAT(outcomes, ElementsAre(busy, busy, busy, busy, busy, busy));
    EXPECT_EQ(soap.packet(), sum);
    EXPECT_THAT(soap.params(), ElementsAre("sum|3|"));
    // A reset empties the URL, so the text still found here shows that the refused reset did not
    // take effect later.
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_URL).empty(), false);
}

TEST_F(SoapExchange, ReadsTheAnswerThatWentToTheLocalFile) {
    const std::string file = folder / "answer.xml";
    soap.set(CORVANE_SOAP_PROP_LOCAL_FILE, file);
    ASSERT_EQ(soap.send(xmlResponse(sum)), success);
    EXPECT_EQ(readFile(file), sum);
    // The body goes to the file and not into the transferred data, but the packet and the return
    // values are filled all the same.
    EXPECT_EQ(soap.bytes(CORVANE_SOAP_PROP_TRANSFERRED_DATA), "");
    EXPECT_EQ(soap.packet(), sum);
    EXPECT_THAT(soap.params(), ElementsAre("sum|3|"));
}

TEST_F(SoapExchange, ARedirectToAnotherServerCarriesNoCredentials) {
    std::string redirected;
    // The target is created first because its URL goes into the other server's redirect. The
    // string it writes to is declared before it and so outlives it.
    const ScriptedPeer target(answerWith(xmlResponse(sum), &redirected));
    const ScriptedPeer first(answerWith(httpResponse("307 Temporary Redirect\r\nLocation: " + urlOf(target, "/soap"))));
    soap.set(CORVANE_SOAP_PROP_FOLLOW_REDIRECTS, 1);
    soap.set(CORVANE_SOAP_PROP_USER, "ann");
    soap.set(CORVANE_SOAP_PROP_PASSWORD, "secret");
    soap.set(CORVANE_SOAP_PROP_URL, urlOf(first));
    std::vector<std::string> locations;
    soap.on(CORVANE_SOAP_EVENT_REDIRECT, [&](const HostEvent& event) { locations.push_back(event.text(0)); });
    ASSERT_EQ(soap.call(CORVANE_SOAP_METHOD_SEND_REQUEST), success);
    EXPECT_THAT(locations, ElementsAre(urlOf(target, "/soap")));
    // A 307 keeps the method, so the call is posted again and not turned into a GET. The user and
    // password are set on the client, yet the second server gets no header for them.
    EXPECT_THAT(redirected, HasSubstr("POST /soap HTTP/1.1\r\n"));
    EXPECT_THAT(redirected, Not(HasSubstr("Authorization")));
    EXPECT_THAT(soap.params(), ElementsAre("sum|3|"));

    const ScriptedPeer refusing(answerWith(httpResponse("302 Found\r\nLocation: " + urlOf(target))));
    // Parameter 1 of the event carries the handler's answer: 0 declines the redirect, and the 302
    // then ends the call as an HTTP status error.
    soap.on(CORVANE_SOAP_EVENT_REDIRECT, [](const HostEvent& event) { event.answer(1, 0); });
    soap.set(CORVANE_SOAP_PROP_URL, urlOf(refusing));
    const Outcome refused = soap.call(CORVANE_SOAP_METHOD_SEND_REQUEST);
    EXPECT_EQ(refused.code, CORVANE_ERR_HTTP_STATUS);
    EXPECT_FALSE(refused.text.empty());
}

TEST_F(SoapExchange, TheExampleCallsAService) {
    const ScriptedPeer server(answerWith(xmlResponse(sum)));
    // The example program has to be built before this test runs. It takes the URL, the method URI,
    // the method, and then a parameter's name and value, and prints a return value as name =
    // value.
    EXPECT_EQ(run({buildPath("examples/soap_call"), urlOf(server), "urn:calc", "Add", "a", "1"}), "sum = 3\n");
}

} // namespace
} // namespace corvane::test
