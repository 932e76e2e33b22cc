/*
 * Runs the built example programs as child processes and checks their output, error text and exit
 * status, with nginx or an unused port as the other side where one is needed.
 */
#include "support/peers/nginx.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

const std::string demo = buildPath("examples/demo");

TEST(Demo, ServesAndFetchesAPageOverTls) {
    const std::string output = run({demo});
    EXPECT_THAT(output, HasSubstr("/O=Corvane demo/CN=localhost: OK\n"));
    EXPECT_THAT(output, HasSubstr("status       200 OK\n"));
    EXPECT_THAT(output, EndsWith("\n\nHello from Corvane, over TLS.\n"));
}

TEST(Demo, FetchesAUrlThroughARedirect) {
    const Nginx nginx("location /old { return 301 /new; } location /new { return 200 'moved here'; }");
    // Ending with the body of /new shows that the 301 was followed.
    EXPECT_THAT(run({demo, nginx.url("/old")}), EndsWith("\n\nmoved here"));
}

TEST(Demo, FailsWithTheCodeAndText) {
    // Nothing serves this port, so the connection is refused.
    const ReservedPort nobody;
    Process failing({demo, nobody.url()});
    EXPECT_EQ(failing.wait(), 1);
    EXPECT_THAT(failing.errors(), testing::ContainsRegex("^Error 61: .*refused"));
}

TEST(EventLoopExample, RunsAServerAndItsClientFromEpoll) {
    // The empty argument must still make a round trip and be reported with 0 bytes.
    EXPECT_EQ(run({buildPath("examples/event_loop"), "one", "", "three"}), "one: 3 bytes\n: 0 bytes\nthree: 5 bytes\n");
}

} // namespace
} // namespace corvane::test
