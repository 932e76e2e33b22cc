// The input is a byte each for the kind of proxy, its login and the target, and the script of the proxy and of the
// server behind it.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/tcp_client.h"

#include <array>

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

constexpr int anyPort = 1080;
constexpr std::array types = {CORVANE_FIREWALL_TUNNEL, CORVANE_FIREWALL_SOCKS4, CORVANE_FIREWALL_SOCKS5,
                              CORVANE_FIREWALL_NTLM_TUNNEL, CORVANE_FIREWALL_NEGOTIATE_TUNNEL};
constexpr std::array users = {"ann", ""};
constexpr std::array targets = {"target.example", "192.0.2.1", "2001:db8::1", "target.invalid"};

} // namespace

CORVANE_FUZZ(input) {
    const auto type = fuzz::takeChoice(input, types);
    const char* user = fuzz::takeChoice(input, users);
    const char* target = fuzz::takeChoice(input, targets);

    fuzz::Player proxy(input);
    test::TcpClient client;
    client.useProxy(type, anyPort, user, "secret");
    if (!succeeded(client, client.connect(anyPort, target))) {
        require(!client.connected(), "a failed handshake leaves no connection");
        require(client.received.empty(), "nothing of a failed handshake passes for data");
        return;
    }
    require(client.connects == std::vector{test::fine}, "a success is reported once");
    succeeded(client, client.sendLine("hello"));
    std::size_t lineCount = 0;
    while (succeeded(client, client.call(CORVANE_TCP_CLIENT_METHOD_GET_LINE)))
        require(++lineCount <= input.size(), "no line is made up");
    require(client.disconnects.size() == 1, "the end is reported once");
}
