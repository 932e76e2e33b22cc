/*
 * Replays recorded HTTP answers to a response reader and checks where an answer ends, what the
 * host is given, which failure results and whether the connection could carry another request.
 * Tables of Case rows go through check(), which repeats a row in several piece sizes, so that no
 * result may depend on how the bytes were split. The remaining tests feed a RecordedResponse
 * directly to look at the session's data and headers. Compressed bodies are made by Python, which
 * measures the decoder against another implementation.
 */
#include "http/recorded_response.h"
#include "support/process.h"
#include "support/status.h"

namespace corvane::test {
namespace {

using namespace std::string_literals;

const std::string ok = "HTTP/1.1 200 OK\r\n";
const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
const Outcome cut{151, "Server disconnected before sending a complete response."};

// Reusable and Alone are finished before the stream ends, but Alone leaves a connection that
// cannot be used again. WithTheConnection is finished by the end of the stream, be it a body
// without a length or an answer cut short.
enum class Ends { Reusable, Alone, WithTheConnection };

struct Case {
    std::string answer;
    // The body between angle brackets: "" means that none was begun, "<>" that it was empty. The
    // closing bracket comes after a failure too.
    std::string reported;
    Ends ends;
    Outcome outcome;
};

void check(const Case& expected) {
    // npos feeds the answer whole, 7 cuts inside lines and chunks, and 1 parts even a CR from its
    // LF.
    for (const std::size_t pieceSize : {std::string::npos, std::size_t{7}, std::size_t{1}}) {
        SCOPED_TRACE(testing::PrintToString(expected.answer.substr(0, 200)) + " by " + std::to_string(pieceSize));
        HttpSession session;
        session.settings.allowHttpCompression = 1;
        session.settings.followRedirects = RedirectPolicy::Always;
        RecordedResponse response(session);
        response.feed(expected.answer, pieceSize);
        // This has to be asked before endOfStream(), or Alone and WithTheConnection could not be
        // told apart.
        EXPECT_EQ(response.reader.isFinished(), expected.ends != Ends::WithTheConnection);
        response.reader.endOfStream({});
        EXPECT_EQ(outcomeOf(response.reader.outcome()), expected.outcome);
        EXPECT_EQ(response.reported, expected.reported);
        EXPECT_EQ(response.reader.leavesConnectionUsable(), expected.ends == Ends::Reusable);
    }
}

TEST(ResponseReader, FindsTheEndOfEveryKindOfBody) {
    // The first chunked row declares A, ten bytes in hexadecimal, whose data holds CR and LF that
    // must not pass for the chunk's end. Chunked framing overrides a Content-Length if it is the
    // last transfer coding; with foo after it, the raw bytes run to the end of the connection. The
    // 302 row has a Location to follow, so its body is neither awaited nor reported, unlike that
    // of the 300 row.
    const Case cases[] = {
        {ok + "Content-Length: 5\r\n\r\nhello", "<hello>", Ends::Reusable},
        {"HTTP/1.1 200\ncontent-length:0\n\n", "<>", Ends::Reusable},
        {ok + "Connection: Upgrade, close\r\nContent-Length: 1\r\n\r\nx", "<x>", Ends::Alone},
        {"HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx", "<x>", Ends::Alone},
        {"HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 1\r\n\r\nx", "<x>", Ends::Reusable},
        {ok + "\r\nto the end", "<to the end>", Ends::WithTheConnection},
        {chunked + "A;x=1\r\n01\r\n456\r8\r\r\n1\r\n\n\r\n0\r\nA: b\r\nC: d\r\n\r\n", "<01\r\n456\r8\r\n>",
         Ends::Reusable},
        {ok + "Content-Length: 1\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", "<ab>", Ends::Reusable},
        {ok + "Transfer-Encoding: gzip,, chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", "<ab>", Ends::Reusable},
        {ok + "Transfer-Encoding: chunked, foo\r\nContent-Length: 1\r\n\r\n1\r\nx\r\n0\r\n\r\n",
         "<1\r\nx\r\n0\r\n\r\n>", Ends::WithTheConnection},
        {ok + "Transfer-Encoding: chunked\r\nTransfer-Encoding: foo\r\n\r\n0\r\n\r\n", "<0\r\n\r\n>",
         Ends::WithTheConnection},
        {"HTTP/1.1 103 Hints\r\nHint: x\r\n\r\n" + ok + "Content-Length: 1\r\n\r\nx", "<x>", Ends::Reusable},
        {"HTTP/1.1 204 None\r\n\r\n", "", Ends::Reusable},
        {"HTTP/1.1 304 Same\r\nContent-Length: 9\r\n\r\n", "", Ends::Reusable},
        {"HTTP/1.1 101 Switching\r\n\r\n", "", Ends::Alone},
        {"HTTP/1.1 302 Found\r\nLocation: /\r\nContent-Length: 9\r\n\r\nmov", "", Ends::Alone},
        {"HTTP/1.1 300 Choose\r\nContent-Length: 1\r\n\r\nx", "<x>", Ends::Reusable},
    };
    for (const Case& each : cases)
        check(each);
}

TEST(ResponseReader, RefusesMalformedFraming) {
    const Outcome badLength{151, "Invalid Content-Length in response."};
    const Outcome badSize{151, "Invalid chunk size in response."};
    const Outcome noStatus{151, "HTTP protocol error. 0 ."};
    const Outcome nul{151, "Response header contains a NUL byte."};
    // Malformed lines end the answer at once, while "<html>" has no line end and so waits for the
    // stream to end. Lengths may reach 2^63 - 1: 9223372036854775807 is accepted and then cut, one
    // more is refused, as is the chunk size 8000000000000000, which is 2^63. Rows with an embedded
    // NUL need the s suffix, since a plain literal would be cut there.
    const Case cases[] = {
        {"no status\r\n\r\nline", "", Ends::Alone, noStatus},
        {"\r\n" + ok + "Content-Length: 0\r\n\r\n", "", Ends::Alone, noStatus},
        {"<html>", "", Ends::WithTheConnection, noStatus},
        {"HTTP/1.1 200 OK", "", Ends::WithTheConnection, cut},
        {"HTTP/1.1\r200", "", Ends::WithTheConnection, cut},
        {"HTTP/1.1 2000 OK\r\n\r\n", "", Ends::Alone, {151, "HTTP protocol error. 2000 OK."}},
        {"HTTP/1.1 100 Go\r\n\r\nhttp/1.1 200 OK\r\n", "", Ends::Alone, {151, "HTTP protocol error. 200 OK."}},
        {"HTTP/1.1 200 O\0K\r\n"s, "", Ends::Alone, nul},
        {ok + "A: b\0c\r\n"s, "", Ends::Alone, nul},
        {chunked + "0\r\nA:\0\r\n\r\n"s, "<>", Ends::Alone, nul},
        {ok + "Content-Length: -1\r\n", "", Ends::Alone, badLength},
        {ok + "Content-Length: 5x\r\n", "", Ends::Alone, badLength},
        {ok + "Content-Length: 9223372036854775808\r\n", "", Ends::Alone, badLength},
        {ok + "Content-Length: 1\r\nContent-Length: 2\r\n", "", Ends::Alone, badLength},
        {chunked + "1\r\nx\r\nzz\r\n", "<x>", Ends::Alone, badSize},
        {chunked + "-1\r\n", "<>", Ends::Alone, badSize},
        {chunked + "8000000000000000\r\n", "<>", Ends::Alone, badSize},
        {chunked + "1\r\nxy\r\n", "<x>", Ends::Alone, {151, "A chunk is longer than its size."}},
        {ok + "Content-Length: 9223372036854775807\r\n\r\nx", "<x>", Ends::WithTheConnection, cut},
    };
    for (const Case& each : cases)
        check(each);
}

TEST(ResponseReader, AnAnswerCutAtAnyByteFails) {
    for (const std::string& answer :
         {"HTTP/1.1 100 Go\r\n\r\n" + ok + "Content-Length: 3\r\n\r\nabc", chunked + "2\r\nab\r\n0\r\n"}) {
        // The loop stops one byte short of the text. Length 0 is a server that closes without a
        // word, and a prefix holding just the 100 answer is still incomplete.
        for (std::size_t length = 0; length < answer.size(); ++length) {
            HttpSession session;
            RecordedResponse response(session);
            response.feed(answer.substr(0, length));
            response.reader.endOfStream({});
            EXPECT_EQ(outcomeOf(response.reader.outcome()), cut) << answer.substr(0, length);
        }
    }
}

TEST(ResponseReader, BytesBeyondTheLengthAreDroppedWithTheConnection) {
    HttpSession session;
    RecordedResponse response(session);
    // The surplus looks like an answer of its own, which a reused connection could hand to the
    // next request.
    response.feed(ok + "Content-Length: 2\r\n\r\nabHTTP/1.1 200 Smuggled\r\n\r\n");
    EXPECT_EQ(session.response.transferredData, "ab");
    EXPECT_FALSE(response.reader.leavesConnectionUsable());
}

TEST(ResponseReader, KeepsLongAndFoldedHeadersUpToTheLimit) {
    const std::string value(100'000, 'v');
    const std::string headers = "Long: " + value + "\r\nFolded:\t one\r\n two\r\nBare\r\nCr: a";
    HttpSession session;
    RecordedResponse response(session);
    // No blank line is sent, so the head stays open and the second feed below continues it past
    // the limit.
    response.feed(ok + headers + "\rb\r\n", 4000);
    EXPECT_EQ(session.response.transferredHeaders, headers + " b\r\n");
    ASSERT_EQ(session.response.headers.count(), 4);
    EXPECT_EQ(session.response.header("long"), value);
    EXPECT_EQ(session.response.header("Folded"), "one\ttwo");
    EXPECT_EQ(session.response.header("Cr"), "a b");

    response.feed(std::string(ResponseParser::headLimit, 'x'), 4000);
    EXPECT_EQ(outcomeOf(response.reader.outcome()), (Outcome{151, "The response header is too large."}));
}

TEST(ResponseReader, DecodesWhatPythonCompressed) {
    // The gzip data made by named() carries a file name in its header, an optional field that the
    // decoder has to skip.
    const auto packed = [](const std::string& expression) {
        return python("import gzip, io, sys, zlib\n"
                      "def named(data):\n"
                      "    out = io.BytesIO()\n"
                      "    with gzip.GzipFile('name', 'wb', fileobj=out) as file: file.write(data)\n"
                      "    return out.getvalue()\n"
                      "sys.stdout.buffer.write(" +
                      expression + ")");
    };
    const auto answer = [](const std::string& coding, const std::string& body) {
        return ok + "Content-Encoding: " + coding + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body;
    };
    const std::string gzip = packed("named(b'hello')");
    const std::string zlib = packed("zlib.compress(b'z' * 200000)");
    const std::string fiveTimes = packed("named(named(named(named(named(b'hello')))))");
    const std::string zlibInGzip = packed("named(zlib.compress(b'z' * 200000))");
    const std::string large = "<" + std::string(200'000, 'z') + ">";
    // A gzip member ends with a CRC of four bytes and a length of four, so this flips a bit in the
    // first CRC byte. The content is reported before the check can fail.
    std::string wrongCrc = gzip;
    wrongCrc[gzip.size() - 8] ^= 1;
    const Outcome damaged{151, "Could not decompress content."};

    // Cutting two bytes from the front and four from the end of the zlib data leaves bare deflate,
    // which is accepted under the same name. Codings are undone from last to first, and empty list
    // members don't count, so the row with the gap has five. Six codings, or an unknown one such
    // as br, leave the body as it came.
    const Case cases[] = {
        {answer("GZip", gzip), "<hello>", Ends::Reusable},
        {answer("gzip", gzip + gzip + std::string(3, '\0')), "<hellohello>", Ends::Reusable},
        {answer("deflate", zlib), large, Ends::Reusable},
        {answer("deflate", zlib.substr(2, zlib.size() - 6)), large, Ends::Reusable},
        {answer("gzip", ""), "<>", Ends::Reusable},
        {answer("x-gzip", gzip), "<" + gzip + ">", Ends::Reusable},
        {answer("gzip,gzip, ,gzip ,gzip,gzip", fiveTimes), "<hello>", Ends::Reusable},
        {answer("deflate\r\nContent-Encoding: gzip", zlibInGzip), large, Ends::Reusable},
        {answer("gzip, gzip, gzip, gzip, gzip, gzip", fiveTimes), "<" + fiveTimes + ">", Ends::Reusable},
        {answer("deflate, br", zlibInGzip), "<" + zlibInGzip + ">", Ends::Reusable},
        {answer("gzip, gzip", gzip), "<>", Ends::Alone, {102, "The GZIP header is invalid."}},
        {answer("gzip", "plain text"), "<>", Ends::Alone, {102, "The GZIP header is invalid."}},
        {answer("gzip", wrongCrc), "<hello>", Ends::Alone, damaged},
        {answer("gzip", gzip.substr(0, gzip.size() - 1)), "<hello>", Ends::Alone, damaged},
        {answer("gzip", gzip + gzip.substr(0, 5)), "<hello>", Ends::Alone, damaged},
        {answer("deflate", "\xFF\xFF\xFF"), "<>", Ends::Alone, damaged},
    };
    for (const Case& each : cases)
        check(each);
}

} // namespace
} // namespace corvane::test
