// The roster and presence over an XMPP session against a scripted server: what the server's answers, pushes and
// presences do to the list and the events, and what the client sends.
#include "components/messaging/xmpp/xmpp_presence.h"
#include "components/messaging/xmpp/xmpp_roster.h"
#include "support/hosts/xmpp.h"
#include "support/status.h"

#include <gmock/gmock.h>

#include <deque>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;

/// Logs alice in without TLS, bound to alice@example.org/r. The next id the client takes is 00000002.
void logIn(Wire& client) {
    xmppAcceptLogin(client, "alice@example.org/r");
}

// Serves both directions, as the client's requests and the server's pushes have the same form. The
// item is inserted as it is, so the caller writes it already escaped.
std::string rosterSet(std::string_view id, std::string_view item) {
    return concat({"<iq type='set' id='", id, "'><query xmlns='jabber:iq:roster'>", item, "</query></iq>"});
}

// Plays the host of the session: it hands stanzas to the roster and the presence, logs the events
// as lines of text and answers subscription requests, so a test can compare the whole course of
// events in order.
class Client : public XmppSession, private EventSink {
public:
    explicit Client(int port) {
        // Every event is connected, and deliver() drops those it has no case for; the exact lists
        // in the tests count on that.
        events().connect(*this, EventChannel::EventSet().set());
        EXPECT_OK(setRemoteHost("localhost"));
        EXPECT_OK(setRemotePort(port));
        startMode = SslStartMode::None;
        domains.imServer = "localhost";
        domains.serverDomain = "example.org";
        setTimeout(20);
    }

    XmppRoster roster{*this};
    XmppPresence presence{*this};
    std::vector<std::string> log;
    /// The roster as the last BuddyUpdate saw it.
    std::vector<XmppBuddy> seen;
    /// The host's answers to subscription requests, in turn; then 1.
    std::deque<int> answers;

private:
    void deliver(Event event, std::span<const EventArgument> arguments) override {
        const auto text = [&](std::size_t i) { return std::string(std::get<std::string_view>(arguments[i])); };
        const auto number = [&](std::size_t i) { return std::to_string(std::get<int>(arguments[i])); };
        switch (event) {
        case Event::BuddyUpdate:
            log.push_back("BuddyUpdate " + number(0));
            // Copied while the event runs, because a contact being removed is still listed at this
            // moment and gone afterwards.
            seen = roster.buddies();
            break;
        case Event::Sync:
            log.push_back("Sync");
            break;
        case Event::Presence:
            // The bars keep an empty part visible, as in "frank|example.org||0|Offline." for a
            // sender without a resource.
            log.push_back(concat({"Presence ", text(0), "|", text(1), "|", text(2), "|", number(3), "|", text(4)}));
            break;
        case Event::SubscriptionRequest:
            log.push_back(concat({"SubscriptionRequest ", text(0), "|", text(1)}));
            if (!answers.empty()) {
                *std::get<InOut<int>>(arguments[2]).variable = answers.front();
                answers.pop_front();
            }
            break;
        case Event::Error:
            log.push_back(concat({"Error ", number(0), " ", text(1)}));
            break;
        default:
            break;
        }
    }
    void onElement(const XmppElement& element) override {
        const XmlNode root = element.root();
        Status handled;
        if (element.item.localName == "presence")
            handled = presence.handle(root);
        else if (element.item.localName == "iq" && rosterQueryOf(root))
            handled = roster.handleIq(root);
        // A handler's failure becomes an Error event and the session goes on; a presence of type
        // error reaches the log this way.
        if (handled.failed())
            fireError(handled.code(), handled.text());
    }
};

std::vector<std::string> addressesOf(const std::vector<XmppBuddy>& buddies) {
    std::vector<std::string> addresses;
    for (const XmppBuddy& buddy : buddies)
        addresses.push_back(buddy.address);
    return addresses;
}

