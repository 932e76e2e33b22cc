/*
 * Runs the HTTPS component against scripted local peers and compares its outcomes, events,
 * properties and files with what the wire data calls for. A test sets up the shared host object,
 * lets a peer give one raw answer, and then reads back what the host object kept. Settings,
 * handlers and the last response stay in that object between calls, so later steps of a test build
 * on earlier ones. The cases cover framing, redirects, cookies, content codings, malformed heads
 * and the writing of a local file.
 */
#include "support/files.h"
#include "support/hosts/http.h"
#include "support/process.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace corvane::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Le;
using namespace std::string_literals;

class HttpsResponse : public testing::Test {
protected:
    // The peer lives only as long as this call, so each use gets a new server with its own single
    // answer. What a test checks afterwards must come from the returned outcome or from the state
    // of the host object.
    Outcome receive(const std::string& answer, int method = CORVANE_HTTPS_METHOD_GET) {
        const ScriptedPeer server(answerWith(answer));
        return https.call(method, urlOf(server));
    }

    HttpsHost https;
    TempDir folder;
};

TEST_F(HttpsResponse, EventsComeInOrderWithTheirValues) {
    std::vector<std::string> log;
    const auto note = [&](int event, auto describe) {
        // The describer is copied into the handler because the parameter is gone when the events
        // arrive, while the log is shared by reference and must outlive the call.
        https.on(event, [&log, describe](const HostEvent& raised) { log.push_back(describe(raised)); });
    };
    note(CORVANE_HTTPS_EVENT_CONNECTED, [](auto& e) { return "connected " + e.text(1); });
    note(CORVANE_HTTPS_EVENT_DISCONNECTED, [](auto& e) { return "disconnected " + e.text(1); });
    note(CORVANE_HTTPS_EVENT_START_TRANSFER, [](auto& e) { return "start " + std::to_string(e.integer(0)); });
    note(CORVANE_HTTPS_EVENT_END_TRANSFER, [](auto& e) { return "end " + std::to_string(e.integer(0)); });
    note(CORVANE_HTTPS_EVENT_STATUS, [](auto& e) { return e.text(0) + std::to_string(e.integer(1)) + e.text(2); });
    note(CORVANE_HTTPS_EVENT_HEADER, [](auto& e) { return e.text(0); });
    note(CORVANE_HTTPS_EVENT_SET_COOKIE, [](auto& e) {
        return e.text(0) + e.text(1) + e.text(2) + e.text(3) + e.text(4) + std::to_string(e.integer(5));
    });
    note(CORVANE_HTTPS_EVENT_TRANSFER, [](auto& e) {
        return std::to_string(e.integer64(1)) + " " + std::to_string(e.integer(2)) + "% " + e.text(3);
    });

    https.set(CORVANE_HTTPS_PROP_POST_DATA, "data");
    // The attributes stand here in another order than in the event: name, value, expires, domain,
    // path and secure flag come out as "nvedp1".
    const std::string head = "HTTP/1.1 404 Not Found\r\nSet-Cookie: n=v; Secure; Path=p; Domain=d; Expires=e\r\n";
    // The interim 100 answer leaves no trace in the log: only the 404 raises a status event. The
    // error status fails the call with 151, yet the body is still delivered and kept.
    EXPECT_EQ(receive("HTTP/1.1 100 Continue\r\n\r\n" + head + "\r\ngone", CORVANE_HTTPS_METHOD_POST),
              (Outcome{151, "HTTP protocol error. 404 Not Found."}));
    // There are two transfers, 0 for the posted data and 1 for the answer. The answer gives no
    // length, so its progress is reported as -1 percent.
    EXPECT_THAT(log, ElementsAre("connected OK", "start 0", "4 3% ", "end 0", "HTTP/1.1404Not Found", "Set-Cookie",
                                 "nvedp1", "start 1", "4 -1% gone", "end 1", "disconnected OK"));
    // The header property keeps the line end of its last header but leaves out the blank line that
    // closes the head.
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_STATUS_LINE) + "\r\n" + https.text(CORVANE_HTTPS_PROP_TRANSFERRED_HEADERS),
              head);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_PARSED_HEADER_FIELD, 0), "Set-Cookie");
    EXPECT_EQ(https.body(), "gone");
    // A cookie event does not mean that the cookie was stored: this one was reported above, and
    // the count is still 0.
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_COOKIE_COUNT), 0);
}

