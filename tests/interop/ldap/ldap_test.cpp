// LDAPS against slapd: each way to TLS, both binds, every operation checked with OpenLDAP's own clients, filters
// compared with ldapsearch, and the paged, sorted and one-at-a-time searches.
#include "support/hosts/ldap.h"
#include "support/peers/slapd.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const std::string people = "ou=people,dc=example,dc=com";

// Builds LDIF for the users u0 to u(count - 1). The blank line after each record ends it. Surnames
// repeat every seven users, so a search by sn finds several: u12 gets S5, as 12 % 7 is 5, and
// shares it with u5, u19 and u26.
std::string numbered(int count) {
    std::string ldif;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        ldif += "dn: uid=u" + n + ",ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\nuid: u" + n +
                "\ncn: user " + n + "\nsn: S" + std::to_string(i % 7) + "\nemployeeNumber: " + n + "\n\n";
    }
    return ldif;
}

// Each test gets a slapd of its own, filled with 30 users, so what one test changes is not seen by
// the next. Pki stands before slapd because it issues the server's certificate.
class LdapInterop : public testing::Test {
protected:
    /// DN is both the name that binds and the entry an operation works on, so the bind comes first.
    void connectAsRoot(LdapHost& ldap) const {
        ldap.config("OpenSSLCAFile=" + pki.rootFile());
        ldap.logInAs(Slapd::rootDn, Slapd::rootPassword);
        // Two separate answers: bind() tells whether the exchange worked, resultCode() what slapd
        // decided. A refused bind is still a success of the call, so a test has to look at both.
        ASSERT_EQ(ldap.bind(), success);
        ASSERT_EQ(ldap.resultCode(), 0);
    }

    /// The DNs that ldapsearch finds under ou=people, sorted.
    std::vector<std::string> ldapsearch(const std::string& filter) const {
        // Without wrapping, a long DN stays on one line, which the loop below relies on. The
        // attribute "1.1" asks for no attributes, so the output is little more than the dn lines.
        const std::string output =
            slapd.client("ldapsearch", {"-LLL", "-o", "ldif-wrap=no", "-b", people, filter, "1.1"});
        std::vector<std::string> dns;
        // Each round cuts from behind the four characters of "dn: " up to the end of the line, and
        // goes on from there.
        for (std::size_t start = 0; (start = output.find("dn: ", start)) != std::string::npos;) {
            const std::size_t end = output.find('\n', start);
            dns.push_back(output.substr(start + 4, end - start - 4));
            start = end;
        }
        std::sort(dns.begin(), dns.end());
        return dns;
    }

    // Runs the same search through the library, for comparison with ldapsearch. The entries of an
    // earlier search are cleared first, and DN is set again because the bind has left the root's
    // name in it. Both lists are sorted, as LDAP promises no order.
    std::vector<std::string> search(LdapHost& ldap, const std::string& filter) const {
        ldap.entries.clear();
        ldap.set(CORVANE_LDAP_PROP_DN, people);
        EXPECT_EQ(ldap.search(filter), success) << filter;
        std::vector<std::string> found = ldap.entries;
        std::sort(found.begin(), found.end());
        return found;
    }

    Pki pki;
    Slapd slapd{pki.issue(), numbered(30)};
};