// The ids tie the script to the calls: 00000002 is retrieve(), 00000003 add(), 00000004 remove()
// and 00000005 setGroups(). Pushes stand between a request and its result, so they are handled
// while the call waits.
TEST(XmppRoster, TakesTheAnswerToItsRequestAndPushesFromItsOwnAccountOnly) {
    ScriptedPeer server([](Wire& client) {
        logIn(client);
        client.expect("<iq type='get' id='00000002'><query xmlns='jabber:iq:roster'/></iq>");
        // A stranger's answer with our id, and extensions that the client does not know.
        client.send("<iq type='result' id='00000002' from='mallory@evil.example'><query xmlns='jabber:iq:roster'>"
                    "<item jid='mallory@evil.example' subscription='both'/></query></iq>"
                    "<iq type='result' id='00000002'><query xmlns='jabber:iq:roster' ver='7'>"
                    "<item jid='bob@example.org' name='Bob &amp; Co' subscription='Both'><group>Friends</group>"
                    "<group>Family, close</group><x xmlns='urn:example:x'/></item>"
                    "<note xmlns='urn:example:x'/>"
                    "<item jid='sms.example.org' subscription='to' ask='subscribe'/></query></iq>");
        // Old groups that the new ones name only in part are kept.
        client.expect(rosterSet("00000003", "<item jid='bob@example.org' name='Bob'><group>Work</group>"
                                            "<group>Friends2</group><group>Friends</group>"
                                            "<group>Family, close</group></item>"));
        // Neither stanza may touch the list. The result f1 answers no request of ours and draws no
        // reply, while the push from a foreign sender gets an error back.
        client.send("<iq type='result' id='f1'><query xmlns='jabber:iq:roster'>"
                    "<item jid='mallory@evil.example' subscription='both'/></query></iq>"
                    "<iq type='set' id='p1' from='mallory@evil.example'><query xmlns='jabber:iq:roster'>"
                    "<item jid='bob@example.org' subscription='remove'/></query></iq>");
        client.expect("<iq from='alice@example.org/r' to='mallory@evil.example' id='p1' type='error'>"
                      "<error type='cancel'><service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/>"
                      "</error></iq>");
        // The account's own bare address is a valid sender. BOB and bob are one contact, so the
        // push updates index 0 and brings a new spelling, which the removal below then sends.
        client.send("<iq type='set' id='p2' from='alice@example.org'><query xmlns='jabber:iq:roster'>"
                    "<item jid='BOB@example.org' name='Bob' subscription='both'><group>Work</group></item>"
                    "</query></iq><iq type='result' id='00000003'/>");
        client.expect("<iq from='alice@example.org/r' to='alice@example.org' id='p2' type='result'/>");
        // Removal: the unlisted one changes nothing.
        client.expect(rosterSet("00000004", "<item jid='BOB@example.org' subscription='remove'/>"));
        // A push without a sender counts as the server's own, and its acknowledgement goes to the
        // domain. It is acknowledged even though dave is not listed.
        client.send(rosterSet("p3", "<item jid='dave@example.org' subscription='remove'/>"));
        client.expect("<iq from='alice@example.org/r' to='example.org' id='p3' type='result'/>");
        client.send(rosterSet("p4", "<item jid='bob@example.org' subscription='remove'/>") +
                    "<iq type='result' id='00000004'/>");
        client.expect("<iq from='alice@example.org/r' to='example.org' id='p4' type='result'/>");
        // A contact that came from the server is addressed as it came.
        client.expect(rosterSet("00000005", "<item jid='sms.example.org'><group>Gateways</group></item>"));
        client.send("<iq type='result' id='00000005'/>");
        client.expect("</stream:stream>");
    });
    Client client(server.port());
    ASSERT_OK(client.login("alice", "secret"));
    ASSERT_OK(client.roster.retrieve());
    // A full answer raises a single Sync; a push that changes a contact raises BuddyUpdate with
    // its index first.
    EXPECT_THAT(client.log, ElementsAre("Sync"));
    ASSERT_THAT(addressesOf(client.roster.buddies()), ElementsAre("bob@example.org", "sms.example.org"));
    const XmppBuddy& bob = client.roster.buddies()[0];
    EXPECT_EQ(bob.name, "Bob & Co");
    EXPECT_THAT(bob.groups, ElementsAre("Friends", "Family, close"));
    EXPECT_EQ(bob.subscription, XmppSubscription::Both);
    EXPECT_EQ(client.roster.buddies()[1].ask, "subscribe");
    EXPECT_EQ(client.roster.buddies()[1].subscription, XmppSubscription::To);

    ASSERT_OK(client.roster.setOtherData(0, "note"));
    client.log.clear();
    // The text is split at the commas and the empty part dropped, giving Work and Friends2. The
    // old groups Friends and "Family, close" follow them. Friends is also the start of Friends2,
    // so groups have to be compared as whole names.
    ASSERT_OK(client.roster.add("bob", "Bob", "Work,,Friends2"));
    EXPECT_THAT(client.log, ElementsAre("BuddyUpdate 0", "Sync"));
    // The list follows the server's push and not the request: four groups were sent and the push
    // named one. It replaces the whole record, so the host's note is gone too.
    EXPECT_THAT(client.roster.buddies()[0].groups, ElementsAre("Work"));
    EXPECT_EQ(client.roster.buddies()[0].otherData, "");

    client.log.clear();
    // Bob is completed to an address and found in spite of its case. The push for dave gives the
    // lone Sync, the one for bob the other two events.
    ASSERT_OK(client.roster.remove("Bob", {}, {}));
    EXPECT_THAT(client.log, ElementsAre("Sync", "BuddyUpdate 0", "Sync"));
    // The event saw the record's last content, before it went.
    ASSERT_EQ(client.seen.size(), 2u);
    EXPECT_EQ(client.seen[0].subscription, XmppSubscription::Remove);
    EXPECT_THAT(addressesOf(client.roster.buddies()), ElementsAre("sms.example.org"));

    // Unlisted: a host-given address without "@" names a user.
    EXPECT_OK(client.roster.remove("carol", {}, {}));
    // By the same rule this means a user named sms.example.org at example.org, who is not listed.
    // The gateway stays at index 0, and neither removal sends anything: the next request in the
    // script is that of setGroups().
    EXPECT_OK(client.roster.remove("sms.example.org", {}, {}));
    EXPECT_OK(client.roster.setGroups(0, "Gateways"));
    EXPECT_EQ(outcomeOf(client.roster.setGroups(1, "x")), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid Buddy index"}));
    EXPECT_OK(client.logout());
}

// By default the markup characters become entities and the UTF-8 bytes pass unchanged. With
// escapeNameAndGroup off the text goes out as written, so the host must supply well-formed XML:
// the entity is not escaped twice, and the group holds a real b element.
TEST(XmppRoster, SendsNamesAndGroupsEscapedOrAsWritten) {
    ScriptedPeer server([](Wire& client) {
        logIn(client);
        client.expect(rosterSet("00000002", "<item jid='bob@example.org' name='R&amp;D &lt;&apos;x&apos;&gt; \xc3\xa9'>"
                                            "<group>A&amp;B</group></item>"));
        // No push comes with this result, so bob is not in the list and the second add() carries
        // no old group over.
        client.send("<iq type='result' id='00000002'/>");
        client.expect(rosterSet("00000003", "<item jid='bob@example.org' name='R&amp;D'><group><b/></group></item>"));
        client.send("<iq type='result' id='00000003'/>");
        client.expect("</stream:stream>");
    });
    Client client(server.port());
    ASSERT_OK(client.login("alice", "secret"));
    ASSERT_OK(client.roster.add("bob", "R&D <'x'> \xc3\xa9", "A&B"));
    client.roster.escapeNameAndGroup = false;
    ASSERT_OK(client.roster.add("bob", "R&amp;D", "<b/>"));
    EXPECT_OK(client.logout());
}

// The presences come before the result that retrieve() waits for, so they have been handled and
// logged when the call returns.
TEST(XmppPresence, ReportsPresenceAndAnswersSubscriptionsAsTheHostSays) {
    ScriptedPeer server([](Wire& client) {
        logIn(client);
        client.expect("<iq type='get' id='00000002'><query xmlns='jabber:iq:roster'/></iq>");
        // No show gives 1, unavailable 0 and away 2, each with a default text that a trimmed
        // status replaces. DND is matched in spite of its case. The type subscribed is reported as
        // offline, with \27 turned back into an apostrophe.
        client.send("<presence from='bob@example.org/desk'/>"
                    "<presence from='bob@example.org/desk' type='unavailable'/>"
                    "<presence from='bob@example.org/desk'><show>away</show></presence>"
                    "<presence from='bob@example.org/desk'><show>away</show><status> Lunch </status></presence>"
                    "<presence from='bob@example.org/desk'><x xmlns='urn:example:x'/><show>DND</show></presence>"
                    "<presence from='d\\27artagnan@example.org' type='subscribed'/>"
                    "<presence from='bob@example.org' type='error'><error type='cancel'>"
                    "<text xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'>gone</text></error></presence>"
                    "<presence from='sms.example.org' type='subscribe'/>");
        // A gateway's address is answered as it came, and no user name is made of it.
        client.expect("<presence to='sms.example.org' type='subscribed'/><presence to='sms.example.org'/>");
        // The second answer in the queue is 0, so eve is refused with one stanza, whereas the
        // accepted gateway was also sent our presence.
        client.send("<presence from='eve@example.org' type='subscribe'/>");
        client.expect("<presence to='eve@example.org' type='unsubscribed'/>");
        client.send("<iq type='result' id='00000002'/>");
        // Ignored requests are answered by nobody; without responses they are plain presence.
        for (const std::string_view id : {"00000003"sv, "00000004"sv}) {
            // One round for each setting changed below. An answer to frank would break the next
            // comparison.
            client.expect(concat({"<iq type='get' id='", id, "'><query xmlns='jabber:iq:roster'/></iq>"}));
            client.send(
                concat({"<presence from='frank@example.org' type='subscribe'/><iq type='result' id='", id, "'/>"}));
        }
        client.expect("</stream:stream>");
    });
    Client client(server.port());
    ASSERT_OK(client.login("alice", "secret"));
    client.answers = {1, 0};
    ASSERT_OK(client.roster.retrieve());
    EXPECT_THAT(client.log,
                ElementsAre("Presence bob|example.org|desk|1|Available for Chat.",
                            "Presence bob|example.org|desk|0|Offline.", "Presence bob|example.org|desk|2|Away.",
                            "Presence bob|example.org|desk|2|Lunch", "Presence bob|example.org|desk|4|Do Not Disturb.",
                            "Presence d'artagnan|example.org||0|Offline.", "Error 600 XMPP protocol error: gone",
                            "SubscriptionRequest sms.example.org|", "SubscriptionRequest eve|example.org"));
    client.log.clear();
    client.presence.ignoreSubscriptionRequests = true;
    ASSERT_OK(client.roster.retrieve());
    client.presence.sendSubscriptionResponse = false;
    ASSERT_OK(client.roster.retrieve());
    EXPECT_THAT(client.log,
                ElementsAre("SubscriptionRequest frank|example.org", "Presence frank|example.org||0|Offline."));
    EXPECT_OK(client.logout());
}

// The script lists the stanzas in the order of the calls below. Calls that must stay silent have
// no entry, and a stanza from one of them would break the next comparison.
TEST(XmppPresence, SendsOurPresenceOnlyWhileLoggedIn) {
    ScriptedPeer server([](Wire& client) {
        logIn(client);
        // setAvailable(true) sends both: a plain presence, then the state 2 that was chosen before
        // the login.
        client.expect("<presence/><presence><show>away</show><status>Away.</status></presence>");
        client.expect("<presence><show>xa</show><status>Extended Away.</status></presence>");
        // No show for 255 nor for a number without one; the status is always there, escaped.
        client.expect("<presence><status></status></presence><presence><status></status></presence>");
        client.expect("<presence><status>&lt;b&gt; &amp; me</status></presence>");
        client.expect("<presence><show>offline</show><status>Offline.</status></presence>");
        // A bare bob gets the server domain, while an address with a domain of its own keeps it.
        client.expect("<presence type='probe' to='bob@example.org'/><presence to='bob@example.org' type='subscribe'/>"
                      "<presence to='bob@example.org' type='unsubscribe'/>"
                      "<presence to='d\\27artagnan@example.net' type='unsubscribed'/>");
        // One stanza for two calls of setAvailable(false) in a row: the second changes nothing.
        client.expect("<presence type='unavailable'/>");
        client.expect("</stream:stream>");
    });
    Client client(server.port());
    // Before the login nothing goes out.
    ASSERT_OK(client.presence.setPresence(2));
    EXPECT_EQ(client.presence.status(), "Away.");
    ASSERT_OK(client.presence.setAvailable(false));
    ASSERT_OK(client.login("alice", "secret"));
    ASSERT_OK(client.presence.setAvailable(true));
    ASSERT_OK(client.presence.setPresence(3));
    ASSERT_OK(client.presence.change(255, ""));
    ASSERT_OK(client.presence.setPresence(9));
    ASSERT_OK(client.presence.setStatus("<b> & me"));
    ASSERT_OK(client.presence.setPresence(0));
    ASSERT_OK(client.presence.probe("bob"));
    ASSERT_OK(client.presence.subscribeTo("bob@example.org"));
    ASSERT_OK(client.presence.unsubscribeTo("bob"));
    ASSERT_OK(client.presence.cancelSubscription("d'artagnan@example.net"));
    ASSERT_OK(client.presence.setAvailable(false));
    ASSERT_OK(client.presence.setAvailable(false));
    // With this set, going available and back sends nothing, so the end of the stream is the next
    // thing the script sees.
    client.presence.ignorePresence = true;
    ASSERT_OK(client.presence.setAvailable(true));
    ASSERT_OK(client.presence.setAvailable(false));
    EXPECT_OK(client.logout());
}

} // namespace
} // namespace corvane::test
