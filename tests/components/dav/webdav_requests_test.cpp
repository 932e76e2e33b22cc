/*
 * Runs the WebDAV component against a scripted local server and checks the request text it sends
 * and how it judges the answer. A test sets properties such as the lock token, depth or extra
 * headers, calls a method through exchange() or a peer of its own, and then compares the captured
 * request. The properties stay set between calls on the same host, so an earlier LOCK changes what
 * a later one sends. Other tests cover failures found before anything is sent, and calls made from
 * inside an event.
 */
#include "support/files.h"
#include "support/hosts/webdav.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const std::string created = httpResponse("201 Created");
const std::string noContent = httpResponse("204 No Content");
// The line breaks at both ends make a match cover one whole header line, not part of a longer one.
const std::string xmlType = "\r\nContent-Type: text/xml; charset=\"utf-8\"\r\n";

// The host and the temporary folder are made anew for each test, so a lock token or header set in
// one cannot leak into the next.
class WebDavRequests : public testing::Test {
protected:
    /// Runs a method that takes a second URL, and gives the head of the request.
    std::string headOfCopy(int method, const std::string& answer = created) {
        // The peer writes into this string through its address, so the string is declared first
        // and outlives the peer.
        std::string request;
        const ScriptedPeer server(answerWith(answer, &request));
        // The second URL is merely named in the request. No server has to listen there.
        EXPECT_EQ(dav.call(method, urlOf(server, "/a"), "http://127.0.0.1/b"), success);
        return headOf(request);
    }

    WebDavHost dav;
    TempDir folder;
};

// Extra headers, depth and lock token are set together once, and each kind of request must then
// pick just the ones that belong to it. COPY takes all three, the four methods in the loop take
// the extra headers alone, and UNLOCK takes the token alone.
TEST_F(WebDavRequests, EachRequestCarriesTheHeadersOfItsKind) {
    dav.set(CORVANE_WEBDAV_PROP_OTHER_HEADERS, "X-A: 1");
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_INFINITY);
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TOKEN, "opaquelocktoken:t1");

    std::string head = headOfCopy(CORVANE_WEBDAV_METHOD_COPY_RESOURCE);
    EXPECT_THAT(head, StartsWith("COPY /a HTTP/1.1\r\n"));
    // One match over several lines also fixes their order: the caller's headers, then Destination,
    // Depth and If. The bare token is wrapped as (<token>) for the If header.
    EXPECT_THAT(head, HasSubstr("\r\nX-A: 1\r\nDestination: http://127.0.0.1/b\r\nDepth: infinity\r\n"
                                "If: (<opaquelocktoken:t1>)\r\n"));
    EXPECT_THAT(head, Not(HasSubstr("Overwrite")));
    EXPECT_THAT(head, Not(HasSubstr("Content-Type")));
    EXPECT_THAT(headOfCopy(CORVANE_WEBDAV_METHOD_MOVE_RESOURCE), StartsWith("MOVE /a HTTP/1.1\r\n"));

    // PUT, DELETE and PROPPATCH leave the If header to the host: sent blindly it fails them elsewhere.
    const std::pair<int, std::string> others[] = {
        {CORVANE_WEBDAV_METHOD_DELETE_RESOURCE, "DELETE"},
        {CORVANE_WEBDAV_METHOD_PUT_RESOURCE, "PUT"},
        {CORVANE_WEBDAV_METHOD_MAKE_DIRECTORY, "MKCOL"},
        {CORVANE_WEBDAV_METHOD_GET_RESOURCE, "GET"},
    };
    // Depth and lock token are still set from above, so their absence here is a choice by method
    // and not a lack of values.
    for (const auto& [method, verb] : others) {
        std::string request;
        ASSERT_EQ(dav.exchange(method, created, &request), success) << verb;
        EXPECT_THAT(request, StartsWith(verb + " /dav/ HTTP/1.1\r\n"));
        EXPECT_THAT(request, HasSubstr("\r\nX-A: 1\r\n"));
        EXPECT_THAT(request, Not(HasSubstr("If:"))) << verb;
        EXPECT_THAT(request, Not(HasSubstr("Depth:"))) << verb;
        EXPECT_THAT(request, Not(HasSubstr("Content-Type"))) << verb;
    }

    std::string request;
    // UNLOCK names its token in Lock-Token, in angle brackets but without the parentheses of If,
    // and leaves out even the caller's own headers.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, noContent, &request), success);
    EXPECT_THAT(request, StartsWith("UNLOCK /dav/ HTTP/1.1\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nLock-Token: <opaquelocktoken:t1>\r\n"));
    EXPECT_THAT(request, Not(HasSubstr("X-A")));
    EXPECT_THAT(request, Not(HasSubstr("Depth")));
}

