// A real slapd on free loopback ports, run from a temporary folder with a slapd.conf of its own, over plain LDAP (with
// StartTLS) and LDAPS, seeded with slapadd:
//
//     Slapd slapd(pki.issue());
//     ldap.set(CORVANE_LDAP_PROP_REMOTE_PORT, slapd.ldapPort());
//
// It keeps clear passwords, for DIGEST-MD5, sorts with the sssvlv overlay and has no size limit.
#pragma once

#include "support/peers/server.h"
#include "support/pki.h"

#include <string>
#include <string_view>

namespace corvane::test {

class Slapd {
public:
    static constexpr const char* suffix = "dc=example,dc=com";
    static constexpr const char* rootDn = "cn=admin,dc=example,dc=com";
    static constexpr const char* rootPassword = "secret";
    /// uid=ann under ou=people, whose DIGEST-MD5 name is "ann".
    static constexpr const char* userDn = "uid=ann,ou=people,dc=example,dc=com";
    static constexpr const char* user = "ann";
    static constexpr const char* password = "sesame";

    /// `ldif` is added to the seed: the suffix, ou=people and Ann.
    explicit Slapd(const Identity& identity, std::string_view ldif = {});

    int ldapPort() const { return ldap_.number(); }
    int ldapsPort() const { return ldaps_.number(); }

    /// Runs an OpenLDAP client (ldapsearch, ldapmodify ...) against the plain port, bound as the root, and gives its
    /// output.
    std::string client(const std::string& program, const Command& arguments, std::string_view input = {}) const;

private:
    Command prepare(const Identity& identity, std::string_view ldif) const;

    TempDir folder_;
    ReservedPort ldap_;
    ReservedPort ldaps_;
    Server server_;
};

} // namespace corvane::test