TEST_F(LdapInterop, BindsOverEachKindOfConnection) {
    // The plain port is tried without TLS and with an upgrade on the open connection, the ldaps
    // port with the mode chosen automatically and with TLS from the first byte.
    const std::pair<int, int> routes[] = {
        {slapd.ldapPort(), CORVANE_SSL_NONE},
        {slapd.ldapPort(), CORVANE_SSL_EXPLICIT},
        {slapd.ldapsPort(), CORVANE_SSL_AUTOMATIC},
        {slapd.ldapsPort(), CORVANE_SSL_IMPLICIT},
    };
    for (const auto& [port, mode] : routes) {
        LdapHost ldap(port, mode);
        connectAsRoot(ldap);
        // A second bind on the open connection. Code 49 is invalidCredentials, and it comes as a
        // result, not as an error of the call.
        ldap.set(CORVANE_LDAP_PROP_PASSWORD, "wrong");
        EXPECT_EQ(ldap.bind(), success) << mode;
        EXPECT_EQ(ldap.resultCode(), 49) << mode;
        // Sent in front of another operation, the wrong password ends it.
        ldap.set(CORVANE_LDAP_PROP_CONNECTED, false);
        // With the connection gone, the call has to connect and bind by itself before it can
        // delete. DN still names the root entry, so the refused bind must also keep the delete
        // from being carried out. Here 49 does become an error of the call, and the connection is
        // closed.
        EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE).code, CORVANE_ERR_LDAP_PROTOCOL) << mode;
        EXPECT_EQ(ldap.resultCode(), 49);
        EXPECT_FALSE(ldap.connected());
    }
    // slapd takes no version 2 bind, and says so in the result.
    LdapHost second(slapd.ldapPort());
    second.set(CORVANE_LDAP_PROP_LDAP_VERSION, 2);
    second.logInAs(Slapd::rootDn, Slapd::rootPassword);
    EXPECT_EQ(second.bind(), success);
    // Code 2 is protocolError. Like a wrong password, it leaves the connection open.
    EXPECT_EQ(second.resultCode(), 2);
    EXPECT_TRUE(second.connected());

    // No CA file is configured here, so the server's certificate, issued by the test's own root,
    // cannot be verified. The bind must fail before a password is sent over such a connection.
    LdapHost untrusting(slapd.ldapsPort(), CORVANE_SSL_IMPLICIT);
    untrusting.logInAs(Slapd::rootDn, Slapd::rootPassword);
    EXPECT_NE(untrusting.bind().code, 0);
    EXPECT_FALSE(untrusting.connected());
}

TEST_F(LdapInterop, BindsWithDigestMd5) {
    LdapHost ldap(slapd.ldapPort());
    // DIGEST-MD5 takes a user name where the simple bind takes a DN. The identity asked for below
    // shows which entry slapd has mapped that name to.
    ldap.set(CORVANE_LDAP_PROP_AUTH_MECHANISM, CORVANE_LDAP_AUTH_DIGEST_MD5);
    ldap.logInAs(Slapd::user, Slapd::password);
    EXPECT_EQ(ldap.bind(), success);
    EXPECT_EQ(ldap.resultCode(), 0) << ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION);
    // "Who am I?" (RFC 4532) answers with a value and no name.
    std::string identity;
    ldap.on(CORVANE_LDAP_EVENT_EXTENDED_RESPONSE, [&](const HostEvent& event) { identity = event.bytes(5); });
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_EXTENDED_REQUEST, "1.3.6.1.4.1.4203.1.11.3", ""), success);
    EXPECT_EQ(identity, std::string("dn:") + Slapd::userDn);

    LdapHost wrong(slapd.ldapPort());
    wrong.set(CORVANE_LDAP_PROP_AUTH_MECHANISM, CORVANE_LDAP_AUTH_DIGEST_MD5);
    wrong.logInAs(Slapd::user, "wrong");
    EXPECT_EQ(wrong.bind(), success);
    EXPECT_EQ(wrong.resultCode(), 49);
}

