#include "transport/proxy/proxy_negotiator.h"

#include "foundation/text/ascii.h"
#include "transport/proxy/socks_negotiator.h"
#include "transport/proxy/tunnel_negotiator.h"

#include <algorithm>

namespace corvane {
namespace {

/// For a type that has no protocol: it sends nothing and never opens.
class SilentNegotiator final : public ProxyNegotiator {
public:
    using ProxyNegotiator::ProxyNegotiator;

private:
    Status begin() override { return {}; }
    Status consume(std::string_view& input) override {
        input = {};
        return {};
    }
};

/// The text goes into a request line or behind a length of one byte, so it must not be able to break out of either.
/// The empty one would become 0.0.0.0, which a SOCKS proxy takes for itself.
bool isSafeHost(std::string_view host) {
    constexpr std::size_t maxLength = 255;
    const auto isUnsafe = [](char c) { return isBlankOrControl(c) || c == '\x7F'; };
    return !host.empty() && host.size() <= maxLength && std::ranges::none_of(host, isUnsafe);
}

} // namespace

Result<ProxyStep> ProxyNegotiator::start() {
    if (!isSafeHost(target_.host))
        return fail(CORVANE_ERR_FIREWALL, "The RemoteHost is not a valid host name.");
    CORVANE_TRY(begin());
    return std::exchange(step_, {});
}

Result<ProxyStep> ProxyNegotiator::receive(std::string_view bytes) {
    while (!bytes.empty() && !step_.open)
        CORVANE_TRY(consume(bytes));
    step_.surplus = bytes;
    return std::exchange(step_, {});
}

std::unique_ptr<ProxyNegotiator> makeProxyNegotiator(const FirewallSettings& settings, ProxyTarget target) {
    switch (settings.type()) {
    case FirewallType::Tunnel:
    case FirewallType::NtlmTunnel:
    case FirewallType::NegotiateTunnel:
        return std::make_unique<TunnelNegotiator>(settings, std::move(target));
    case FirewallType::Socks4:
        return std::make_unique<Socks4Negotiator>(settings, std::move(target));
    case FirewallType::Socks5:
        return std::make_unique<Socks5Negotiator>(settings, std::move(target));
    default:
        return std::make_unique<SilentNegotiator>(settings, std::move(target));
    }
}

} // namespace corvane
