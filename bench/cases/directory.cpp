// The LDAP client, against slapd.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/libldap.h"
#include "support/peers/slapd.h"

#include <corvane/ldap.h>

namespace corvane::bench {
namespace {

// Times a search over 20,000 generated entries, ours against libldap, in one piece or in pages.
// One loop writes the LDIF that slapd loads and feeds the expected checksum, so the two cannot
// drift apart. Both clients bind before the timing starts, and each search adds the names, types
// and values it gets to a fresh checksum.
constexpr int entryCount = 20'000;
constexpr int pageSize = 1000;
constexpr const char* base = "ou=staff,dc=example,dc=com";
constexpr const char* filter = "(objectClass=inetOrgPerson)";

/// The entries under `base`, each with ten attributes of one value, as LDIF and as a search gives them: in the order
/// added, and their attributes in the order written.
struct Staff {
    std::string ldif;
    Checksum entries;
};

Staff staff() {
    Staff staff;
    // The unit goes first, as its members need a parent. It stays out of the checksum because it
    // is no inetOrgPerson and the filter leaves it out.
    staff.ldif = std::string("dn: ") + base + "\nobjectClass: organizationalUnit\nou: staff\n\n";
    for (int i = 0; i < entryCount; ++i) {
        // Starting at 100,000 keeps the number at six digits, from user100000 to user119999, so
        // the entries are all equally long.
        const std::string number = std::to_string(100'000 + i);
        const std::string uid = "user" + number;
        const std::string dn = "uid=" + uid + ',' + base;
        const std::pair<const char*, std::string> attributes[] = {
            {"objectClass", "inetOrgPerson"},
            {"uid", uid},
            {"cn", "Robin Example " + number},
            {"sn", "Example"},
            {"givenName", "Robin"},
            {"mail", uid + "@example.com"},
            {"telephoneNumber", "+44 20 7946 " + number},
            {"title", "Customer service adviser"},
            {"l", "Manchester"},
            {"employeeNumber", number},
        };
        staff.ldif += "dn: " + dn + '\n';
        // Each entry adds its name and ten pairs of type and value, 21 strings, which makes
        // 420,000 for the whole set.
        staff.entries.add(dn);
        for (const auto& [type, value] : attributes) {
            staff.ldif.append(type).append(": ").append(value) += '\n';
            staff.entries.add(type);
            staff.entries.add(value);
        }
        staff.ldif += '\n';
    }
    return staff;
}

class OurClient : public Object {
public:
    explicit OurClient(const test::Slapd& slapd) : Object(CORVANE_EXPORTS(LDAPS), CORVANE_LDAP_METHOD_CONFIG) {
        set(CORVANE_LDAP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        set(CORVANE_LDAP_PROP_REMOTE_HOST, "127.0.0.1");
        set(CORVANE_LDAP_PROP_REMOTE_PORT, slapd.ldapPort());
        set(CORVANE_LDAP_PROP_LDAP_VERSION, 3);
        set(CORVANE_LDAP_PROP_DN, test::Slapd::rootDn);
        set(CORVANE_LDAP_PROP_PASSWORD, test::Slapd::rootPassword);
        // Has to come before the DN is set again: the bind takes it as the user who logs in, and
        // the searches after it as their base.
        call(CORVANE_LDAP_METHOD_BIND);
        set(CORVANE_LDAP_PROP_DN, base);
        set(CORVANE_LDAP_PROP_SEARCH_SCOPE, 1);
        on(CORVANE_LDAP_EVENT_SEARCH_RESULT, [this](const test::HostEvent& event) { readEntry(event); });
    }

    /// An entry's name goes on the first row of an attribute only, as libldap gives it once.
    std::string search(int pages) {
        // The argument is a page size, not a number of pages. The checksum starts over because
        // readEntry adds to it throughout the search.
        entries_ = {};
        set(CORVANE_LDAP_PROP_PAGE_SIZE, pages);
        set(CORVANE_LDAP_PROP_ATTR_COUNT, 0);
        call(CORVANE_LDAP_METHOD_SEARCH, filter);
        return account(entries_);
    }

    static std::string account(const Checksum& entries) {
        return counted(entries.count(), "names and values, ") + entries.account();
    }

private:
    void readEntry(const test::HostEvent& event) {
        entries_.add(static_cast<const char*>(event.params[1]));
        const int rows = integer(CORVANE_LDAP_PROP_ATTR_COUNT);
        // One row per value. With ten attributes of one value each, the ten rows add ten types and
        // ten values.
        for (int row = 0; row < rows; ++row) {
            if (const std::string_view type = text(CORVANE_LDAP_PROP_ATTR_TYPE, row); !type.empty())
                entries_.add(type);
            entries_.add(bytes(CORVANE_LDAP_PROP_ATTR_VALUE, row));
        }
    }

    Checksum entries_;
};

Figure searchRatio(int pages) {
    const Staff expected = staff();
    const test::Pki pki;
    const test::Slapd slapd(pki.issue(), expected.ldif);
    OurClient ours(slapd);
    LibLdap peer(slapd.ldapPort(), test::Slapd::rootDn, test::Slapd::rootPassword);
    return timeRatio(
        OurClient::account(expected.entries), [&] { return ours.search(pages); },
        [&] {
            // A new checksum for each round, as the entries of two rounds would otherwise run
            // together.
            Checksum entries;
            peer.search(base, filter, pages, entries);
            return OurClient::account(entries);
        });
}

} // namespace

// Page size 0 stands for the search without pages.
Figure ldapSearch() {
    return searchRatio(0);
}

Figure ldapPagedSearch() {
    // Gives 20 pages of 1000 entries.
    return searchRatio(pageSize);
}

} // namespace corvane::bench