// A caller who writes an If line has full control of it. The name is recognised whatever its case,
// here "if:", and the generated line is dropped so that the request does not carry two conditions.
TEST_F(WebDavRequests, AnIfLineAmongTheOtherHeadersTakesThePlaceOfTheLockToken) {
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TOKEN, "t1");
    dav.set(CORVANE_WEBDAV_PROP_OTHER_HEADERS, "X-A: 1\r\nif: (<t2>) (<t3>)");
    const std::string head = headOfCopy(CORVANE_WEBDAV_METHOD_MOVE_RESOURCE);
    EXPECT_THAT(head, HasSubstr("\r\nif: (<t2>) (<t3>)\r\n"));
    EXPECT_THAT(head, Not(HasSubstr("t1")));

    std::string request;
    // With a token set this LOCK is a refresh, which would name t1 in a generated If line. The
    // caller's line suppresses it here too.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, lockAnswer("t1"), &request), success);
    EXPECT_THAT(request, Not(HasSubstr("(<t1>)")));
    // "X-If" merely ends like the header name. It must not count as an If line, so the generated
    // one returns.
    dav.set(CORVANE_WEBDAV_PROP_OTHER_HEADERS, "X-If: 1");
    EXPECT_THAT(headOfCopy(CORVANE_WEBDAV_METHOD_COPY_RESOURCE), HasSubstr("\r\nIf: (<t1>)\r\n"));
}

// The header line is still written when its value is empty.
TEST_F(WebDavRequests, ACopyToAnEmptyDestinationSaysSo) {
    std::string request;
    const ScriptedPeer server(answerWith(created, &request));
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_COPY_RESOURCE, urlOf(server, "/a"), ""), success);
    EXPECT_THAT(request, HasSubstr("\r\nDestination: \r\n"));
}

TEST_F(WebDavRequests, AnXmlBodyOrALockInfoIsShownBeforeItGoesOut) {
    std::vector<std::string> sending;
    // Keeps the events whose first parameter is 0, the sending direction, as "count|number|data".
    // Both numbers are 0 in an event raised before anything has gone out.
    dav.on(CORVANE_WEBDAV_EVENT_TRANSFER, [&](const HostEvent& event) {
        if (event.integer(0) == 0)
            sending.push_back(std::to_string(event.integer64(1)) + "|" + std::to_string(event.integer(2)) + "|" +
                              event.bytes(3));
    });
    std::string request;
    // A listing has no XML body to show, so its single sending event carries no data.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, multistatus(""), &request), success);
    EXPECT_EQ(sending, std::vector<std::string>{"0|0|"});

    const std::pair<int, std::string> requests[] = {{CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, multistatus("")},
                                                    {CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, lockAnswer("t1")}};
    for (const auto& [method, answer] : requests) {
        sending.clear();
        ASSERT_EQ(dav.exchange(method, answer, &request), success) << method;
        // front() on an empty vector is undefined, so the test stops here if no event came.
        ASSERT_FALSE(sending.empty()) << method;
        EXPECT_EQ(sending.front(), "0|0|" + bodyOf(request)) << method;
    }
    // A refresh shows the lock info too, but sends no body.
    sending.clear();
    // The LOCK in the loop left its token in the component, which turns this second LOCK into a
    // refresh.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, lockAnswer("t1"), &request), success);
    EXPECT_EQ(bodyOf(request), "");
    ASSERT_FALSE(sending.empty());
    EXPECT_THAT(sending.front(), StartsWith("0|0|<?xml"));
}

TEST_F(WebDavRequests, DepthMapsToItsHeader) {
    // The property is one higher than the header value: 1 gives "0", 2 gives "1" and 3 gives
    // "infinity". 0 means no header, and a value outside the range, such as 7, is treated the same
    // way.
    const std::pair<int, std::string> cases[] = {
        {0, ""}, {1, "Depth: 0\r\n"}, {2, "Depth: 1\r\n"}, {3, "Depth: infinity\r\n"}, {7, ""}};
    for (const auto& [depth, line] : cases) {
        dav.set(CORVANE_WEBDAV_PROP_DEPTH, depth);
        std::string request;
        ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, multistatus(""), &request), success);
        if (line.empty())
            EXPECT_THAT(request, Not(HasSubstr("Depth"))) << depth;
        else
            EXPECT_THAT(request, HasSubstr("\r\n" + line)) << depth;
    }
}

