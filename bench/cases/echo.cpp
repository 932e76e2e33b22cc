// The TCP server. It runs on the measuring thread, and its client on another.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/epoll_echo.h"
#include "peers/sockets.h"
#include "support/peers/burst_clients.h"

#include <corvane/tcp_server.h>

#include <atomic>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <utility>

namespace corvane::bench {
namespace {

// Measures an echo server against a plain epoll one, against itself beside 10,000 idle
// connections, and by the heap it keeps after 5,000 clients have gone. The servers work only while
// serve() is called; it returns the bytes echoed since the last call, which tells talkTo() when
// all the answers are out. Connecting needs no serve(), since the kernel completes the handshake
// for a listening socket.
constexpr int roundTrips = 2000;
constexpr std::size_t messageSize = 64;
constexpr int idleConnections = 10'000;
constexpr int passingClients = 5000;

// The list keeps a reference to each socket, without which Python would close it, and the pause
// holds them open until the process is ended.
constexpr const char* idleClientsScript = R"(
import signal, socket, sys
clients = [socket.create_connection(("127.0.0.1", sys.argv[1])) for _ in range(int(sys.argv[2]))]
signal.pause()
)";

class CorvaneEcho {
public:
    CorvaneEcho() {
        server_.on(CORVANE_TCP_SERVER_EVENT_DATA_IN, [this](const test::HostEvent& event) { sendBack(event); });
        // Room for the idle clients and the one that talks beside them.
        server_.config("MaxConnections=" + std::to_string(idleConnections + 1));
        server_.set(CORVANE_TCP_SERVER_PROP_LISTEN_BACKLOG, SOMAXCONN);
        server_.set(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, CORVANE_SSL_NONE);
        server_.set(CORVANE_TCP_SERVER_PROP_LOCAL_HOST, "127.0.0.1");
        // Comes last, so that the settings above hold from the first connection. No port is
        // chosen, so port() has to ask for the one in use.
        server_.set(CORVANE_TCP_SERVER_PROP_LISTENING, true);
    }

    /// Lets the buffers of a connection grow to hold a whole burst.
    void takeBursts() { server_.set(CORVANE_TCP_SERVER_PROP_DEFAULT_MAX_LINE_LENGTH, test::burstSize); }

    int port() const { return server_.integer(CORVANE_TCP_SERVER_PROP_LOCAL_PORT); }
    int connections() const { return server_.integer(CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT); }

    std::size_t serve() {
        server_.call(CORVANE_TCP_SERVER_METHOD_DO_EVENTS);
        return std::exchange(echoed_, 0);
    }

private:
    /// The first two slots of the event are those that SEND takes.
    void sendBack(const test::HostEvent& event) {
        std::array params{event.params[0], event.params[1]};
        // A send that does not succeed adds nothing to the count of echoed bytes.
        if (server_.tryCall(CORVANE_TCP_SERVER_METHOD_SEND, params.size(), params.data(), event.lengths) == CORVANE_OK)
            echoed_ += static_cast<std::size_t>(event.lengths[1]);
    }

    Object server_{CORVANE_EXPORTS(RERiveziZ), CORVANE_TCP_SERVER_METHOD_CONFIG};
    std::size_t echoed_ = 0;
};

class EchoClient {
public:
    explicit EchoClient(int port) : socket_(connectTo(port)) {
        // Ends the wait for an answer that does not come after ten seconds, so that the talker
        // stops and talkTo() can return a lower count.
        const timeval patience{.tv_sec = 10};
        require(setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience) == 0, "setsockopt");
    }

    template <typename Server>
    std::string talkTo(Server& server) {
        int answered = 0;
        std::atomic<bool> talking = true;
        std::jthread talker([&] {
            while (answered < roundTrips && roundTrip())
                ++answered;
            talking = false;
        });
        // Done after 2000 times 64, or 128,000, bytes, or as soon as the talker gives up. The last
        // answer may still be on its way, so answered is read only after the join, which also
        // makes the plain int fit to share.
        for (std::size_t echoed = 0; echoed < roundTrips * messageSize && talking;)
            echoed += server.serve();
        talker.join();
        return counted(answered, "round trips");
    }

private:
    bool roundTrip() const {
        std::array<char, messageSize> answer;
        sendBytes(socket_.get(), message_);
        // TCP may deliver the answer in pieces, so the call waits for all 64 bytes; a short answer
        // does not equal the message.
        return receiveBytes(socket_.get(), answer, MSG_WAITALL) == message_;
    }

    Descriptor socket_;
    std::string message_ = test::noise(messageSize);
};

template <typename Peer>
Figure echoRatio(CorvaneEcho& ours, Peer& peer) {
    EchoClient ourClient(ours.port());
    EchoClient peerClient(peer.port());
    return timeRatio(
        counted(roundTrips, "round trips"), [&] { return ourClient.talkTo(ours); },
        [&] { return peerClient.talkTo(peer); });
}

// Raises the soft limit to the hard one, for this process and for those it starts, which inherit
// it. Both ends of 10,000 connections need it.
void allowAllDescriptors() {
    rlimit limit{};
    require(getrlimit(RLIMIT_NOFILE, &limit) == 0, "getrlimit");
    limit.rlim_cur = limit.rlim_max;
    require(setrlimit(RLIMIT_NOFILE, &limit) == 0, "setrlimit");
}

} // namespace

Figure echo() {
    CorvaneEcho ours;
    EpollEcho peer;
    return echoRatio(ours, peer);
}

Figure echoBesideIdle() {
    allowAllDescriptors();
    CorvaneEcho crowded;
    test::Process idleClients(
        {"/usr/bin/python3", "-c", idleClientsScript, std::to_string(crowded.port()), std::to_string(idleConnections)});
    // Takes in the idle clients before the timing, and stops waiting if their process has died.
    while (crowded.connections() < idleConnections && idleClients.running())
        crowded.serve();

    CorvaneEcho alone;
    Figure figure = echoRatio(crowded, alone);
    // The talking client has closed by now, but nothing has called serve() since, so it still
    // counts: 10,001 in all.
    if (crowded.connections() != idleConnections + 1)
        throw std::runtime_error("the idle clients did not stay:\n" + idleClients.errors());
    return figure;
}

Figure serverMemory() {
    allowAllDescriptors();
    CorvaneEcho server;
    server.takeBursts();
    // What the clients leave once they have gone; no later arrival sweeps their slots.
    return heapGrowth(counted(passingClients, "bursts echoed"), [&] {
        test::Process clients(test::burstClients(server.port(), passingClients));
        // Goes on after the clients have ended, until the server has seen the last connection
        // close.
        while (clients.running() || server.connections() != 0)
            server.serve();
        return counted(std::atoll(clients.output().c_str()), "bursts echoed");
    });
}

} // namespace corvane::bench
