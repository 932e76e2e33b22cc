// Plays a proxy's answers to a negotiator and keeps what came of it, for the tests and the fuzzer.
#pragma once

#include "foundation/text/ascii.h"
#include "transport/proxy/proxy_negotiator.h"

#include <arpa/inet.h>

namespace corvane::test {

inline FirewallSettings firewall(FirewallType type, std::string_view user = {}, std::string_view password = {}) {
    FirewallSettings settings;
    settings.setType(type);
    settings.setUser(user);
    settings.setPassword(password);
    return settings;
}

/// Asks for port 21 of a host. Every name but "nowhere" resolves to 10.0.0.1.
class ProxyDialogue {
public:
    explicit ProxyDialogue(const FirewallSettings& settings, std::string host = "server")
        : negotiator_(makeProxyNegotiator(settings, {std::move(host), 21, resolve})) {
        record(negotiator_->start());
    }

    void receive(std::string_view answers, std::size_t pieceSize = std::string_view::npos) {
        while (!answers.empty() && status.ok() && !open)
            record(negotiator_->receive(takeFront(answers, pieceSize)));
        if (open)
            delivered += answers;
    }

    std::string_view refusal() const { return negotiator_->refusal(); }

    Status status;
    bool open = false;
    std::string sent;
    /// The same with "****" for each secret.
    std::string transcript;
    /// What counts as the remote host's.
    std::string delivered;

private:
    static Result<std::uint32_t> resolve(std::string_view host) {
        if (host == "nowhere")
            return Status(1, "No such host.");
        return inet_addr("10.0.0.1");
    }

    void record(const Result<ProxyStep>& step) {
        status = step.status();
        if (step.failed())
            return;
        for (const auto& [bytes, secret] : step->output) {
            sent += bytes;
            transcript += secret ? "****" : bytes;
        }
        open = step->open;
        delivered = step->surplus;
    }

    std::unique_ptr<ProxyNegotiator> negotiator_;
};

} // namespace corvane::test