TEST_F(HttpsResponse, TheLimitBoundsWhatIsKeptButNotWhatIsReported) {
    std::string reported;
    https.on(CORVANE_HTTPS_EVENT_TRANSFER, [&](const HostEvent& event) { reported += event.text(3); });
    // With a limit of 4, the chunk "abc" fits whole and "def" gives only its first byte, so "abcd"
    // is kept. The event still sees all 7 bytes, and BytesTransferred counts those 7 without the
    // chunk framing.
    https.set(CORVANE_HTTPS_PROP_TRANSFERRED_DATA_LIMIT, std::int64_t{4});
    EXPECT_EQ(
        receive("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n3\r\ndef\r\n1\r\ng\r\n0\r\n\r\n"),
        success);
    EXPECT_EQ(https.body(), "abcd");
    EXPECT_EQ(reported, "abcdefg");
    EXPECT_EQ(https.config("BytesTransferred"), "7");
}

TEST_F(HttpsResponse, LocalFileTakesOnlyASuccessfulBody) {
    const std::string path = folder.write("file", "old");
    https.set(CORVANE_HTTPS_PROP_LOCAL_FILE, path);
    // The body of an error status goes to the property, not to the file.
    EXPECT_EQ(receive(httpResponse("404 Not Found", "gone")).code, 151);
    EXPECT_EQ(https.body(), "gone");
    // A successful HEAD has no body to store and must not empty the file, whereas the GET below
    // has an empty body and does.
    EXPECT_EQ(receive(httpResponse("200 OK"), CORVANE_HTTPS_METHOD_HEAD), success);
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(receive(httpResponse("200 OK")), success);
    EXPECT_EQ(readFile(path), "");

    // The path is set while the headers are being reported and still applies to this answer, so
    // the component must not settle on a target before these events are over.
    https.on(CORVANE_HTTPS_EVENT_HEADER, [&](auto&) { https.set(CORVANE_HTTPS_PROP_LOCAL_FILE, folder / "late"); });
    EXPECT_EQ(receive(httpResponse("200 OK", "new")), success);
    EXPECT_EQ(readFile(folder / "late"), "new");
    EXPECT_EQ(https.body(), "");
}

TEST_F(HttpsResponse, ACutBodyLeavesTheLocalFileAsItWas) {
    const std::string path = folder.write("file", "old");
    ::chmod(path.c_str(), 0640);
    https.set(CORVANE_HTTPS_PROP_LOCAL_FILE, path);
    // It promises 100 bytes and sends 3 before the connection ends.
    const std::string cut = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nnew";
    EXPECT_NE(receive(cut).code, CORVANE_OK);
    EXPECT_EQ(readFile(path), "old");
    // A single entry shows that no partly written file was left beside the target.
    EXPECT_THAT(folder.list(), ElementsAre("file"));

    EXPECT_EQ(receive(httpResponse("200 OK", "new")), success);
    EXPECT_EQ(readFile(path), "new");
    // The mode set at the start survives the successful write, so new content must not bring
    // default permissions with it.
    EXPECT_EQ(permissionsOf(path), 0640U);
    EXPECT_THAT(folder.list(), ElementsAre("file"));

    // A ranged transfer, which a host uses to resume one, writes into the file itself.
    https.set(CORVANE_HTTPS_PROP_RANGE, "3-");
    // The partial bytes stay, unlike in the cut transfer above. The file holds "more" and not
    // "newmore", so the offset 3 of the range is not used as a position in the file.
    EXPECT_NE(receive("HTTP/1.1 206 Partial Content\r\nContent-Length: 100\r\n\r\nmore").code, CORVANE_OK);
    EXPECT_EQ(readFile(path), "more");
}

TEST_F(HttpsResponse, ALocalFileThatFailsFailsTheCallAndSaysWhy) {
    // The first two paths can't be opened and give 302. /dev/full opens but refuses what is
    // written to it, which gives 7.
    const std::pair<std::string, Outcome> cases[] = {
        {folder / "no/folder",
         {302, "Can't open local file for writing (" + folder / "no/folder" + ": No such file or directory)."}},
        {folder.path(), {302, "Can't open local file for writing (" + folder.path() + ": Is a directory)."}},
        {"/dev/full", {7, "Error writing to LocalFile (/dev/full: No space left on device)."}},
    };
    // This is not cleared between the cases, but their outcomes all differ, so one left over from
    // the case before would be noticed.
    Outcome raised;
    https.on(CORVANE_HTTPS_EVENT_ERROR, [&](const HostEvent& event) { raised = event.outcome(); });
    // A call from an event must not replace the outcome.
    https.on(CORVANE_HTTPS_EVENT_END_TRANSFER, [&](auto&) { https.set(CORVANE_HTTPS_PROP_ACCEPT, ""); });
    for (const auto& [path, outcome] : cases) {
        https.set(CORVANE_HTTPS_PROP_LOCAL_FILE, path);
        EXPECT_EQ(receive(httpResponse("200 OK", "body")), outcome);
        EXPECT_EQ(raised, outcome);
    }
}

