// The SOAP client, against nginx giving a fixed answer.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/curl.h"
#include "peers/expat.h"
#include "peers/web_server.h"

#include <corvane/soap.h>

#include <vector>

namespace corvane::bench {
namespace {

constexpr int callCount = 1000;
constexpr int largeValueCount = 250'000;
constexpr const char* methodName = "OrderStatus";
constexpr const char* methodUri = "urn:example:orders";
constexpr const char* contentType = "Content-Type: text/xml; charset=UTF-8";
constexpr const char* soapAction = "SOAPAction: urn:example:orders#OrderStatus";

/// A method response with these return values, as a service writes it.
std::string answerWith(const std::string& values) {
    return R"(<?xml version="1.0" encoding="utf-8"?>)"
           R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/")"
           R"( soap:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><soap:Body>)"
           R"(<m:OrderStatusResponse xmlns:m="urn:example:orders">)" +
           values + "</m:OrderStatusResponse></soap:Body></soap:Envelope>";
}

std::string statusAnswer() {
    return answerWith("<order>1042</order><state>shipped</state><carrier>Parcel Express</carrier>"
                      "<tracking>PX-7788-1234-5566</tracking><shipped>2026-02-02T10:00:00Z</shipped>"
                      "<expected>2026-02-04</expected><weight>2.35</weight>"
                      "<note>Left at the door when nobody answers</note>");
}

/// An answer of 40 bytes a value, each value as long as the others.
std::string largeAnswer(int values) {
    constexpr int width = 6;
    std::string text;
    for (int value = 1; value <= values; ++value) {
        const std::string number = std::to_string(value);
        text.append("<line>Article number ").append(width - number.size(), '0').append(number).append("</line>");
    }
    return answerWith(text);
}

std::string account(std::int64_t values, std::int64_t bytes) {
    return counted(values, "values of ") + counted(bytes, "bytes");
}

/// The return values of the answers so far.
struct Tally {
    std::int64_t values = 0;
    std::int64_t bytes = 0;

    std::string account() const { return bench::account(values, bytes); }
};

class OurClient : public Object {
public:
    explicit OurClient(const std::string& url) : Object(CORVANE_EXPORTS(DEZAV), CORVANE_SOAP_METHOD_CONFIG) {
        config("KeepAlive=true");
        set(CORVANE_SOAP_PROP_URL, url);
        set(CORVANE_SOAP_PROP_METHOD, methodName);
        set(CORVANE_SOAP_PROP_METHOD_URI, methodUri);
    }

    /// The call for one order: the answer has replaced the parameters of the one before.
    void describe(int order) {
        set(CORVANE_SOAP_PROP_PARAM_COUNT, 0);
        call(CORVANE_SOAP_METHOD_ADD_PARAM, "order", std::to_string(order));
        call(CORVANE_SOAP_METHOD_ADD_PARAM, "customer", "C-7712");
        call(CORVANE_SOAP_METHOD_ADD_PARAM, "language", "en");
    }

    std::string envelope(int order) {
        describe(order);
        call(CORVANE_SOAP_METHOD_BUILD_PACKET);
        return std::string(text(CORVANE_SOAP_PROP_POST_DATA));
    }

    void callFor(int order, Tally& tally) {
        describe(order);
        call(CORVANE_SOAP_METHOD_SEND_REQUEST);
        const int values = integer(CORVANE_SOAP_PROP_PARAM_COUNT);
        tally.values += values;
        for (int value = 0; value < values; ++value)
            tally.bytes += static_cast<std::int64_t>(text(CORVANE_SOAP_PROP_PARAM_VALUE, value).size());
    }
};

/// libcurl posts the envelopes that OurClient builds, and expat reads the return values' texts as they arrive.
class PeerClient : public Curl {
public:
    PeerClient() { useHeaders({contentType, soapAction}); }

    void post(const std::string& url, const std::string& envelope, Tally& tally) {
        XML_ParserReset(parser_.get(), nullptr);
        Reading reading{tally};
        XML_SetUserData(parser_.get(), &reading);
        XML_SetElementHandler(parser_.get(), startElement, endElement);
        XML_SetCharacterDataHandler(parser_.get(), characters);
        parseTransfer(parser_.get(), [&](const auto& receive) { send("POST", url, envelope, receive); });
    }

private:
    /// Envelope, Body, the method response, then its return values.
    static constexpr int valueDepth = 4;

    struct Reading {
        Tally& tally;
        int depth = 0;
    };

    static void startElement(void* data, const char* /*name*/, const char** /*attributes*/) {
        auto& reading = *static_cast<Reading*>(data);
        if (++reading.depth == valueDepth)
            ++reading.tally.values;
    }
    static void endElement(void* data, const char* /*name*/) { --static_cast<Reading*>(data)->depth; }
    static void characters(void* data, const char* /*text*/, int length) {
        auto& reading = *static_cast<Reading*>(data);
        if (reading.depth == valueDepth)
            reading.tally.bytes += length;
    }

    ExpatParser parser_ = namespaceParser();
};

} // namespace

Figure soapCalls() {
    const WebServer server(Scheme::Http);
    const std::string url = server.publish("answers/status.xml", statusAnswer());
    OurClient ours(url);
    PeerClient peer;
    std::vector<std::string> envelopes;
    for (int order = 0; order < callCount; ++order)
        envelopes.push_back(ours.envelope(order));

    Tally one;
    ours.callFor(0, one);
    return timeRatio(
        account(one.values * callCount, one.bytes * callCount),
        [&] {
            Tally tally;
            for (int order = 0; order < callCount; ++order)
                ours.callFor(order, tally);
            return tally.account();
        },
        [&] {
            Tally tally;
            for (const std::string& envelope : envelopes)
                peer.post(url, envelope, tally);
            return tally.account();
        });
}

Figure soapAnswerGrowth() {
    const WebServer server(Scheme::Http);
    const std::string large = server.publish("answers/large.xml", largeAnswer(largeValueCount));
    const std::string half = server.publish("answers/half.xml", largeAnswer(largeValueCount / 2));
    OurClient ours(large);
    Tally one;
    ours.callFor(0, one);
    const auto callsTo = [&](const std::string& url, int times) {
        ours.set(CORVANE_SOAP_PROP_URL, url);
        Tally tally;
        for (int time = 0; time < times; ++time)
            ours.callFor(0, tally);
        return tally.account();
    };
    return timeRatio(
        one.account(), [&] { return callsTo(large, 1); }, [&] { return callsTo(half, 2); });
}

} // namespace corvane::bench