// The caller may end the headers with no line break, one or two. Left as given, none would glue
// Depth to the X-A line, and two would end the head before Depth.
TEST_F(WebDavRequests, OtherHeadersEndWithOneLineBreakBeforeTheGeneratedLines) {
    for (const std::string given : {"X-A: 1", "X-A: 1\r\n", "X-A: 1\r\n\r\n"}) {
        dav.set(CORVANE_WEBDAV_PROP_OTHER_HEADERS, given);
        dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_1);
        std::string request;
        ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, multistatus(""), &request), success);
        EXPECT_THAT(request, HasSubstr("\r\nX-A: 1\r\nDepth: 1\r\n")) << given;
    }
}

TEST_F(WebDavRequests, AProxyGetsNoCacheOnEveryRequestButUnlock) {
    // Sized before the peer takes the addresses of its elements. Growing the vector later would
    // move them.
    std::vector<std::string> requests(2);
    const ScriptedPeer proxy({answerWith(multistatus(""), &requests[0]), answerWith(noContent, &requests[1])});
    dav.set(CORVANE_WEBDAV_PROP_PROXY_SERVER, "127.0.0.1");
    dav.set(CORVANE_WEBDAV_PROP_PROXY_PORT, proxy.port());
    dav.set(CORVANE_WEBDAV_PROP_OTHER_HEADERS, "X-A: 1");
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_0);
    // The host name in the URL need not resolve, as the request goes to the proxy on the local
    // port.
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, "http://dav.example/a"), success);
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, "http://dav.example/a"), success);
    // The generated Cache-Control line stands between the caller's headers and Depth.
    EXPECT_THAT(requests[0], HasSubstr("\r\nX-A: 1\r\nCache-Control: no-cache\r\nDepth: 0\r\n"));
    EXPECT_THAT(requests[1], Not(HasSubstr("Cache-Control")));
}

// LocalFile stays set for the whole test, yet PUT is the one request here that sends it. The order
// matters: the first LOCK has no token and sends lock info, and its answer stores t1, which makes
// the last LOCK a refresh.
TEST_F(WebDavRequests, OnlyXmlBodiesAreLabelledXml) {
    const std::string file = folder.write("up.bin", "payload");
    dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, file);
    std::string request;
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, lockAnswer("t1"), &request), success);
    EXPECT_THAT(request, HasSubstr(xmlType));
    EXPECT_THAT(bodyOf(request), StartsWith("<?xml"));

    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, multistatus(""), &request), success);
    EXPECT_THAT(request, HasSubstr(xmlType));
    // An upload after a property request is no XML.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_PUT_RESOURCE, created, &request), success);
    // The XML type of the property request before must not stay behind for the upload.
    EXPECT_THAT(request, Not(HasSubstr("Content-Type")));
    EXPECT_THAT(request, EndsWith("\r\n\r\npayload"));
    // A refresh has no body.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, lockAnswer("t1"), &request), success);
    EXPECT_THAT(request, Not(HasSubstr("Content-Type")));
    EXPECT_THAT(request, HasSubstr("\r\nIf: (<t1>)\r\n"));
    EXPECT_THAT(request, EndsWith("\r\nContent-Length: 0\r\n\r\n"));
}

TEST_F(WebDavRequests, PutWithoutALocalFileSendsAnEmptyBodyAndPostSendsItsBytes) {
    std::string request;
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_PUT_RESOURCE, created, &request), success);
    EXPECT_THAT(request, EndsWith("\r\nContent-Length: 0\r\n\r\n"));

    const ScriptedPeer server(answerWith(okay, &request));
    // The explicit length of 3 keeps the NUL byte, which a plain literal would be cut at. The
    // expected tail counts 7 bytes for the same reason: four of line breaks and three of body.
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_POST_TO_RESOURCE, urlOf(server), std::string("a\0b", 3)), success);
    EXPECT_THAT(request, StartsWith("POST / HTTP/1.1\r\n"));
    EXPECT_THAT(request, EndsWith(std::string("\r\n\r\na\0b", 7)));
    EXPECT_EQ(dav.bytes(CORVANE_WEBDAV_PROP_TRANSFERRED_DATA), "okay");

    dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, folder / "none");
    // The outcome is the file error and not a failed connection, so the file is opened before the
    // server is contacted.
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_PUT_RESOURCE, "http://127.0.0.1:1/a"),
              (Outcome{CORVANE_ERR_LOCAL_FILE,
                       "Can't open LocalFile (" + folder / "none" + ": No such file or directory)."}));
}

