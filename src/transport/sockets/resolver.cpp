#include "transport/sockets/resolver.h"

#include "foundation/text/ascii.h"

#include <net/if.h>
#include <netdb.h>

#include <new>

namespace corvane {
namespace {

Status lookupFailure(int error) {
    switch (error) {
    case EAI_MEMORY:
        throw std::bad_alloc();
    case EAI_NONAME:
        return fail(CORVANE_ERR_HOST_UNKNOWN, "The specified host is unknown.");
    case EAI_AGAIN:
        return fail(CORVANE_ERR_HOST_TRY_AGAIN,
                    "A temporary error occurred on an authoritative name server.  Try again later.");
    case EAI_FAIL:
        return fail(CORVANE_ERR_HOST_LOOKUP, " A non-recoverable name server error occurred.");
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
        return fail(CORVANE_ERR_HOST_NO_ADDRESS, " The requested name is valid but does not have an IP address.");
    default:
        return fail(CORVANE_ERR_HOST_LOOKUP, "A name resolution error occurred.");
    }
}

/// RFC 6761 section 6.3: "localhost" and the names below it are this machine, whatever the resolver knows.
bool isLoopbackName(std::string_view host) {
    constexpr std::string_view name = "localhost";
    if (host.ends_with('.'))
        host.remove_suffix(1);
    return endsWithNoCase(host, name) && (host.size() == name.size() || host[host.size() - name.size() - 1] == '.');
}

} // namespace

Result<SocketAddress> resolveHost(std::string_view host, AddressFamily family) {
    if (host.empty())
        return SocketAddress(family);
    if (isLoopbackName(host))
        return SocketAddress::loopback(family);
    const bool isIPv6 = family == AddressFamily::IPv6;
    const std::string name(isIPv6 ? takeUntil(host, '%') : std::exchange(host, {}));
    const std::string interface(host);

    const addrinfo hints{.ai_family = isIPv6 ? AF_INET6 : AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(name.c_str(), nullptr, &hints, &found); error != 0)
        return lookupFailure(error);
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);

    if (!interface.empty())
        reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_scope_id = if_nametoindex(interface.c_str());
    return SocketAddress(found->ai_addr, found->ai_addrlen);
}

} // namespace corvane
