// The exchanges of the directory component.
#include "faults/exchange.h"
#include "support/hosts/ldap.h"

#include <corvane/corvane.h>

namespace corvane::test {
namespace {

/// An LDAP server that takes StartTLS and a bind, and answers a search with two pages of one entry each.
Peer::Script serveDirectory(const Stage& stage) {
    // The script keeps only a reference to the stage, so the stage must outlive it.
    return [&stage](Wire& client, Peer& peer) {
        for (;;) {
            const ReceivedMessage request = readMessage(client);
            switch (request.operation) {
            case 0x77:
                // The response goes out in the clear, and TLS starts only after it, as StartTLS
                // demands. In the other order the client would wait for a plain answer that never
                // comes.
                client.send(ber::message(request.id, ber::result(0x78, 0)));
                client.startTls(stage.tlsServer);
                break;
            case 0x60:
                client.send(ber::message(request.id, ber::result(0x61, 0)));
                break;
            case 0x63:
                // The client sends back the cookie of the first page to get the second. It is
                // sought anywhere in the message, so no search base or filter used here may
                // contain "next".
                if (request.bytes.find("next") == std::string::npos) {
                    client.send(ber::message(request.id, ber::entry("cn=a,o=ex", {{"cn", {"a"}}})) +
                                ber::message(request.id, ber::result(0x65, 0), ber::pagedControl("next")));
                } else {
                    // An empty cookie tells the client that this page is the last.
                    const std::string last = ber::message(request.id, ber::entry("cn=b,o=ex", {{"cn", {"b"}}})) +
                                             ber::message(request.id, ber::result(0x65, 0), ber::pagedControl(""));
                    // The last byte is held back until the mark is set. The client can't have the
                    // whole answer, and so can't finish the search, before the exchange counts as
                    // complete.
                    client.send(last.substr(0, last.size() - 1));
                    peer.markComplete(client);
                    client.send(last.substr(last.size() - 1));
                }
                break;
            case 0x50:
                // An AbandonRequest has no response (RFC 4511 section 4.11).
                break;
            default:
                // An unbind has no answer either, and ends the script here, as does any operation
                // not listed above.
                return;
            }
        }
    };
}

Exchange ldapWithStartTls(const Stage& stage) {
    const Call search{CORVANE_LDAP_METHOD_SEARCH, {"(cn=*)"}};
    return {
        .exports = CORVANE_EXPORTS(LDAPS),
        .serve = serveDirectory(stage),
        .run =
            [=, &stage](Subject& ldap, Peer&) {
                // A failure may leave the connection open, and the bind then goes over it again.
                if (ldap.integer(CORVANE_LDAP_PROP_CONNECTED) == 0) {
                    // The root that issued the server's certificate is named here, so that the
                    // client can verify it in the handshake.
                    ldap.call({CORVANE_LDAP_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                    ldap.set(CORVANE_LDAP_PROP_REMOTE_HOST, "127.0.0.1");
                    ldap.set(CORVANE_LDAP_PROP_REMOTE_PORT, stage.port.number());
                }
                ldap.set(CORVANE_LDAP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
                ldap.set(CORVANE_LDAP_PROP_LDAP_VERSION, 3);
                ldap.set(CORVANE_LDAP_PROP_DN, "cn=admin,o=ex");
                ldap.set(CORVANE_LDAP_PROP_PASSWORD, "secret");
                ldap.call({CORVANE_LDAP_METHOD_BIND});
                // The same property names the user for the bind and then the base for the search,
                // so it can change only once the bind is done.
                ldap.set(CORVANE_LDAP_PROP_DN, "o=ex");
                // The server gives one entry a page whatever the size; setting one makes the
                // client ask for pages at all.
                ldap.set(CORVANE_LDAP_PROP_PAGE_SIZE, 1);
                std::string found;
                ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT,
                        [&](const HostEvent& event) { found += event.text(1) + ";"; });
                ldap.call(search);
                // This closes the connection, as an exchange must when it succeeds.
                ldap.call({CORVANE_LDAP_METHOD_UNBIND});
                return found;
            },
        .expected = "cn=a,o=ex;cn=b,o=ex;",
        .intrusions = {{CORVANE_LDAP_METHOD_INTERRUPT}, search, {CORVANE_LDAP_METHOD_DO_EVENTS}},
    };
}

} // namespace

std::vector<ExchangeRow> directoryExchanges() {
    return {
        {"LdapWithStartTls", ldapWithStartTls, 4},
    };
}

} // namespace corvane::test
