// SNPPS against Net::SNPP::Server: a message with a "." line, a refused page and a page to another pager on the same
// connection, and a reconnect in clear text.
#include "support/hosts/snpp.h"
#include "support/peers/server.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;

// Only text that ends in a newline counts as a line: "a\nb" gives just "a".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(SnppInterop, PagesWithDotLinesAndForgetsARefusedPager) {
    const ReservedPort port;
    Server server({"perl", sourcePath("tests/support/peers/snpp_server.pl"), port.text()}, port);
    SnppHost snpp(port.number());
    snpp.config("LoginId=ann sesame");
    snpp.set(CORVANE_SNPP_PROP_CALLER_ID, "desk");
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "5550001");
    // A line with a single dot ends the message data on the wire, so dots at the start of a line
    // have to be doubled by the sender. The server's log must show the text as it was set here.
    snpp.set(CORVANE_SNPP_PROP_MESSAGE, "line1\r\n.\r\n.line3");
    EXPECT_EQ(snpp.sendPage(), success);

    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "5550000");
    snpp.set(CORVANE_SNPP_PROP_MESSAGE, "refused");
    EXPECT_EQ(snpp.sendPage(), snppRefusal("554 Error, failed"));
    // The refused pager must not stay with the session: "second" may reach 5550002 only.
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "5550002");
    snpp.set(CORVANE_SNPP_PROP_MESSAGE, "second");
    EXPECT_EQ(snpp.sendPage(), success);

    // Drops the connection. The next page has to connect and log in again by itself.
    snpp.set(CORVANE_SNPP_PROP_CONNECTED, false);
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "5550003");
    snpp.set(CORVANE_SNPP_PROP_MESSAGE, "after a reconnect");
    EXPECT_EQ(snpp.sendPage(), success);
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DISCONNECT), success);
    EXPECT_EQ(snpp.text(CORVANE_SNPP_PROP_LAST_REPLY), "221 OK, Goodbye");

    // The server logs a login three times: at the start, after the refused page and after the
    // reconnect.
    EXPECT_THAT(linesOf(server.output()),
                ElementsAre("LOGI ann sesame", "5550001|line1\\n.\\n.line3\\n", "5550000|refused\\n", "LOGI ann sesame",
                            "5550002|second\\n", "LOGI ann sesame", "5550003|after a reconnect\\n"));
}

} // namespace
} // namespace corvane::test