TEST_F(HttpsResponse, CookiesReturnToTheirServerOnly) {
    std::string atOther;
    std::string backHome;
    // This peer has to exist first because the redirect sent by the other one contains its port.
    ScriptedPeer other(answerWith(httpResponse("200 OK"), &atOther));
    const std::string otherUrl = "http://localhost:" + std::to_string(other.port()) + "/";
    // The first answer sets a cookie and redirects to the same server, and the second redirects to
    // the other one. The request captured in between shows whether the cookie came back.
    ScriptedPeer home({answerWith(httpResponse("302 Found\r\nSet-Cookie: id=7; Path=/\r\nLocation: next")),
                       answerWith(httpResponse("302 Found\r\nLocation: " + otherUrl), &backHome)});
    https.set(CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    https.call(CORVANE_HTTPS_METHOD_ADD_COOKIE, "own", "1");
    ASSERT_EQ(https.get(urlOf(home)), success);
    // The peers fill the captured requests, so both are finished before the strings are read.
    home.finish();
    other.finish();
    // The cookie added by the host goes to both servers, but the one set by the first server is
    // absent from the request to the second.
    EXPECT_THAT(backHome, HasSubstr("Cookie: own=1; id=7\r\n"));
    EXPECT_THAT(atOther, HasSubstr("Cookie: own=1\r\n"));
    // Three requests were answered, but the host sees the start of only one transfer.
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_START_TRANSFER), 1);

    // Writing the server name in capitals leaves the received cookie in place at index 1. Moving
    // to a different host then brings the count from 2 to 1.
    https.set(CORVANE_HTTPS_PROP_URL_SERVER, "LOCALHOST");
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_COOKIE_PATH, 1), "/");
    https.set(CORVANE_HTTPS_PROP_URL, "http://elsewhere/");
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_COOKIE_COUNT), 1);
}

TEST_F(HttpsResponse, TheHostCanRefuseARedirect) {
    https.set(CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    https.on(CORVANE_HTTPS_EVENT_REDIRECT, [](const HostEvent& event) {
        EXPECT_EQ(event.text(0), "/next");
        EXPECT_EQ(event.integer(1), 1);
        // Parameter 1 arrives as 1, which means follow, and answering 0 refuses the redirect.
        event.answer(1, 0);
    });
    EXPECT_EQ(receive(httpResponse("301 Moved\r\nLocation: /next")), (Outcome{151, "HTTP protocol error. 301 Moved."}));
    // The URL property already holds the target as the header gave it, although it was not
    // requested.
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_URL), "/next");
}

TEST_F(HttpsResponse, AnAnswerWithoutAStatusLineIsRefused) {
    // Whatever can be read of the status line goes into the message. A bad version still yields
    // "200 OK", a code that is no number counts as 0, and an answer that doesn't begin with a
    // status line yields 0 and no reason, even if only a blank line comes first.
    const std::pair<std::string, Outcome> cases[] = {
        {"<html><body>old</body></html>\r\n", {151, "HTTP protocol error. 0 ."}},
        {"<p>unended", {151, "HTTP protocol error. 0 ."}},
        {"\r\n" + okay, {151, "HTTP protocol error. 0 ."}},
        {"\x89PNG\r\n\x1A\n\x01\x02", {151, "HTTP protocol error. 0 ."}},
        {"HTTP/x 200 OK\r\nContent-Length: 0\r\n\r\n", {151, "HTTP protocol error. 200 OK."}},
        {"HTTP/1.1 abc OK\r\nContent-Length: 0\r\n\r\n", {151, "HTTP protocol error. 0 OK."}},
    };
    for (const auto& [answer, outcome] : cases) {
        // The counts below add up over calls, so the events of the case before must go.
        https.events().clear();
        EXPECT_EQ(receive(answer), outcome) << answer;
        EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_STATUS_LINE), "");
        EXPECT_EQ(https.body(), "");
        EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_STATUS) + https.count(CORVANE_HTTPS_EVENT_TRANSFER), 0);
    }
    // A missing reason phrase is accepted, and without a length the body runs to the end of the
    // connection.
    EXPECT_EQ(receive("HTTP/1.0 200\r\n\r\nbody"), success);
    EXPECT_EQ(https.body(), "body");
}

TEST_F(HttpsResponse, ANulInTheHeadRefusesTheResponse) {
    const Outcome nul{151, "Response header contains a NUL byte."};
    https.set(CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    // The s suffix keeps what follows the NUL. As a plain literal the text would end at "/shown"
    // and the case would test nothing.
    const ScriptedPeer server(answerWith(httpResponse("302 Found\r\nLocation: /shown\0/hidden"s)));
    const std::string url = urlOf(server);
    EXPECT_EQ(https.get(url), nul);
    // The response is refused before its Location has any effect, so neither the event nor the URL
    // shows the part in front of the NUL.
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_REDIRECT), 0);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_URL), url);

    // The NUL stands in the reason, in a header value and in a header name.
    for (const std::string& head : {"200 O\0K"s, "200 OK\r\nX: a\0b"s, "200 OK\r\nX\0Y: ab"s})
        EXPECT_EQ(receive(httpResponse(head, "body")), nul);
}