// A line break inside a value would start a header line of its own. The check is made when a
// header is built, so it covers Destination, If and Lock-Token alike.
TEST_F(WebDavRequests, ALineBreakInAHeaderValueFailsBeforeAnythingIsSent) {
    const Outcome invalid{CORVANE_ERR_DAV_INVALID_VALUE, "The If header would hold a line break."};
    // Nothing listens there: a request that went out would fail otherwise.
    const std::string url = "http://127.0.0.1:1/a";
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_COPY_RESOURCE, url, "http://x/b\r\nX-Evil: 1").code,
              CORVANE_ERR_DAV_INVALID_VALUE);
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TOKEN, "t1\r\nX-Evil: 1");
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_MOVE_RESOURCE, url, "http://x/b"), invalid);
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, url), invalid);
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, url),
              (Outcome{CORVANE_ERR_DAV_INVALID_VALUE, "The Lock-Token header would hold a line break."}));
    // Setting the property does not check it, and the failed calls leave it as it was.
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "t1\r\nX-Evil: 1");
}

// A 207 answer to DELETE, MKCOL or COPY means that some member could not be handled, here one that
// is locked. It is a 2xx status, yet it has to end as a failure whose text is the status line.
TEST_F(WebDavRequests, AMultistatusAnswerToACollectionChangeIsAFailure) {
    const std::string partly = multistatus(davResponse("/dav/a/locked", "", "HTTP/1.1 423 Locked"));
    const Outcome refused{CORVANE_ERR_DAV_STATUS, "HTTP/1.1 207 Multi-Status"};
    for (const int method : {CORVANE_WEBDAV_METHOD_DELETE_RESOURCE, CORVANE_WEBDAV_METHOD_MAKE_DIRECTORY})
        EXPECT_EQ(dav.exchange(method, partly), refused) << method;
    std::string request;
    const ScriptedPeer server(answerWith(partly, &request));
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_COPY_RESOURCE, urlOf(server), "http://x/b"), refused);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_STATUS_LINE), refused.text);
    // The property update reports per property instead.
    dav.call(CORVANE_WEBDAV_METHOD_SET_PROPERTY, "color", "red");
    dav.set(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, CORVANE_WEBDAV_OPERATION_SET, 0);
    // The same answer is a success for PROPPATCH, whose results come inside the multistatus body.
    EXPECT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_PATCH_PROPERTIES, partly), success);
}

TEST_F(WebDavRequests, AMissingResourceIsAnHttpFailure) {
    // A 404 gives the general HTTP status code, unlike the DAV status code used for an unwanted
    // 207.
    EXPECT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_GET_RESOURCE, httpResponse("404 Not Found")).code,
              CORVANE_ERR_HTTP_STATUS);
}

TEST_F(WebDavRequests, AMethodCalledFromAnEventIsBusyAndChangesNothing) {
    // This listing fills the resources, and the next two lines add a property and a token, so that
    // each kind of state has something to lose in the event.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, multistatus(davResponse("/dav/", ""))), success);
    dav.call(CORVANE_WEBDAV_METHOD_SET_PROPERTY, "color", "red");
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TOKEN, "t1");
    std::vector<Outcome> fromEvent;
    dav.on(CORVANE_WEBDAV_EVENT_STATUS, [&](const HostEvent&) {
        // Reset and the listing would wipe or replace that state if they got past the busy check.
        for (const int method :
             {CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, CORVANE_WEBDAV_METHOD_LIST_DIRECTORY,
              CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, CORVANE_WEBDAV_METHOD_RESET})
            fromEvent.push_back(dav.call(method, "http://127.0.0.1:1/"));
    });
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_GET_RESOURCE, okay), success);
    // Five outcomes also show that the status event was raised once for the request.
    EXPECT_EQ(fromEvent, std::vector<Outcome>(5, busy));
    EXPECT_EQ(dav.properties(), std::vector<std::string>{"color||red|"});
    EXPECT_EQ(dav.resources(), std::vector<std::string>{"/dav/||"});
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "t1");
}

TEST_F(WebDavRequests, TheExampleListsACollection) {
    std::string request;
    const ScriptedPeer server(answerWith(
        multistatus(davResponse("/dav/", "") + davResponse("/dav/a.txt", "<D:getcontentlength>5</D:getcontentlength>"
                                                                         "<D:displayname>A</D:displayname>")),
        &request));
    // The example prints one line per resource, with path, length and display name parted by tabs.
    // The collection itself has neither of the last two, so its line ends in two tabs.
    EXPECT_EQ(run({buildPath("examples/webdav_list"), urlOf(server, "/dav/")}), "/dav/\t\t\n/dav/a.txt\t5\tA\n");
    EXPECT_THAT(request, HasSubstr("\r\nDepth: 1\r\n"));
    // Without a URL the example exits with 2 and writes its usage to the error stream.
    Process usage({buildPath("examples/webdav_list")});
    EXPECT_EQ(usage.wait(), 2);
    EXPECT_THAT(usage.errors(), HasSubstr("usage:"));
}

} // namespace
} // namespace corvane::test