TEST_F(LdapInterop, ChangesEntriesAsOpenLdapSeesThem) {
    LdapHost ldap(slapd.ldapPort());
    connectAsRoot(ldap);
    // The comma belongs to the name, so it is escaped in the DN. Unescaped, it would start a new
    // RDN.
    const std::string dn = "cn=Smith\\, John," + people;
    // 200 KiB, too much for one small read, with zero bytes throughout: every third byte is i %
    // 251, the others stay 0. A value treated as a C string would be cut at once, since the first
    // byte is 0 as well.
    std::string photo(200 * 1024, '\0');
    for (std::size_t i = 0; i < photo.size(); i += 3)
        photo[i] = static_cast<char>(i % 251);
    ldap.set(CORVANE_LDAP_PROP_DN, dn);
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 5);
    // An empty type continues the attribute above it, so objectClass gets two values,
    // inetOrgPerson and person.
    const std::pair<std::string, std::string> rows[] = {{"objectClass", "inetOrgPerson"},
                                                        {"", "person"},
                                                        {"sn", "Smith"},
                                                        {"description", "one"},
                                                        {"jpegPhoto", photo}};
    for (int i = 0; i < 5; ++i) {
        ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, rows[i].first, i);
        ldap.set(CORVANE_LDAP_PROP_ATTR_VALUE, rows[i].second, i);
    }
    ASSERT_EQ(ldap.call(CORVANE_LDAP_METHOD_ADD), success);
    ASSERT_EQ(ldap.resultCode(), 0) << ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION);

    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 1);
    ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, "sn", 0);
    ldap.set(CORVANE_LDAP_PROP_ATTR_VALUE, "Smith", 0);
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_COMPARE), success);
    // Code 6 is compareTrue; a value that differs would give 5. Zero would be wrong here.
    EXPECT_EQ(ldap.resultCode(), 6);

    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 0);
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 4);
    // The empty type again continues the row above: description loses "one" and gets both "two"
    // and "three". A delete with an empty value removes the attribute with all its values.
    const std::tuple<std::string, int, std::string> changes[] = {{"description", CORVANE_LDAP_MOD_REPLACE, "two"},
                                                                 {"", CORVANE_LDAP_MOD_REPLACE, "three"},
                                                                 {"mail", CORVANE_LDAP_MOD_ADD, "js@example.com"},
                                                                 {"jpegPhoto", CORVANE_LDAP_MOD_DELETE, ""}};
    for (int i = 0; i < 4; ++i) {
        ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, std::get<0>(changes[i]), i);
        ldap.set(CORVANE_LDAP_PROP_ATTR_MOD_OP, std::get<1>(changes[i]), i);
        ldap.set(CORVANE_LDAP_PROP_ATTR_VALUE, std::get<2>(changes[i]), i);
    }
    // The photo comes back whole first.
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 1);
    // The type in row 0 names the attribute that the search asks for, which is why the handler
    // finds the photo at index 0.
    ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, "jpegPhoto", 0);
    ldap.set(CORVANE_LDAP_PROP_DN, dn);
    // Scope 0 is the base object, so just the entry named by DN is read.
    ldap.set(CORVANE_LDAP_PROP_SEARCH_SCOPE, 0);
    std::string received;
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT,
            [&](const HostEvent&) { received = ldap.bytes(CORVANE_LDAP_PROP_ATTR_VALUE, 0); });
    ASSERT_EQ(ldap.search("(objectClass=*)"), success);
    // Compared as a bool, so that a mismatch does not print two strings of 200 KiB.
    EXPECT_TRUE(received == photo);
    // The search has used the attribute rows for its request and its answer, so the four changes
    // are written afresh before MODIFY.
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 0);
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 4);
    for (int i = 0; i < 4; ++i) {
        ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, std::get<0>(changes[i]), i);
        ldap.set(CORVANE_LDAP_PROP_ATTR_MOD_OP, std::get<1>(changes[i]), i);
        ldap.set(CORVANE_LDAP_PROP_ATTR_VALUE, std::get<2>(changes[i]), i);
    }
    ASSERT_EQ(ldap.call(CORVANE_LDAP_METHOD_MODIFY), success);
    ASSERT_EQ(ldap.resultCode(), 0) << ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION);
    const std::string changed = slapd.client(
        "ldapsearch", {"-LLL", "-b", dn, "-s", "base", "(objectClass=*)", "description", "mail", "jpegPhoto"});
    EXPECT_THAT(changed, HasSubstr("description: two\ndescription: three\nmail: js@example.com\n"));
    EXPECT_THAT(changed, Not(HasSubstr("jpegPhoto")));

    // The old name's value leaves the entry together with the old RDN, so cn does not gather both
    // names.
    ldap.set(CORVANE_LDAP_PROP_DELETE_OLD_RDN, 1);
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_MODIFY_RDN, "cn=John Smith"), success);
    EXPECT_EQ(ldap.resultCode(), 0) << ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION);
    // The entry goes by its new name now, and DN has to follow after each rename or move, or the
    // next operation would look for an entry that is gone.
    ldap.set(CORVANE_LDAP_PROP_DN, "cn=John Smith," + people);
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_MODIFY_RDN, "cn=Smith\\, John"), success);
    ldap.set(CORVANE_LDAP_PROP_DN, dn);
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_MOVE_TO_DN, "dc=example,dc=com"), success);
    EXPECT_EQ(ldap.resultCode(), 0) << ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION);
    // Scope "one" lists the direct children of the base, so finding the entry proves that it has
    // left ou=people. slapd writes the escaped comma as the hex pair 2C.
    EXPECT_THAT(slapd.client("ldapsearch", {"-LLL", "-b", "dc=example,dc=com", "-s", "one", "(sn=Smith)", "1.1"}),
                HasSubstr("dn: cn=Smith\\2C John,dc=example,dc=com"));
    ldap.set(CORVANE_LDAP_PROP_DN, "cn=Smith\\, John,dc=example,dc=com");
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE), success);
    EXPECT_EQ(ldap.resultCode(), 0);
    // Ann, who has the same surname, is what remains. The search covers the whole tree, so a copy
    // left behind under ou=people would show up too.
    EXPECT_EQ(slapd.client("ldapsearch", {"-LLL", "-b", "dc=example,dc=com", "(sn=Smith)", "1.1"}),
              "dn: uid=ann,ou=people,dc=example,dc=com\n\n");
}

