// The input is a byte of switches, and what a Telnet server sends. The host answers each option request and the
// terminal type's subnegotiation from inside their events, and logs in when it is asked to, as a terminal would.
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/host.h"

#include <corvane/telnet.h>

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

constexpr int echo = 1;
constexpr int suppressGoAhead = 3;
constexpr int terminalType = 24;
constexpr std::string_view sendTerminalType = "\x18\x01";

void answerRequests(test::Host& telnet) {
    telnet.on(CORVANE_TELNET_EVENT_DO, [&](const test::HostEvent& event) {
        const int option = event.integer(0);
        succeeded(telnet, telnet.trySet(option == terminalType ? CORVANE_TELNET_PROP_WILL_OPTION
                                                               : CORVANE_TELNET_PROP_WONT_OPTION,
                                        option));
    });
    telnet.on(CORVANE_TELNET_EVENT_WILL, [&](const test::HostEvent& event) {
        const int option = event.integer(0);
        const bool wanted = option == echo || option == suppressGoAhead;
        succeeded(telnet,
                  telnet.trySet(wanted ? CORVANE_TELNET_PROP_DO_OPTION : CORVANE_TELNET_PROP_DONT_OPTION, option));
    });
    telnet.on(CORVANE_TELNET_EVENT_SUB_OPTION, [&](const test::HostEvent& event) {
        const std::string bytes = event.bytes(0);
        require(!bytes.empty() && bytes.size() <= 1020, "a subnegotiation is whole and within its limit");
        if (bytes == sendTerminalType)
            succeeded(telnet, telnet.trySet(CORVANE_TELNET_PROP_DO_SUB_OPTION, std::string("\x18\x00VT100", 7)));
    });
}

void logIn(test::Host& telnet) {
    telnet.on(CORVANE_TELNET_EVENT_DATA_IN, [&](const test::HostEvent& event) {
        const std::string data = event.bytes(0);
        require(!data.empty(), "no data event is empty");
        if (contains(data, "login:"))
            succeeded(telnet, telnet.call(CORVANE_TELNET_METHOD_SEND, "ann\r\n"));
        else if (contains(data, "Password:"))
            succeeded(telnet, telnet.call(CORVANE_TELNET_METHOD_SEND, "open sesame\r\n"));
    });
}

bool connected(const test::Host& telnet) {
    return telnet.integer(CORVANE_TELNET_PROP_CONNECTED) != 0;
}

} // namespace

CORVANE_FUZZ(input) {
    const unsigned switches = fuzz::takeByte(input);

    fuzz::Player server(input);
    test::Host telnet(CORVANE_EXPORTS(TelnetS));
    telnet.set(CORVANE_TELNET_PROP_REMOTE_PORT, 23);
    telnet.set(CORVANE_TELNET_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
    telnet.set(CORVANE_TELNET_PROP_TRANSPARENT, (switches & 1U) != 0);
    telnet.set(CORVANE_TELNET_PROP_TIMEOUT, (switches & 2U) != 0 ? 10 : 0);
    answerRequests(telnet);
    logIn(telnet);
    int disconnections = 0;
    telnet.on(CORVANE_TELNET_EVENT_DISCONNECTED, [&](const test::HostEvent&) { ++disconnections; });

    if (succeeded(telnet, telnet.call(CORVANE_TELNET_METHOD_CONNECT, "localhost"))) {
        for (int turn = 0; turn < 8 && connected(telnet); ++turn)
            telnet.call(CORVANE_TELNET_METHOD_DO_EVENTS);
        if (connected(telnet))
            succeeded(telnet, telnet.call(CORVANE_TELNET_METHOD_SEND, "exit\r\n"));
    }
    succeeded(telnet, telnet.call(CORVANE_TELNET_METHOD_DISCONNECT));
    require(!connected(telnet), "Disconnect closes the connection");
    require(disconnections <= 1, "a connection ends once");
}
