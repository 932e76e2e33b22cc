#include "transport/proxy/socks_negotiator.h"

#include "foundation/text/ascii.h"
#include "foundation/text/byte_order.h"

#include <arpa/inet.h>

namespace corvane {
namespace {

constexpr char connectCommand = 1;
/// Every reply has a version, then its verdict.
constexpr std::size_t verdictOffset = 1;

namespace socks4 {

constexpr char version = 4;
constexpr std::size_t replyLength = 8;
enum Verdict : char { Granted = 90, Rejected = 91, NoIdentd = 92, WrongUser = 93 };

} // namespace socks4

namespace socks5 {

constexpr char version = 5;
constexpr char loginVersion = 1;
constexpr char reserved = 0;
constexpr char succeeded = 0;
enum Method : char { NoLogin = 0, Password = 2, NoneAcceptable = '\xFF' };
enum AddressType : char { IPv4 = 1, Name = 3, IPv6 = 4 };

/// For the reply codes from 1 up.
constexpr std::string_view refusals[] = {
    "general SOCKS server failure", "connection not allowed by ruleset",
    "network unreachable",          "host unreachable",
    "connection refused",           "TTL expired",
    "command not supported",        "address type not supported",
};

/// Whether the reply to a connect request is whole. Its length depends on the address in it.
bool isComplete(std::string_view reply) {
    constexpr std::size_t addressOffset = 4;
    if (reply.size() <= addressOffset)
        return false;
    const char type = reply[addressOffset - 1];
    const std::size_t addressLength = type == Name   ? 1 + static_cast<unsigned char>(reply[addressOffset])
                                      : type == IPv6 ? sizeof(in6_addr)
                                                     : sizeof(in_addr);
    return reply.size() == addressOffset + addressLength + sizeof(std::uint16_t);
}

} // namespace socks5

Status refused(std::string_view text) {
    return fail(CORVANE_ERR_FIREWALL, text);
}

Status unknownError(int code) {
    return refused("unknown firewall error: " + std::to_string(code));
}

void appendCounted(std::string& out, std::string_view text) {
    out += static_cast<char>(text.size());
    out += text;
}

Status appendAddress(std::string& out, const ProxyTarget& target) {
    const Result<std::uint32_t> address = target.resolve(target.host);
    if (address.failed())
        return refused(address.status().description());
    appendBigEndian<std::uint32_t>(out, ntohl(*address));
    return {};
}

} // namespace

Status Socks4Negotiator::begin() {
    std::string request = {socks4::version, connectCommand};
    appendBigEndian(request, target().port);
    CORVANE_TRY(appendAddress(request, target()));
    send(request + settings().user() + '\0');
    return {};
}

Status Socks4Negotiator::consume(std::string_view& input) {
    reply_ += takeFront(input, 1);
    if (reply_.size() < socks4::replyLength)
        return {};

    switch (reply_[verdictOffset]) {
    case socks4::Granted:
        open();
        return {};
    case socks4::Rejected:
        return refused("firewall request rejected or failed");
    case socks4::NoIdentd:
        return refused("firewall request rejected because identd is not available");
    case socks4::WrongUser:
        return refused("firewall request rejected because identd reports different user");
    default:
        return unknownError(static_cast<signed char>(reply_[verdictOffset]));
    }
}

Status Socks5Negotiator::begin() {
    std::string methods = {socks5::NoLogin};
    if (!settings().user().empty() && !settings().password().empty())
        methods += socks5::Password;
    std::string greeting = {socks5::version};
    appendCounted(greeting, methods);
    send(greeting);
    return {};
}

Status Socks5Negotiator::consume(std::string_view& input) {
    reply_ += takeFront(input, 1);
    if (reply_.size() <= verdictOffset)
        return {};
    if (awaiting_ == Awaiting::Method)
        return onMethod(reply_[verdictOffset]);
    if (awaiting_ == Awaiting::LoginReply)
        return onLoginReply(reply_[verdictOffset]);
    return onConnectReply();
}

Status Socks5Negotiator::onMethod(char method) {
    switch (method) {
    case socks5::NoLogin:
        return sendConnect();
    case socks5::Password:
        sendLogin();
        return {};
    case socks5::NoneAcceptable:
        return refused("no acceptable firewall authentication methods");
    default:
        return refused("unknown firewall authentication method");
    }
}

Status Socks5Negotiator::onLoginReply(char status) {
    if (status != socks5::succeeded)
        return refused("firewall authentication failed: " + std::to_string(static_cast<signed char>(status)));
    return sendConnect();
}

Status Socks5Negotiator::onConnectReply() {
    // A refusal counts at once: some proxies hang up without finishing it.
    const auto code = static_cast<unsigned char>(reply_[verdictOffset]);
    if (code != socks5::succeeded)
        return code <= std::size(socks5::refusals) ? refused(socks5::refusals[code - 1]) : unknownError(code);
    if (socks5::isComplete(reply_))
        open();
    return {};
}

void Socks5Negotiator::sendLogin() {
    std::string request = {socks5::loginVersion};
    appendCounted(request, settings().user());
    appendCounted(request, settings().password());
    sendSecret(request);
    await(Awaiting::LoginReply);
}

Status Socks5Negotiator::sendConnect() {
    std::string request = {socks5::version, connectCommand, socks5::reserved};
    if (const std::string_view host = target().host; host.starts_with('*')) {
        request += socks5::Name;
        appendCounted(request, host.substr(1));
    } else {
        request += socks5::IPv4;
        CORVANE_TRY(appendAddress(request, target()));
    }
    appendBigEndian(request, target().port);
    send(request);
    await(Awaiting::ConnectReply);
    return {};
}

void Socks5Negotiator::await(Awaiting reply) {
    awaiting_ = reply;
    reply_.clear();
}

} // namespace corvane
