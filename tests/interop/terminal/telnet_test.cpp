// TelnetS against telnet-chatd, which asks for options and echoes a chat. It listens on every address, so it runs in a
// network namespace of its own, and this test with it.
#include "support/hosts/host.h"
#include "support/peers/server.h"

#include <corvane/telnet.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace corvane::test {
namespace {

using testing::Each;
using testing::ElementsAre;

constexpr std::string_view insideNamespace = "CORVANE_PRIVATE_NETWORK";

TEST(TelnetInterop, AnswersTheOptionsOfTelnetChatdAndChats) {
    if (!std::getenv(insideNamespace.data())) {
        // A user namespace of its own lets a user who is not root make the network namespace.
        Process inside({"unshare", "--user", "--map-root-user", "--net", "sh", "-c",
                        "ip link set lo up && " + std::string(insideNamespace) +
                            "=1 exec \"$0\" --gtest_filter=TelnetInterop.AnswersTheOptionsOfTelnetChatdAndChats",
                        std::filesystem::read_symlink("/proc/self/exe").string()});
        EXPECT_EQ(inside.wait(), 0) << inside.output() << inside.errors();
        return;
    }
    const ReservedPort port;
    Server chat({"telnet-chatd", port.text()}, port);
    Host telnet(CORVANE_EXPORTS(TelnetS));
    telnet.set(CORVANE_TELNET_PROP_REMOTE_PORT, port.number());
    telnet.set(CORVANE_TELNET_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
    std::string data;
    std::vector<int> offers;
    telnet.on(CORVANE_TELNET_EVENT_DATA_IN, [&](const HostEvent& event) { data += event.bytes(0); });
    telnet.on(CORVANE_TELNET_EVENT_WILL, [&](const HostEvent& event) {
        offers.push_back(event.integer(0));
        telnet.set(CORVANE_TELNET_PROP_DONT_OPTION, event.integer(0));
    });
    ASSERT_EQ(telnet.call(CORVANE_TELNET_METHOD_CONNECT, "127.0.0.1"), success);
    ASSERT_TRUE(telnet.callUntil(CORVANE_TELNET_METHOD_DO_EVENTS, [&] { return data == "Enter name: "; })) << data;
    telnet.set(CORVANE_TELNET_PROP_DATA_TO_SEND, "ann\r\n");
    ASSERT_TRUE(telnet.callUntil(CORVANE_TELNET_METHOD_DO_EVENTS, [&] { return data.ends_with("!\r\n"); })) << data;
    telnet.set(CORVANE_TELNET_PROP_DATA_TO_SEND, "hello all\r\n");
    ASSERT_TRUE(telnet.callUntil(CORVANE_TELNET_METHOD_DO_EVENTS, [&] { return data.ends_with("all\r\n"); })) << data;
    EXPECT_EQ(data, "Enter name: Welcome, ann!\r\nann: hello all\r\n");
    // MCCP2 and ECHO at the start, and ECHO again after each line that it sends.
    ASSERT_GE(offers.size(), 3u);
    EXPECT_THAT(std::vector(offers.begin(), offers.begin() + 3), ElementsAre(86, 1, 1));
    EXPECT_THAT(std::vector(offers.begin() + 1, offers.end()), Each(1));
    EXPECT_EQ(telnet.call(CORVANE_TELNET_METHOD_DISCONNECT), success);
}

} // namespace
} // namespace corvane::test