TEST_F(LdapInterop, FindsWhatLdapsearchFinds) {
    LdapHost ldap(slapd.ldapPort());
    connectAsRoot(ldap);
    // The expected answers come from ldapsearch, so what slapd's schema makes of a filter does not
    // matter, as long as both clients send the same one. For example, sn=S2 holds for u2, u9, u16
    // and u23, and with uid=u2* that leaves u2 and u23. The escapes \75\37 are the characters
    // "u7", a filter may lack its outer parentheses, and (&) is the filter that is true for every
    // entry.
    const std::string filters[] = {
        "(uid=u1)",
        "(uid=u1*)",
        "(cn=user *3)",
        "(cn=*ser 2*)",
        "(employeeNumber>=25)",
        "(sn<=S2)",
        "(!(sn=S1))",
        "(&(sn=S2)(uid=u2*))",
        "(|(uid=u3)(uid=u4)(uid=ann))",
        "(sn~=S3)",
        "(uid:caseExactMatch:=u5)",
        "(objectClass=*)",
        "(uid=\\75\\37)",
        "uid=u8",
        "(cn:dn:=people)",
        "(&)",
    };
    for (const std::string& filter : filters)
        EXPECT_EQ(search(ldap, filter), ldapsearch(filter)) << filter;
    // Each breaks the grammar in another way: no closing parenthesis, nothing between two stars,
    // no filter, two operands for "not", and an escape with one hex digit instead of two.
    for (const std::string refused : {"(uid=u1", "(uid=**)", "", "(!(a=1)(b=2))", "(uid=\\7)"})
        EXPECT_EQ(ldap.search(refused), (Outcome{CORVANE_ERR_LDAP_FILTER, "Error in search filter."})) << refused;
}

