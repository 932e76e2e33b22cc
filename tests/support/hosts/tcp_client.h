// A host of the TCP client component that keeps what its events brought.
#pragma once

#include "support/hosts/host.h"
#include "support/wait.h"

#include <corvane/tcp_client.h>
#include <gmock/gmock.h>

namespace corvane::test {

class TcpClient : public Host {
public:
    /// In clear text.
    TcpClient() : Host(CORVANE_EXPORTS(DUVariZ)) {
        set(CORVANE_TCP_CLIENT_PROP_START_MODE, CORVANE_SSL_NONE);
        keepOutcomes(CORVANE_TCP_CLIENT_EVENT_CONNECTED, connects);
        keepOutcomes(CORVANE_TCP_CLIENT_EVENT_DISCONNECTED, disconnects);
        keepOutcomes(CORVANE_TCP_CLIENT_EVENT_ERROR, errors);
        on(CORVANE_TCP_CLIENT_EVENT_DATA_IN, [this](const HostEvent& event) {
            received += event.bytes(0);
            pieces.push_back(event.bytes(0) + (event.integer(1) ? "" : "..."));
        });
        on(CORVANE_TCP_CLIENT_EVENT_SSL_SERVER_AUTHENTICATION,
           [this](const HostEvent& event) { verdict = event.text(3); });
        on(CORVANE_TCP_CLIENT_EVENT_SSL_STATUS, [this](const HostEvent& event) { steps.push_back(event.text(0)); });
        on(CORVANE_TCP_CLIENT_EVENT_CONNECTION_STATUS,
           [this](const HostEvent& event) { steps.push_back(event.text(0)); });
    }

    void useTls(const std::string& rootFile, int startMode = CORVANE_SSL_IMPLICIT) {
        set(CORVANE_TCP_CLIENT_PROP_START_MODE, startMode);
        config("OpenSSLCAFile=" + rootFile);
    }

    void useProxy(int type, int port, const std::string& user = "", const std::string& password = "") {
        set(CORVANE_TCP_CLIENT_PROP_FIREWALL_TYPE, type);
        set(CORVANE_TCP_CLIENT_PROP_FIREWALL_HOST, "127.0.0.1");
        set(CORVANE_TCP_CLIENT_PROP_FIREWALL_PORT, port);
        set(CORVANE_TCP_CLIENT_PROP_FIREWALL_USER, user);
        set(CORVANE_TCP_CLIENT_PROP_FIREWALL_PASSWORD, password);
    }

    Outcome connect(int port, const std::string& host = "localhost") {
        return call(CORVANE_TCP_CLIENT_METHOD_CONNECT, host, port);
    }
    Outcome disconnect() { return call(CORVANE_TCP_CLIENT_METHOD_DISCONNECT); }
    Outcome send(std::string_view bytes) { return call(CORVANE_TCP_CLIENT_METHOD_SEND, bytes); }
    Outcome sendLine(std::string_view text) { return call(CORVANE_TCP_CLIENT_METHOD_SEND_LINE, text); }
    bool connected() const { return integer(CORVANE_TCP_CLIENT_PROP_CONNECTED); }

    /// The line, or the error text in angle brackets.
    std::string getLine() {
        const Outcome outcome = call(CORVANE_TCP_CLIENT_METHOD_GET_LINE);
        return outcome == success ? answer() : "<" + outcome.text + ">";
    }

    /// Runs DoEvents until the condition holds. Throws when it does not.
    void runUntil(const std::function<bool()>& done) {
        if (!callUntil(CORVANE_TCP_CLIENT_METHOD_DO_EVENTS, done))
            throw std::runtime_error("the client waited in vain");
    }
    void runUntilDisconnected() {
        runUntil([&] { return !disconnects.empty(); });
    }

    std::vector<Outcome> connects;
    std::vector<Outcome> disconnects;
    std::vector<Outcome> errors;
    std::string received;
    /// Each DataIn, with "..." after one that did not end a line.
    std::vector<std::string> pieces;
    /// The texts of the ConnectionStatus and SSLStatus events.
    std::vector<std::string> steps;
    /// The status of the last SSLServerAuthentication event.
    std::string verdict;

private:
    void keepOutcomes(int number, std::vector<Outcome>& kept) {
        on(number, [&kept](const HostEvent& event) { kept.push_back(event.outcome()); });
    }
};

/// What Connected and Disconnected bring when all is well.
inline const Outcome fine{0, "OK"};

} // namespace corvane::test
