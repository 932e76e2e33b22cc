/*
 * Starts each proxy with a reserved port and an optional login: tinyproxy reads them from a
 * configuration in the temporary folder, microsocks from its command line.
 */
#include "support/peers/proxies.h"

namespace corvane::test {
namespace {

std::string tinyproxySettings(const ReservedPort& port, const ProxyLogin& login) {
    std::string settings = "Listen 127.0.0.1\nPort " + port.text() + "\nTimeout 600\nLogLevel Error\n";
    // An empty user leaves the line out, and the proxy then asks for no login.
    if (!login.user.empty())
        settings += "BasicAuth " + login.user + " " + login.password + "\n";
    return settings;
}

Command microsocksCommand(const ReservedPort& port, const ProxyLogin& login) {
    Command command{"microsocks", "-i", "127.0.0.1", "-p", port.text()};
    if (!login.user.empty())
        command.insert(command.end(), {"-u", login.user, "-P", login.password});
    return command;
}

} // namespace

// The configuration is written while server_ is initialised, so folder_ and port_ must stay
// declared before it.
Tinyproxy::Tinyproxy(const ProxyLogin& login)
    : server_({"tinyproxy", "-d", "-c", folder_.write("tinyproxy.conf", tinyproxySettings(port_, login))}, port_) {}

Microsocks::Microsocks(const ProxyLogin& login) : server_(microsocksCommand(port_, login), port_) {}

} // namespace corvane::test
