// Real proxies on free loopback ports. With a user, they demand that login.
#pragma once

#include "support/peers/server.h"

#include <string>

namespace corvane::test {

struct ProxyLogin {
    std::string user;
    std::string password;
};

/// An HTTP proxy, for plain requests and for CONNECT to any port.
class Tinyproxy {
public:
    explicit Tinyproxy(const ProxyLogin& login = {});

    int port() const { return port_.number(); }

private:
    TempDir folder_;
    ReservedPort port_;
    Server server_;
};

/// A SOCKS 5 proxy.
class Microsocks {
public:
    explicit Microsocks(const ProxyLogin& login = {});

    int port() const { return port_.number(); }

private:
    ReservedPort port_;
    Server server_;
};

} // namespace corvane::test
