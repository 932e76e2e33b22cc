// An IPv4 or IPv6 address with a port, in the form that the socket calls take.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr int highestPort = 65535;

enum class AddressFamily { IPv4, IPv6 };

/// Tells an IPv6 address from a name or an IPv4 address, without checking that it is a valid one.
constexpr bool looksLikeIPv6(std::string_view host) {
    return host.find(':') != std::string_view::npos;
}

class SocketAddress {
public:
    /// The address that stands for every interface, with port 0.
    SocketAddress() : SocketAddress(AddressFamily::IPv4) {}
    explicit SocketAddress(AddressFamily family);
    SocketAddress(const sockaddr* address, socklen_t length);
    /// 127.0.0.1 or ::1, with port 0.
    static SocketAddress loopback(AddressFamily family);
    /// From four bytes in network order.
    static SocketAddress fromIPv4(std::uint32_t address);
    /// From a numeric text of either family, without asking the resolver.
    static std::optional<SocketAddress> parse(const std::string& text);

    AddressFamily family() const;
    /// Whether this is 0.0.0.0 or ::.
    bool isAny() const { return isSameHost(SocketAddress(family())); }
    bool isSameHost(const SocketAddress& other) const;
    /// The four bytes of an IPv4 address, in network order.
    std::uint32_t ipv4() const { return storage_.v4.sin_addr.s_addr; }
    /// The numeric text, without the port.
    std::string host() const;

    int port() const { return ntohs(storage_.v4.sin_port); }
    /// Only the low 16 bits count.
    SocketAddress withPort(int port) const;

    const sockaddr* data() const { return &storage_.any; }
    socklen_t size() const;

private:
    union {
        sockaddr_in6 v6;
        sockaddr_in v4;
        sockaddr any;
    } storage_{};
};

/// The name of this machine.
std::string machineName();

} // namespace corvane
