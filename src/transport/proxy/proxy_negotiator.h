// The dialogue that opens a tunnel through a proxy, without the socket: bytes from the proxy go in, requests come out.
// Where the proxy's bytes were cut into pieces makes no difference.
#pragma once

#include "foundation/status.h"
#include "transport/proxy/firewall_settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Where the tunnel is to lead.
struct ProxyTarget {
    /// As the host gave it. A leading "*" asks a SOCKS 5 proxy to resolve the name.
    std::string host;
    std::uint16_t port = 0;
    /// Gives a name's IPv4 address in network byte order, for the SOCKS requests that need one.
    std::function<Result<std::uint32_t>(std::string_view host)> resolve;
};

/// A stretch of what is to be sent to the proxy.
struct ProxyOutput {
    std::string bytes;
    /// Credentials, which must stay out of transcripts.
    bool secret = false;
};

/// What the connection is to do next.
struct ProxyStep {
    /// To be sent in this order; often nothing.
    std::vector<ProxyOutput> output;
    /// The tunnel stands, and the negotiator's work is done.
    bool open = false;
    /// With `open`: the first bytes of the remote host, which arrived with the proxy's last.
    std::string surplus;
};

/// Serves one connect. Every failure is CORVANE_ERR_FIREWALL with a text, and ends the negotiation.
class ProxyNegotiator {
public:
    ProxyNegotiator(FirewallSettings settings, ProxyTarget target)
        : settings_(std::move(settings)), target_(std::move(target)) {}
    virtual ~ProxyNegotiator() = default;

    /// Gives the first request, once the connection to the proxy stands.
    Result<ProxyStep> start();
    Result<ProxyStep> receive(std::string_view bytes);

    /// After a failure: the proxy's own words, which the Error event carries in place of the failure's text. Empty
    /// when it sent none.
    virtual std::string_view refusal() const { return {}; }

protected:
    virtual Status begin() = 0;
    /// Takes at least one byte off the input, and none that belongs to the remote host.
    virtual Status consume(std::string_view& input) = 0;

    const FirewallSettings& settings() const { return settings_; }
    const ProxyTarget& target() const { return target_; }

    void send(std::string bytes) { step_.output.push_back({std::move(bytes), false}); }
    void sendSecret(std::string bytes) { step_.output.push_back({std::move(bytes), true}); }
    void open() { step_.open = true; }

private:
    FirewallSettings settings_;
    ProxyTarget target_;
    ProxyStep step_;
};

/// The negotiator for settings that are enabled(). It keeps its own copy of them.
std::unique_ptr<ProxyNegotiator> makeProxyNegotiator(const FirewallSettings& settings, ProxyTarget target);

} // namespace corvane