TEST_F(LdapInterop, PagesAndSortsAndCancels) {
    LdapHost ldap(slapd.ldapPort());
    connectAsRoot(ldap);
    ldap.set(CORVANE_LDAP_PROP_PAGE_SIZE, 7);
    // The minus sorts downwards, and cn is compared as text: "user 9" comes before "user 29", and
    // "user 0" is last.
    ldap.set(CORVANE_LDAP_PROP_SORT_ATTRIBUTES, "-cn/caseIgnoreOrderingMatch");
    int pages = 0;
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_PAGE, [&](const HostEvent&) {
        ++pages;
        // Changes DN in the middle of the search. The later pages must still ask under the base
        // that the search began with, or the 30 entries would not be complete.
        ldap.set(CORVANE_LDAP_PROP_DN, "dc=nowhere");
    });
    // slapd lets go of a page's sort only after its answer, and a busy slapd may call the next page busy (51) for
    // that; a host tries again.
    int completed = 0;
    // Another round follows only on code 51, five at most. Pages and entries start from nothing in
    // each round, DN is put back after the handler has changed it, and completed is read just
    // before the search, so that a failed round does not spoil the counts below.
    for (int tries = 0; tries < 5 && (tries == 0 || ldap.resultCode() == 51); ++tries) {
        pages = 0;
        ldap.entries.clear();
        ldap.set(CORVANE_LDAP_PROP_DN, people);
        completed = ldap.count(CORVANE_LDAP_EVENT_SEARCH_COMPLETE);
        ASSERT_EQ(ldap.search("(uid=u*)"), success);
    }
    EXPECT_EQ(ldap.resultCode(), 0) << ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION);
    // 30 entries in pages of 7 make four full pages and a last one of 2. The event comes between
    // pages, so it fires four times, not five.
    EXPECT_EQ(pages, 4);
    ASSERT_EQ(ldap.entries.size(), 30u);
    EXPECT_EQ(ldap.entries.front(), "uid=u9," + people);
    EXPECT_EQ(ldap.entries.back(), "uid=u0," + people);
    // One completion for the whole search, not one for each page.
    EXPECT_EQ(ldap.count(CORVANE_LDAP_EVENT_SEARCH_COMPLETE), completed + 1);

    ldap.entries.clear();
    ldap.set(CORVANE_LDAP_PROP_DN, people);
    // Answering 1 in the event's parameter 4 cancels the search after its first page. The call
    // still succeeds with 7 entries, but the count of completions stays where it was.
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_PAGE, [&](const HostEvent& event) { event.answer(4, 1); });
    ASSERT_EQ(ldap.search("(uid=u*)"), success);
    EXPECT_EQ(ldap.entries.size(), 7u);
    EXPECT_EQ(ldap.count(CORVANE_LDAP_EVENT_SEARCH_COMPLETE), completed + 1);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
}

TEST_F(LdapInterop, PullsEntriesOneAtATime) {
    const Slapd large(pki.issue(), numbered(1000));
    LdapHost ldap(large.ldapPort());
    connectAsRoot(ldap);
    ldap.config("SingleResultMode=true");
    ldap.set(CORVANE_LDAP_PROP_DN, people);
    ASSERT_EQ(ldap.search("(uid=u*)"), success);
    int pulled = 0;
    // Reading the property takes the next entry, so the condition does the work and must not be
    // read twice in a round. An empty DN marks the end.
    while (!ldap.text(CORVANE_LDAP_PROP_RESULT_DN).empty())
        ++pulled;
    EXPECT_EQ(pulled, 1000);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
    EXPECT_EQ(ldap.resultCode(), 0);

    // Closed midway, and searched anew.
    ASSERT_EQ(ldap.search("(uid=u*)"), success);
    EXPECT_THAT(ldap.text(CORVANE_LDAP_PROP_RESULT_DN), HasSubstr("uid=u"));
    // Closes the connection with most of the 1000 entries unread. The object must come back idle,
    // as a search still counted as running would block the next call.
    ldap.set(CORVANE_LDAP_PROP_CONNECTED, false);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
    // DN holds the search base by now and has to name the root again for the bind; the password is
    // still set.
    ldap.set(CORVANE_LDAP_PROP_DN, Slapd::rootDn);
    ASSERT_EQ(ldap.bind(), success);
    ldap.set(CORVANE_LDAP_PROP_DN, people);
    ASSERT_EQ(ldap.search("(uid=u1)"), success);
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DN), "uid=u1," + people);
    // The end follows right after the one match, so nothing of the search that was cut off has
    // been kept.
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DN), "");
}

