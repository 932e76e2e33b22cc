/*
 * Prepares a database and a slapd.conf in the temporary folder, loads the seed with slapadd, and
 * only then gives the command that starts slapd. All of this happens while server_ is initialised,
 * so the folder and both ports must be declared before it. The client call runs a separate program
 * against the plain port.
 */
#include "support/peers/slapd.h"

#include "support/process.h"
#include "support/tree.h"

#include <filesystem>

namespace corvane::test {
namespace {

std::string peerPath(const std::string& relative) {
    return sourcePath("build/peers/" + relative);
}

/// slapd runs unpacked, with its own libraries and modules.
Command withLibraries(Command command) {
    // Going through env sets the library path for this child alone, not for the test process.
    command.insert(command.begin(), {"env", "LD_LIBRARY_PATH=" + peerLibraries()});
    return command;
}

// Parents come before their children, and the blank line at the end separates Ann from the first
// entry of a test's own LDIF.
const std::string seed = R"(dn: dc=example,dc=com
objectClass: dcObject
objectClass: organization
dc: example
o: Example

dn: ou=people,dc=example,dc=com
objectClass: organizationalUnit
ou: people

dn: uid=ann,ou=people,dc=example,dc=com
objectClass: inetOrgPerson
uid: ann
cn: Ann
sn: Smith
userPassword: sesame

)";

} // namespace

Slapd::Slapd(const Identity& identity, std::string_view ldif) : server_(prepare(identity, ldif), {ldap_, ldaps_}) {}

Command Slapd::prepare(const Identity& identity, std::string_view ldif) const {
    // The mdb backend does not create its directory.
    std::filesystem::create_directories(folder_ / "db");
    std::string text;
    // The order matters: inetorgperson builds on core and cosine.
    for (const char* schema : {"core", "cosine", "inetorgperson", "nis"})
        text += "include " + peerPath("etc/ldap/schema/") + schema + ".schema\n";
    // The authz-regexp maps a SASL name to an entry: "uid=ann,cn=example,cn=digest-md5,cn=auth"
    // becomes "uid=ann,ou=people,dc=example,dc=com". Of the access rules the first that matches
    // counts, so the one for userPassword must precede the one for everything.
    text += "modulepath " + peerPath("usr/lib/ldap") + "\nmoduleload back_mdb\nmoduleload sssvlv\n" + "pidfile " +
            folder_ / "slapd.pid" + "\nargsfile " + folder_ / "slapd.args" + "\nTLSCertificateFile " +
            identity.chainFile + "\nTLSCertificateKeyFile " + identity.keyFile +
            "\npassword-hash {CLEARTEXT}\nsasl-host 127.0.0.1\nsasl-realm example\n"
            "authz-regexp \"uid=([^,]*),.*cn=auth\" \"uid=$1,ou=people,dc=example,dc=com\"\n"
            "sizelimit unlimited\n"
            "database mdb\nmaxsize 104857600\ndirectory " +
            folder_ / "db" + "\nsuffix \"" + suffix + "\"\nrootdn \"" + rootDn + "\"\nrootpw " + rootPassword +
            "\noverlay sssvlv\n"
            "access to attrs=userPassword by self write by anonymous auth by * none\n"
            "access to * by users write by * read\n";
    const std::string config = folder_.write("slapd.conf", text);
    run(withLibraries({peerPath("usr/sbin/slapadd"), "-q", "-f", config, "-l",
                       folder_.write("seed.ldif", seed + std::string(ldif))}));
    // Even at level 0, the -d option keeps slapd in the foreground, so the process that Server
    // watches is the server itself.
    return withLibraries({peerPath("usr/sbin/slapd"), "-d", "0", "-f", config, "-h",
                          "ldap://127.0.0.1:" + ldap_.text() + "/ ldaps://127.0.0.1:" + ldaps_.text() + "/"});
}

std::string Slapd::client(const std::string& program, const Command& arguments, std::string_view input) const {
    Command command{program, "-x", "-H", "ldap://127.0.0.1:" + ldap_.text(), "-D", rootDn, "-w", rootPassword};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run(command, input);
}

} // namespace corvane::test
