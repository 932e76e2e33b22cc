// The proxy through which a connection reaches its remote host, as the Firewall properties and settings describe it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

/// A host can store any other byte too. No request is known for such a proxy, so its connect runs into the timeout.
enum class FirewallType : std::uint8_t {
    None = 0,
    Tunnel = 1,
    Socks4 = 2,
    Socks5 = 3,
    NtlmTunnel = 4,
    NegotiateTunnel = 5,
};

class FirewallSettings {
public:
    /// The proxy's IPv4 address in network byte order; 0 for none.
    std::uint32_t address = 0;
    int port = 0;

    bool operator==(const FirewallSettings&) const = default;

    bool enabled() const { return type_ != FirewallType::None; }
    FirewallType type() const { return type_; }
    /// Also sets the port to the usual one for the type.
    void setType(FirewallType type);

    /// The address as dotted text; empty for none.
    std::string host() const;

    /// Both are cut to the 255 bytes that SOCKS 5 can carry.
    const std::string& user() const { return user_; }
    void setUser(std::string_view user);
    const std::string& password() const { return password_; }
    void setPassword(std::string_view password);

    /// There is no system-wide firewall to detect, so the switch is accepted and stays off.
    bool autoDetect() const { return false; }
    void setAutoDetect(bool /*on*/) {}

private:
    FirewallType type_ = FirewallType::None;
    std::string user_;
    std::string password_;
};

} // namespace corvane
