// The exchange of the terminal component.
#include "faults/exchange.h"

#include <corvane/telnet.h>

namespace corvane::test {
namespace {

// The Telnet request to use option 24, the terminal type: an escape byte, DO and the option. The
// client's consent differs in the middle byte alone, which is WILL.
constexpr std::string_view doTerminalType = "\xff\xfd\x18";
constexpr std::string_view willTerminalType = "\xff\xfb\x18";
// The server sends this text, the host's loop ends on it and the expected result contains it, so
// the three can't drift apart.
constexpr std::string_view welcome = "welcome, ann\r\n";

/// A server over TLS that asks for the terminal type at its prompt, and welcomes whoever answers the prompt.
Peer::Script serveLogin(const Stage& stage) {
    return [&stage](Wire& client, Peer& peer) {
        client.startTls(stage.tlsServer);
        // The prompt has no line end and the request follows it directly. The client has to hand
        // over the text without waiting for a line, and keep the three request bytes out of it.
        client.send("login: " + std::string(doTerminalType));
        // A host that sends from an event may send its name before its answer to the request.
        std::string heard;
        // The search covers all that has been heard so far, because either answer may come first
        // or be split between two reads. Both must be there before the welcome goes out.
        while (heard.find(willTerminalType) == std::string::npos || heard.find("ann\r\n") == std::string::npos) {
            const std::string more = client.readSome();
            // An empty read means that the client has left. The script then ends without a welcome
            // and without marking the exchange complete.
            if (more.empty())
                return;
            heard += more;
        }
        client.send(welcome);
        peer.markComplete(client);
        client.readToEnd();
    };
}

Exchange telnetOverTls(const Stage& stage) {
    const Call send{CORVANE_TELNET_METHOD_SEND, {"ann\r\n"}};
    return {
        .exports = CORVANE_EXPORTS(TelnetS),
        .serve = serveLogin(stage),
        .run =
            [=, &stage](Subject& telnet, Peer&) {
                std::string data;
                // This outcome stands for a close without an error code. The handler for the
                // disconnection replaces it when the event brings a code other than zero.
                Outcome ending{CORVANE_ERR_NOT_CONNECTED, "The server closed the connection before its welcome."};
                // The handlers are set anew before the first call, since those of an earlier run
                // refer to locals that no longer exist.
                telnet.on(CORVANE_TELNET_EVENT_DATA_IN, [&](const HostEvent& event) { data += event.bytes(0); });
                // Consent to the requested option sends the WILL that the server waits for;
                // without it the welcome would not come.
                telnet.on(CORVANE_TELNET_EVENT_DO, [&](const HostEvent& event) {
                    telnet.set(CORVANE_TELNET_PROP_WILL_OPTION, event.integer(0));
                });
                telnet.on(CORVANE_TELNET_EVENT_DISCONNECTED, [&](const HostEvent& event) {
                    if (event.integer(0) != 0)
                        ending = {event.integer(0), event.text(1)};
                });
                telnet.call({CORVANE_TELNET_METHOD_DISCONNECT});
                telnet.call({CORVANE_TELNET_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                telnet.set(CORVANE_TELNET_PROP_SSL_START_MODE, CORVANE_SSL_IMPLICIT);
                telnet.set(CORVANE_TELNET_PROP_REMOTE_PORT, stage.port.number());
                telnet.set(CORVANE_TELNET_PROP_TIMEOUT, 10);
                telnet.call({CORVANE_TELNET_METHOD_CONNECT, {"127.0.0.1"}});
                for (bool named = false; telnet.ok() && !data.ends_with(welcome);) {
                    // A closed connection brings no more data, so without this test the wait for
                    // the welcome might not end.
                    if (telnet.integer(CORVANE_TELNET_PROP_CONNECTED) == 0)
                        telnet.fail(ending);
                    // The prompt stays in the collected data, so the flag is needed to keep the
                    // name from being sent again at every turn.
                    if (!named && data.find("login: ") != std::string::npos) {
                        telnet.call(send);
                        named = true;
                    }
                    telnet.call({CORVANE_TELNET_METHOD_DO_EVENTS});
                }
                telnet.call({CORVANE_TELNET_METHOD_DISCONNECT});
                return data;
            },
        .expected = "login: " + std::string(welcome),
        .intrusions = {send, {CORVANE_TELNET_METHOD_DISCONNECT}, {CORVANE_TELNET_METHOD_DO_EVENTS}},
    };
}

} // namespace

std::vector<ExchangeRow> terminalExchanges() {
    return {
        {"TelnetOverTls", telnetOverTls, 4},
    };
}

} // namespace corvane::test
