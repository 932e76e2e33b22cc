#include "transport/proxy/firewall_settings.h"

#include "platform/socket_address.h"

namespace corvane {
namespace {

constexpr std::size_t maxCredentialLength = 255;
constexpr int httpPort = 80;
constexpr int socksPort = 1080;

int usualPort(FirewallType type) {
    switch (type) {
    case FirewallType::Tunnel:
    case FirewallType::NtlmTunnel:
    case FirewallType::NegotiateTunnel:
        return httpPort;
    case FirewallType::Socks4:
    case FirewallType::Socks5:
        return socksPort;
    default:
        return 0;
    }
}

} // namespace

void FirewallSettings::setType(FirewallType type) {
    type_ = type;
    port = usualPort(type);
}

std::string FirewallSettings::host() const {
    return address == 0 ? std::string() : SocketAddress::fromIPv4(address).host();
}

void FirewallSettings::setUser(std::string_view user) {
    user_ = user.substr(0, maxCredentialLength);
}

void FirewallSettings::setPassword(std::string_view password) {
    password_ = password.substr(0, maxCredentialLength);
}

} // namespace corvane