/// slapd goes on sending the entries of a search that the call has given up on until the AbandonRequest reaches it.
TEST_F(LdapInterop, AbandonsASearchThatItGivesUpOn) {
    const Slapd large(pki.issue(), numbered(1000));
    LdapHost ldap(large.ldapPort());
    connectAsRoot(ldap);
    ldap.set(CORVANE_LDAP_PROP_DN, people);
    // This handler takes the place of the host's own, so it has to collect the entries itself. The
    // test for exactly 100 makes the interrupt happen once, from within the running search, while
    // entries that still arrive do not repeat it.
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT, [&](const HostEvent& event) {
        ldap.entries.push_back(event.text(1));
        if (ldap.entries.size() == 100) {
            EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_INTERRUPT), success);
        }
    });
    // Shows that the connection is usable after a search that ended early: a search for one entry
    // must give that entry and one completion, with nothing left over from the thousand. It puts
    // DN and the scope back afterwards, so the next large search can follow directly.
    const auto searchesAnew = [&] {
        EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
        ldap.entries.clear();
        ldap.results.clear();
        ldap.set(CORVANE_LDAP_PROP_DN, "uid=u1," + people);
        ldap.set(CORVANE_LDAP_PROP_SEARCH_SCOPE, 0);
        // 20 seconds, since the timeout is set to count in milliseconds before this is first
        // called. It also replaces the 1 ms limit that the second search leaves behind.
        ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 20000);
        ASSERT_EQ(ldap.search("(objectClass=*)"), success);
        EXPECT_THAT(ldap.entries, ElementsAre("uid=u1," + people));
        ASSERT_EQ(ldap.results.size(), 1u);
        EXPECT_EQ(ldap.results[0].event, CORVANE_LDAP_EVENT_SEARCH_COMPLETE);
        ldap.set(CORVANE_LDAP_PROP_DN, people);
        ldap.set(CORVANE_LDAP_PROP_SEARCH_SCOPE, 2);
    };
    ldap.config("TimeoutInMilliseconds=true");
    EXPECT_EQ(ldap.search("(uid=u*)"), interrupted);
    searchesAnew();

    // Whether the millisecond runs out before the last entry depends on the machine; the next search is clean either
    // way.
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT, [&](const HostEvent& event) { ldap.entries.push_back(event.text(1)); });
    ldap.config("AbsoluteTimeout=true");
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 1);
    const Outcome limited = ldap.search("(uid=u*)");
    EXPECT_TRUE(limited == success || limited == timedOut) << limited;
    searchesAnew();
}

TEST_F(LdapInterop, RunsTheExample) {
    // The example takes the password from the environment, not from its arguments.
    setenv("LDAP_PASSWORD", Slapd::rootPassword, 1);
    EXPECT_EQ(run({buildPath("examples/ldap_search"), "127.0.0.1", std::to_string(slapd.ldapPort()), Slapd::rootDn,
                   people, "(uid=u12)", "OpenSSLCAFile=" + pki.rootFile()}),
              "dn: uid=u12,ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\nuid: u12\ncn: user 12\n"
              "sn: S5\nemployeeNumber: 12\n");
    // Without arguments the example has to report failure in its exit code.
    EXPECT_NE(Process({buildPath("examples/ldap_search")}).wait(), 0);
}

} // namespace
} // namespace corvane::test