TEST_F(HttpsResponse, ABareCrInTheHeadIsABlank) {
    std::string value;
    https.on(CORVANE_HTTPS_EVENT_HEADER, [&](const HostEvent& event) { value = event.text(1); });
    // Each CR without a LF becomes one blank. Set-Cookie therefore stays part of the value of X
    // and starts no header, and the CR before the final CRLF leaves a blank at the end.
    EXPECT_EQ(receive("HTTP/1.1 200 O\rK\r\nX: a\rSet-Cookie: b\r\r\n\r\n"), success);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_STATUS_LINE), "HTTP/1.1 200 O K");
    EXPECT_EQ(value, "a Set-Cookie: b ");
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_PARSED_HEADER_VALUE, 0), value);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_TRANSFERRED_HEADERS), "X: " + value + "\r\n");
}

TEST_F(HttpsResponse, OnlyALastCodingOfChunkedFramesTheBody) {
    const std::string chunks = "3\r\nabc\r\n0\r\n\r\n";
    // Asks for the connection to be kept, so that finding it closed below is a result of the
    // framing.
    https.config("KeepAlive=1");
    // The same list of codings is written once in one header and once spread over two.
    for (const std::string& codings : {"chunked, foo"s, "chunked\r\nTransfer-Encoding: foo"s}) {
        const ScriptedPeer server([&](Wire& client) {
            readRequest(client);
            // Neither the length of 1 nor the chunk sizes may apply: the body is all 13 bytes as
            // they were sent.
            client.send("HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: " + codings + "\r\n\r\n" + chunks);
            // Ending the sending side marks the end of the body. The peer then reads on until the
            // client closes, so it doesn't close first.
            client.shutdownWrite();
            client.readToEnd();
        });
        EXPECT_EQ(https.get(urlOf(server)), success);
        EXPECT_EQ(https.body(), chunks);
        EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_CONNECTED), 0);
    }
}

TEST_F(HttpsResponse, EveryContentCodingIsUndoneTheLastFirstAndInBlocks) {
    constexpr std::size_t size = 64 << 20;
    // The data is packed with zlib first and gzip second, matching the order in the headers, so
    // gzip has to be undone first.
    const std::string body = python("import gzip, sys, zlib\n"
                                    "sys.stdout.buffer.write(gzip.compress(zlib.compress(bytes(" +
                                    std::to_string(size) + "))))");
    std::vector<std::size_t> blocks;
    std::size_t delivered = 0;
    https.on(CORVANE_HTTPS_EVENT_TRANSFER, [&](const HostEvent& event) {
        // Only the lengths are noted, so the handler itself holds no copy of the data while memory
        // is measured.
        blocks.push_back(static_cast<std::size_t>(event.lengths[3]));
        delivered += blocks.back();
    });
    https.set(CORVANE_HTTPS_PROP_ALLOW_HTTP_COMPRESSION, 1);
    https.set(CORVANE_HTTPS_PROP_LOCAL_FILE, folder / "file");
    // The comma at the end leaves an empty list element that must be skipped. The answer is built
    // before the peak is reset, so it doesn't count as growth.
    const std::string answer = httpResponse("200 OK\r\nContent-Encoding: deflate,\r\nContent-Encoding: gzip", body);
    const std::int64_t before = resetPeakMemory();
    EXPECT_EQ(receive(answer), success);
    // The peak may grow by less than 8 MiB for 64 MiB of output, which rules out holding the whole
    // body.
    EXPECT_LT(peakMemory() - before, size / 8);
    EXPECT_EQ(delivered, size);
    EXPECT_THAT(blocks, Each(Le(std::size_t{64} << 10)));
    // This counts the compressed bytes received, not the 64 MiB delivered.
    EXPECT_EQ(https.config("BytesTransferred"), std::to_string(body.size()));
    // Compared as a truth value, because a failed EXPECT_EQ would try to print both strings.
    EXPECT_TRUE(readFile(folder / "file") == std::string(size, '\0'));

    https.set(CORVANE_HTTPS_PROP_LOCAL_FILE, "");
    // If the list can't be undone as a whole, the body must come out exactly as it was sent and
    // the call still succeeds. The second list ends in gzip, which really is the outer layer here,
    // so a partial decoding would show.
    for (const std::string& codings : {"gzip, br"s, "deflate, gzip, gzip, gzip, gzip, gzip"s}) {
        EXPECT_EQ(receive(httpResponse("200 OK\r\nContent-Encoding: " + codings, body)), success);
        EXPECT_TRUE(https.body() == body) << codings;
    }
}

} // namespace
} // namespace corvane::test
