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

Prosody::Prosody(const Identity& identity, bool offersStartTls, const std::vector<ProsodyRoster>& rosters)
    : server_(prepare(identity, offersStartTls, rosters), {c2s_, directTls_}) {}

Command Prosody::prepare(const Identity& identity, bool offersStartTls,
                         const std::vector<ProsodyRoster>& rosters) const {
    std::filesystem::create_directories(folder_ / "data");
    std::filesystem::create_directories(folder_ / "certs");
    const std::string chain = folder_.write("certs/localhost.crt", readFile(identity.chainFile));
    const std::string key = folder_.write("certs/localhost.key", readFile(identity.keyFile));
    const std::string ssl = "{ certificate = " + luaText(chain) + ", key = " + luaText(key) + " }";
    // The tests may run as root; nothing here needs the rights of another user.
    std::string config = "run_as_root = true\ndaemonize = false\n";
    config += "pidfile = " + luaText(folder_ / "prosody.pid") + "\n";
    config += "data_path = " + luaText(folder_ / "data") + "\n";
    config += "certificates = " + luaText(folder_ / "certs") + "\n";
    config += "log = { { levels = { min = \"debug\" }, to = \"file\", filename = " + luaText(folder_ / "prosody.log") +
              " } }\n";
    config += "interfaces = { \"127.0.0.1\" }\n";
    // Without Nagle's algorithm, and without the millisecond that it would otherwise sleep before reading each further
    // TLS record of a large stanza.
    config += "network_settings = { nagle = false; min_wait = 0 }\n";
    config += "c2s_ports = { " + c2s_.text() + " }\nc2s_direct_tls_ports = { " + directTls_.text() + " }\n";
    config += "s2s_ports = { }\nhttp_ports = { }\nhttps_ports = { }\ncomponent_ports = { }\n";
    config += "modules_enabled = { \"roster\", \"saslauth\", \"disco\", \"ping\", \"register\", \"legacyauth\"";
    config += offersStartTls ? ", \"tls\" }\nc2s_require_encryption = true\n"
                             : " }\nc2s_require_encryption = false\nallow_unencrypted_plain_auth = true\n";
    config += "modules_disabled = { \"s2s\", \"posix\", \"offline\", \"limits\", \"c2s_limits\" }\n";
    config += "allow_registration = true\nauthentication = \"internal_hashed\"\nstorage = \"internal\"\n";
    // Direct TLS takes the global block, not the host's.
    config += "ssl = " + ssl + "\nVirtualHost \"" + domain + "\"\n    ssl = " + ssl + "\n";
    folder_.write("prosody.cfg.lua", config);
    for (const XmppAccount& account : {alice, bob, mallory})
        addAccount(account);
    for (const ProsodyRoster& roster : rosters)
        writeRoster(roster);
    return {"prosody", "-F", "--config", folder_ / "prosody.cfg.lua"};
}

std::string Prosody::control(const Command& arguments) const {
    Command command{"prosodyctl", "--config", folder_ / "prosody.cfg.lua"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run(command);
}

/// In the store's own form, a Lua table by contact, with the roster's version under the key false.
void Prosody::writeRoster(const ProsodyRoster& roster) const {
    std::string table = "return {\n[false] = { version = 1; pending = {}; };\n";
    for (const std::string& contact : roster.contacts)
        table += "[" + luaText(contact) +
                 "] = { subscription = \"none\"; groups = { [\"Contacts\"] = true; }; name = " + luaText(contact) +
                 "; };\n";
    std::filesystem::create_directories(folder_ / ("data/" + std::string(domain) + "/roster"));
    folder_.write("data/" + std::string(domain) + "/roster/" + storedName(roster.account.name) + ".dat",
                  table + "};\n");
}

void Prosody::addAccount(const XmppAccount& account) const {
    control({"register", account.name, domain, account.password});
}

bool Prosody::hasAccount(std::string_view name) const {
    return std::filesystem::exists(folder_ /
                                   ("data/" + std::string(domain) + "/accounts/" + storedName(name) + ".dat"));
}

} // namespace corvane::test
