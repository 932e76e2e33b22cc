#include "support/peers/prosody.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace corvane::test {
namespace {

/// A Lua string literal.
std::string luaText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

/// How prosody names a file after a node: every byte that is no letter or digit as "%xx".
std::string storedName(std::string_view name) {
    std::string encoded;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            encoded += c;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02x", static_cast<unsigned char>(c));
            encoded += escape;
        }
    }
    return encoded;
}

} // namespace

std::string XmppAccount::bareAddress() const {
    return std::string(name) + "@" + Prosody::domain;
}

Prosody::Prosody(const Identity& identity) : server_(prepare(identity), {c2s_, directTls_}) {}

Command Prosody::prepare(const Identity& identity) const {
    std::filesystem::create_directories(folder_ / "data");
    std::filesystem::create_directories(folder_ / "certs");
    const std::string chain = folder_.write("certs/localhost.crt", readFile(identity.chainFile));
    const std::string key = folder_.write("certs/localhost.key", readFile(identity.keyFile));
    const std::string ssl = "{ certificate = " + luaText(chain) + ", key = " + luaText(key) + " }";
    folder_.write(
        "prosody.cfg.lua",
        // The tests may run as root; nothing here needs the rights of another user.
        "run_as_root = true\n"
        "daemonize = false\n"
        "pidfile = " +
            luaText(folder_ / "prosody.pid") + "\ndata_path = " + luaText(folder_ / "data") +
            "\ncertificates = " + luaText(folder_ / "certs") +
            "\nlog = { { levels = { min = \"debug\" }, to = \"file\", filename = " + luaText(folder_ / "prosody.log") +
            " } }\n"
            "interfaces = { \"127.0.0.1\" }\n"
            "c2s_ports = { " +
            c2s_.text() + " }\nc2s_direct_tls_ports = { " + directTls_.text() +
            " }\n"
            "s2s_ports = { }\nhttp_ports = { }\nhttps_ports = { }\ncomponent_ports = { }\n"
            "modules_enabled = { \"roster\", \"saslauth\", \"tls\", \"disco\", \"ping\", \"register\", "
            "\"legacyauth\" }\n"
            "modules_disabled = { \"s2s\", \"posix\", \"offline\", \"limits\", \"c2s_limits\" }\n"
            "c2s_require_encryption = true\n"
            "allow_registration = true\n"
            "authentication = \"internal_hashed\"\n"
            "storage = \"internal\"\n"
            // Direct TLS takes the global block, not the host's.
            "ssl = " +
            ssl + "\nVirtualHost \"" + domain + "\"\n    ssl = " + ssl + "\n");
    for (const XmppAccount& account : {alice, bob, mallory})
        addAccount(account);
    return {"prosody", "-F", "--config", folder_ / "prosody.cfg.lua"};
}

std::string Prosody::control(const Command& arguments) const {
    Command command{"prosodyctl", "--config", folder_ / "prosody.cfg.lua"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run(command);
}

void Prosody::addAccount(const XmppAccount& account) const {
    control({"register", account.name, domain, account.password});
}

bool Prosody::hasAccount(std::string_view name) const {
    return std::filesystem::exists(folder_ /
                                   ("data/" + std::string(domain) + "/accounts/" + storedName(name) + ".dat"));
}

} // namespace corvane::test
