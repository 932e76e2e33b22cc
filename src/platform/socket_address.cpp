/*
 * Holds an address in a union of the socket structures, whose family field tells which member
 * counts. The factories and parse() fill it, and data() with size() hand it to system calls. Ports
 * and IPv4 addresses stay in network order inside.
 */
#include "platform/socket_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace corvane {

SocketAddress::SocketAddress(AddressFamily family) {
    storage_.any.sa_family = family == AddressFamily::IPv6 ? AF_INET6 : AF_INET;
}

SocketAddress::SocketAddress(const sockaddr* address, socklen_t length) {
    // Copies no more than the union holds, and a shorter address leaves the remaining bytes zero.
    std::memcpy(&storage_, address, std::min<std::size_t>(length, sizeof storage_));
}

SocketAddress SocketAddress::loopback(AddressFamily family) {
    if (family == AddressFamily::IPv4)
        return fromIPv4(htonl(INADDR_LOOPBACK));
    SocketAddress made(family);
    made.storage_.v6.sin6_addr = in6addr_loopback;
    return made;
}

SocketAddress SocketAddress::fromIPv4(std::uint32_t address) {
    SocketAddress made;
    made.storage_.v4.sin_addr.s_addr = address;
    return made;
}

std::optional<SocketAddress> SocketAddress::parse(const std::string& text) {
    // IPv4 is tried first; inet_pton gives 1 only for a valid numeric text, so a host name ends in
    // nullopt.
    if (in_addr v4{}; inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return fromIPv4(v4.s_addr);
    if (SocketAddress v6(AddressFamily::IPv6); inet_pton(AF_INET6, text.c_str(), &v6.storage_.v6.sin6_addr) == 1)
        return v6;
    return std::nullopt;
}

AddressFamily SocketAddress::family() const {
    return storage_.any.sa_family == AF_INET6 ? AddressFamily::IPv6 : AddressFamily::IPv4;
}

bool SocketAddress::isSameHost(const SocketAddress& other) const {
    // Ports are not compared. An IPv4 address and its IPv6-mapped form count as different hosts,
    // because their families differ.
    if (family() != other.family())
        return false;
    if (family() == AddressFamily::IPv4)
        return ipv4() == other.ipv4();
    return std::memcmp(&storage_.v6.sin6_addr, &other.storage_.v6.sin6_addr, sizeof(in6_addr)) == 0;
}

std::string SocketAddress::host() const {
    std::array<char, NI_MAXHOST> text{};
    // NI_NUMERICHOST keeps this from asking a name server.
    getnameinfo(data(), size(), text.data(), text.size(), nullptr, 0, NI_NUMERICHOST);
    return text.data();
}

SocketAddress SocketAddress::withPort(int port) const {
    SocketAddress changed = *this;
    // The cast drops the higher bits, so 65616 becomes port 80.
    changed.storage_.v4.sin_port = htons(static_cast<std::uint16_t>(port)); // Both families keep it in the same place.
    return changed;
}

socklen_t SocketAddress::size() const {
    return family() == AddressFamily::IPv6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

std::string machineName() {
    // HOST_NAME_MAX does not count the terminating zero, hence one byte more.
    std::array<char, HOST_NAME_MAX + 1> name{};
    gethostname(name.data(), name.size());
    return name.data();
}

} // namespace corvane
