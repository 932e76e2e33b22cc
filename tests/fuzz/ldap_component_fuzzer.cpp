// The input is a byte each for the bind and the page size, and the script of a directory server, which is asked to
// bind, to search, to change, add, compare and delete an entry, and for an extended operation.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/ldap.h"

#include <array>

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

constexpr std::array mechanisms = {CORVANE_LDAP_AUTH_SIMPLE, CORVANE_LDAP_AUTH_DIGEST_MD5};
constexpr std::array pageSizes = {0, 2};
constexpr std::string_view whoAmI = "1.3.6.1.4.1.4203.1.11.3";

void setRows(test::LdapHost& ldap, const std::vector<std::pair<std::string, std::string>>& rows) {
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 0);
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, static_cast<int>(rows.size()));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, rows[row].first, static_cast<int>(row));
        ldap.set(CORVANE_LDAP_PROP_ATTR_VALUE, rows[row].second, static_cast<int>(row));
    }
}

void work(test::LdapHost& ldap) {
    ldap.set(CORVANE_LDAP_PROP_DN, "ou=people,dc=example,dc=org");
    setRows(ldap, {{"cn", ""}, {"mail", ""}});
    succeeded(ldap, ldap.search("(&(objectClass=person)(cn=J*))"));
    for (int row = 0; row < ldap.integer(CORVANE_LDAP_PROP_ATTR_COUNT); ++row)
        ldap.bytes(CORVANE_LDAP_PROP_ATTR_VALUE, row);

    ldap.set(CORVANE_LDAP_PROP_DN, "cn=Jo,ou=people,dc=example,dc=org");
    setRows(ldap, {{"mail", "jo@example.org"}, {"", "j@example.org"}});
    succeeded(ldap, ldap.call(CORVANE_LDAP_METHOD_MODIFY));
    setRows(ldap, {{"objectClass", "person"}, {"cn", "Jo"}, {"sn", "Smith"}});
    for (const int method : {CORVANE_LDAP_METHOD_ADD, CORVANE_LDAP_METHOD_COMPARE, CORVANE_LDAP_METHOD_DELETE})
        succeeded(ldap, ldap.call(method));
    succeeded(ldap, ldap.call(CORVANE_LDAP_METHOD_EXTENDED_REQUEST, whoAmI, ""));
}

} // namespace

CORVANE_FUZZ(input) {
    const auto mechanism = fuzz::takeChoice(input, mechanisms);
    const int pageSize = fuzz::takeChoice(input, pageSizes);

    fuzz::Player server(input);
    test::LdapHost ldap;
    ldap.set(CORVANE_LDAP_PROP_AUTH_MECHANISM, mechanism);
    ldap.set(CORVANE_LDAP_PROP_PAGE_SIZE, pageSize);
    ldap.logInAs("cn=admin,dc=example,dc=org", fuzz::password);
    if (succeeded(ldap, ldap.bind()) && ldap.resultCode() == 0)
        work(ldap);
    succeeded(ldap, ldap.call(CORVANE_LDAP_METHOD_UNBIND));
    require(!ldap.connected(), "Unbind closes the connection");
    require(ldap.integer(CORVANE_LDAP_PROP_IDLE) != 0, "the component is idle again");
}
