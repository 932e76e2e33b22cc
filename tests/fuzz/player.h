// The peer of a whole component under the fuzzer. It has no thread: whenever the library is about to sleep, the player
// makes the next move of its script, so no run waits for a timeout and each can be repeated.
//
// A script is the bytes to send, cut into moves by "<wait>" (until the library sleeps again), "<close>" and "<reset>".
// After its last move the player closes whatever the library still waits on. A move goes to the newest connection that
// the library waits on, such as the data connection of a file transfer while its control connection is quiet.
//
// The linker sends the library's getaddrinfo(), connect() and poll() here. No name is looked up, and every connection
// leads to the player, whatever a redirect says.
#pragma once

#include "fuzz/fuzz.h"
#include "platform/descriptor.h"
#include "support/hosts/host.h"

#include <corvane/http.h>
#include <poll.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::fuzz {

/// Make it before the component, so that it can tell at its end whether a descriptor was lost.
class Player {
public:
    struct Connection {
        Descriptor socket;
        /// The last name that the library asked for before it connected.
        std::string host;
        /// What the library has sent.
        std::string heard;
        bool dialled = false;
        /// The library's own end, when it connected.
        int librarySocket = -1;
    };

    explicit Player(std::string_view script);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player();

    /// Until the library connects somewhere itself, a move that finds no connection open makes one to this port.
    /// `giveUp` must end the library's wait for a caller, once the script has run out.
    void dial(int port, std::function<void()> giveUp);

    const std::vector<Connection>& connections();
    bool hasHeard(std::string_view text);

private:
    friend struct SystemCalls;

    bool move(std::span<const pollfd> requests);
    void listen();
    void callLibrary();
    bool isConnected() const { return !connections_.empty() && connections_.back().socket.isOpen(); }
    Connection* partner(std::span<const pollfd> requests);

    std::string_view script_;
    std::vector<Connection> connections_;
    std::string lastName_;
    int portToDial_ = 0;
    std::function<void()> giveUp_;
    int descriptorsBefore_;
};

/// The password of the targets' logins, which no trace may show.
inline constexpr std::string_view password = "open sesame";

/// Sets what the bits ask of a component that speaks HTTP: keep-alive, compression, redirects within a scheme, bodies
/// in chunks, and requests in the transfer events.
void setHttpSwitches(test::Host& host, unsigned switches);

/// Makes a host of one of a target's HTTP components with the switches, and works with it.
using HttpUse = void (*)(unsigned switches);

/// Takes a byte that chooses the use and a byte of switches off the input, and plays the rest to that use.
void playToOneOf(std::string_view input, std::span<const HttpUse> uses);

/// What the first two bytes of the input choose for a service over HTTP: the scheme of its login, and its switches.
struct HttpLogin {
    /// A component's numbers of the properties of a login.
    struct Properties {
        int scheme;
        int user;
        int password;
    };

    /// Takes the bytes off the input.
    explicit HttpLogin(std::string_view& input);

    /// Logs in as ann with the scheme and the password, and sets the switches.
    void apply(test::Host& host, const Properties& properties) const;

    corvane_auth_scheme scheme;
    unsigned switches;
};

/// Whether a command in the trace of a line protocol's host, each with ">" in front, holds the text.
bool sentInTrace(const std::vector<std::string>& trace, std::string_view text);

/// Whether the call that has just given this outcome succeeded. A failure must have a text and be the last error.
bool succeeded(const test::Host& host, const test::Outcome& outcome);

/// The methods that begin and end a session of a line protocol, and the property that tells whether it is idle.
struct SessionMethods {
    int begin;
    int end;
    int idle;
};

/// Logs in as ann, begins a session, works in it when that succeeds, and ends it. Then the connection must be closed,
/// the component idle, and the password in no command of the trace.
template <typename LineHost>
void holdSession(LineHost& host, const SessionMethods& methods, const std::function<void()>& work) {
    host.logInAs("ann", password);
    // A refused login may leave the connection open.
    if (succeeded(host, host.call(methods.begin)))
        work();
    succeeded(host, host.call(methods.end));
    require(!host.connected(), "the end of a session closes the connection");
    require(host.integer(methods.idle) != 0, "the component is idle again");
    require(!sentInTrace(host.trace, password), "the password is not traced");
}

} // namespace corvane::fuzz
