/*
 * Plays the script of a fuzzer's input as the peer of a component, all in the library's own
 * thread. The replaced connect() joins each socket of the library to a loopback listener and keeps
 * the other end as a connection. The replaced poll() then makes one move of the script after
 * another until a descriptor is ready, so the library finds data where it would have slept. These
 * calls reach the current run's player through a global pointer, which the player sets when it is
 * made and clears when it ends.
 */
#include "fuzz/player.h"

#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <algorithm>
#include <array>

namespace corvane::fuzz {

// With the linker's wrap option, a symbol with this prefix is the system's own function, which the
// replacements below still need.
int realLookUp(const char*, const char*, const addrinfo*, addrinfo**) asm("__real_getaddrinfo");
int realConnect(int, const sockaddr*, socklen_t) asm("__real_connect");
int realPoll(pollfd*, nfds_t, int) asm("__real_poll");

/// What the library calls in place of those.
struct SystemCalls {
    // The labels give these members the names that the linker puts in place of the system's. They
    // are static because a C caller passes no object.
    static int lookUp(const char* name, const char* service, const addrinfo* hints,
                      addrinfo** found) asm("__wrap_getaddrinfo");
    static int connect(int socket, const sockaddr* address, socklen_t size) asm("__wrap_connect");
    static int poll(pollfd* requests, nfds_t count, int waitMs) asm("__wrap_poll");
};

namespace {

constexpr std::string_view waitMark = "<wait>";
constexpr std::string_view closeMark = "<close>";
constexpr std::string_view resetMark = "<reset>";
/// For a busy system to deliver what the player has sent.
constexpr int patienceMs = 5000;

// The player of the current run, or null between runs, when poll() goes straight to the system.
Player* player = nullptr;

/// Those that a service over HTTP may be asked to log in with.
constexpr std::array httpSchemes = {CORVANE_AUTH_BASIC, CORVANE_AUTH_DIGEST, CORVANE_AUTH_NTLM, CORVANE_AUTH_NONE};

// Looks at the numbers 0 to 63 only. F_GETFD fails for a number that is not open and changes
// nothing for one that is.
int countDescriptors() {
    constexpr int moreThanARunUses = 64;
    int count = 0;
    for (int number = 0; number < moreThanARunUses; ++number)
        count += fcntl(number, F_GETFD) != -1 ? 1 : 0;
    return count;
}

/// It closes with a reset, which leaves no port in TIME_WAIT. So do the connections that it accepts.
Descriptor openSocket() {
    Descriptor opened(socket(AF_INET, SOCK_STREAM, 0));
    const linger abortive{.l_onoff = 1, .l_linger = 0};
    // Without Nagle's delay even a small move is sent at once.
    const int on = 1;
    require(setsockopt(opened.get(), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive) == 0 &&
                setsockopt(opened.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0,
            "the player has a socket");
    return opened;
}

sockaddr_in loopback(int port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// A connect that libFuzzer's alarm interrupts goes on by itself, like one that does not block.
template <typename Address>
bool connectTo(int socket, const Address& address) {
    // For a connect still under way, the accept() in link() waits until it is complete.
    return realConnect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
           errno == EINPROGRESS || errno == EINTR;
}

/// One port serves all runs.
class Listener {
public:
    Listener() {
        auto* address = reinterpret_cast<sockaddr*>(&address_);
        socklen_t size = sizeof address_;
        // Port 0 lets the system choose a free one, and getsockname() writes the choice back into
        // address_, where link() reads it.
        require(bind(socket_.get(), address, size) == 0 && listen(socket_.get(), SOMAXCONN) == 0 &&
                    getsockname(socket_.get(), address, &size) == 0,
                "the player listens");
    }

    /// Connects the socket, and gives the other end.
    Descriptor link(int socket, int family) const {
        // An IPv6 socket cannot take an IPv4 address, so it reaches the same listener through the
        // mapped form.
        sockaddr_in6 mapped{.sin6_family = AF_INET6, .sin6_port = address_.sin_port};
        inet_pton(AF_INET6, "::ffff:127.0.0.1", &mapped.sin6_addr);
        require(family == AF_INET6 ? connectTo(socket, mapped) : connectTo(socket, address_), "the player is reached");
        // Pairs the ends by order alone: each connect is accepted before the next is made, so the
        // one waiting is the one just connected.
        return Descriptor(retryOnInterrupt([this] { return accept(socket_.get(), nullptr, nullptr); }));
    }

private:
    Descriptor socket_ = openSocket();
    sockaddr_in address_ = loopback(0);
};

const Listener listener;

struct Move {
    std::string_view bytes;
    std::string_view mark;
};

// Cuts the next move off the script. A '<' that begins no mark is plain data: "USER<b><wait>x"
// gives the bytes "USER<b>" with the wait mark, and leaves "x". Without a further mark, all that
// is left becomes one move that ends in a wait.
Move takeMove(std::string_view& script) {
    for (std::size_t at = script.find('<'); at != std::string_view::npos; at = script.find('<', at + 1))
        for (const std::string_view mark : {waitMark, closeMark, resetMark})
            if (script.substr(at).starts_with(mark))
                return {takeFront(script, at), takeFront(script, mark.size())};
    return {std::exchange(script, {}), waitMark};
}

} // namespace

Player::Player(std::string_view script) : script_(script), descriptorsBefore_(countDescriptors()) {
    player = this;
}

// The player's own sockets must be closed before the count, or they would be taken for lost ones.
Player::~Player() {
    player = nullptr;
    connections_.clear();
    require(countDescriptors() == descriptorsBefore_, "no descriptor is lost");
    require(!testing::Test::HasFailure(), "the component takes its settings");
}

void Player::dial(int port, std::function<void()> giveUp) {
    portToDial_ = port;
    giveUp_ = std::move(giveUp);
}

const std::vector<Player::Connection>& Player::connections() {
    listen();
    return connections_;
}

bool Player::hasHeard(std::string_view text) {
    return std::ranges::any_of(connections(), [&](const Connection& each) { return contains(each.heard, text); });
}

/// The newest open connection whose other end the library waits on; else the newest, if it is open.
Player::Connection* Player::partner(std::span<const pollfd> requests) {
    // Only a wait to read counts, since a move brings the library bytes or an end of them.
    const auto waitedOn = [&](const Connection& each) {
        return each.socket.isOpen() && std::ranges::any_of(requests, [&](const pollfd& request) {
                   return request.fd == each.librarySocket && (request.events & POLLIN) != 0;
               });
    };
    const auto found = std::ranges::find_if(connections_.rbegin(), connections_.rend(), waitedOn);
    if (found != connections_.rend())
        return &*found;
    return isConnected() ? &connections_.back() : nullptr;
}

/// False when that was the last move, or nobody was there to take it.
bool Player::move(std::span<const pollfd> requests) {
    listen();
    // Noted before a move is taken, so the move that empties the script still returns true. The
    // call after it closes the connection and returns false.
    const bool hasEnded = script_.empty();
    if (!hasEnded && portToDial_ != 0 && !isConnected())
        callLibrary();
    // Points into connections_, so it is chosen only after callLibrary(), which may make the
    // vector grow.
    Connection* const chosen = partner(requests);
    if (chosen == nullptr)
        return false;

    Connection& connection = *chosen;
    const Move next = hasEnded ? Move{.mark = closeMark} : takeMove(script_);
    // The library may have closed its end, which must not raise SIGPIPE. Nor may a full buffer
    // block, as the library that would empty it runs in this same thread.
    send(connection.socket.get(), next.bytes.data(), next.bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // A caller that closed in good order would keep its port from everybody for a minute.
    if (next.mark == resetMark || (next.mark == closeMark && connection.dialled))
        connection.socket.close();
    else if (next.mark == closeMark)
        shutdown(connection.socket.get(), SHUT_WR);
    return !hasEnded;
}

/// Takes what the library has sent, and drops the connections that it has closed.
void Player::listen() {
    std::array<char, 4096> block{};
    for (Connection& connection : connections_)
        while (connection.socket.isOpen()) {
            // A count of 0 is the end of the library's stream. That, or any error but EAGAIN,
            // closes the player's end, while what was heard is kept.
            const ssize_t count = recv(connection.socket.get(), block.data(), block.size(), MSG_DONTWAIT);
            if (count > 0)
                connection.heard.append(block.data(), static_cast<std::size_t>(count));
            else if (count < 0 && errno == EAGAIN)
                break;
            else
                connection.socket.close();
        }
}

void Player::callLibrary() {
    Descriptor socket = openSocket();
    require(connectTo(socket.get(), loopback(portToDial_)), "the library listens");
    // The library's own number for this connection is unknown, so partner() finds it as the newest
    // one.
    connections_.push_back({.socket = std::move(socket), .dialled = true});
}

int SystemCalls::lookUp(const char* name, const char* service, const addrinfo* hints, addrinfo** found) {
    // Kept for the next connect(), which sees an address only.
    player->lastName_ = name;
    if (player->lastName_.ends_with(".invalid"))
        return EAI_NONAME;
    // The caller's hints stay, but the numeric flag makes the system read the loopback address
    // without asking a resolver.
    addrinfo numeric = *hints;
    numeric.ai_flags = AI_NUMERICHOST;
    return realLookUp(hints->ai_family == AF_INET6 ? "::1" : "127.0.0.1", service, &numeric, found);
}

int SystemCalls::connect(int socket, const sockaddr* address, socklen_t /*size*/) {
    // Closes the player's ends of connections that the library has dropped, before a new one is
    // added.
    player->listen();
    // The library has now connected by itself, so the player no longer dials it, and giveUp_ is
    // cleared as well.
    player->dial(0, nullptr);
    // The library may have closed the socket that last had this number.
    for (Player::Connection& each : player->connections_)
        if (each.librarySocket == socket)
            each.librarySocket = -1;
    player->connections_.push_back(
        {.socket = listener.link(socket, address->sa_family), .host = player->lastName_, .librarySocket = socket});
    // The connection has been accepted by now, so it is reported as made even for a socket that
    // does not block.
    return 0;
}

int SystemCalls::poll(pollfd* requests, nfds_t count, int waitMs) {
    // With no time to wait the library is not about to sleep, so the script stays where it is.
    if (!player || waitMs == 0)
        return realPoll(requests, count, waitMs);
    const auto readyWithin = [&](int ms) { return retryOnInterrupt([&] { return realPoll(requests, count, ms); }); };
    int ready = readyWithin(0);
    // Stops at the first move that makes something ready, so the library can react before the next
    // one.
    while (ready == 0 && player->move({requests, count}))
        ready = readyWithin(0);
    if (ready != 0)
        return ready;
    // The script has run out while the library waits for a caller. After the interruption, 0 looks
    // like a timeout.
    if (player->giveUp_) {
        player->giveUp_();
        return 0;
    }
    // The last close may still be on its way through the system, so this wait is a real one.
    ready = readyWithin(patienceMs);
    require(ready > 0, "the library does not wait for a peer that has gone");
    return ready;
}

void setHttpSwitches(test::Host& host, unsigned switches) {
    constexpr std::array<std::string_view, 5> settings = {"KeepAlive=true", "AllowHTTPCompression=true",
                                                          "FollowRedirects=2", "UseChunkedEncoding=true",
                                                          "DebugTrace=true"};
    // Bit 0 stands for the first setting: switches of 5 set KeepAlive and FollowRedirects. Bits
    // above the fifth are ignored.
    for (std::size_t bit = 0; bit < settings.size(); ++bit)
        if ((switches >> bit & 1U) != 0)
            host.config(settings[bit]);
}

void playToOneOf(std::string_view input, std::span<const HttpUse> uses) {
    const HttpUse use = takeChoice(input, uses);
    const unsigned switches = takeByte(input);

    // Made before the use makes its host and destroyed after it, so the count of descriptors
    // covers the host's whole life.
    const Player server(input);
    use(switches);
}

// The members are initialized in the order of their declaration, so the first byte chooses the
// scheme and the second the switches.
HttpLogin::HttpLogin(std::string_view& input) : scheme(takeChoice(input, httpSchemes)), switches(takeByte(input)) {}

void HttpLogin::apply(test::Host& host, const Properties& properties) const {
    host.set(properties.scheme, scheme);
    host.set(properties.user, "ann");
    host.set(properties.password, password);
    setHttpSwitches(host, switches);
}

bool sentInTrace(const std::vector<std::string>& trace, std::string_view text) {
    return std::ranges::any_of(trace,
                               [&](const std::string& line) { return line.starts_with(">") && contains(line, text); });
}

bool succeeded(const test::Host& host, const test::Outcome& outcome) {
    if (outcome == test::success)
        return true;
    require(!outcome.text.empty(), "a failure has a text");
    require(host.lastError() == outcome, "a failure is the last error");
    return false;
}

} // namespace corvane::fuzz
