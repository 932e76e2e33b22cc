// Tunnels through SOCKS 4, and through SOCKS 5 (RFC 1928) with or without a password (RFC 1929).
#pragma once

#include "transport/proxy/proxy_negotiator.h"

namespace corvane {

class Socks4Negotiator final : public ProxyNegotiator {
public:
    using ProxyNegotiator::ProxyNegotiator;

private:
    Status begin() override;
    Status consume(std::string_view& input) override;

    std::string reply_;
};

class Socks5Negotiator final : public ProxyNegotiator {
public:
    using ProxyNegotiator::ProxyNegotiator;

private:
    enum class Awaiting { Method, LoginReply, ConnectReply };

    Status begin() override;
    Status consume(std::string_view& input) override;

    Status onMethod(char method);
    Status onLoginReply(char status);
    Status onConnectReply();
    void sendLogin();
    Status sendConnect();
    void await(Awaiting reply);

    Awaiting awaiting_ = Awaiting::Method;
    std::string reply_;
};

} // namespace corvane
