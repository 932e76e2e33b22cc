// XMPPS's roster and presence through the C interface against a scripted server: the login's roster and first
// presence, the buddy properties, the settings, and the events, with a host that calls back in from them.
#include "support/hosts/xmpp.h"

#include <gmock/gmock.h>

#include <atomic>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Both directions use this one form: the client's own request and the server's push of a change
// carry the same markup and differ only in id and item. The item goes in as it stands, so it must
// already be valid XML.
std::string rosterSet(std::string_view id, std::string_view item) {
    return "<iq type='set' id='" + std::string(id) + "'><query xmlns='jabber:iq:roster'>" + std::string(item) +
           "</query></iq>";
}

TEST(XmppContacts, TheLoginFetchesTheRosterThatTheBuddyPropertiesRead) {
    ScriptedPeer server([](Wire& client) {
        xmppAcceptLogin(client);
        // The roster request takes the second id of the session, so the group change further down
        // goes out as 00000003. In the next test the roster is not fetched, and there 00000002
        // falls to the first roster change.
        client.expect("<iq type='get' id='00000002'><query xmlns='jabber:iq:roster'/></iq>");
        // The order of the items gives the buddy indexes: bob is 0 and carol is 1. Carol has
        // neither name nor group, which is why the later set for her carries only her jid and the
        // new group.
        client.send("<iq type='result' id='00000002'><query xmlns='jabber:iq:roster'>"
                    "<item jid='bob@example.org' name='Bob' subscription='both'><group>Friends</group>"
                    "<group>Family</group></item><item jid='carol@example.org' subscription='from'/></query></iq>");
        client.expect("<presence/><presence><show>chat</show><status>Available for Chat.</status></presence>");
        client.expect(rosterSet("00000003", "<item jid='carol@example.org'><group>Work</group></item>"));
        // The push goes out ahead of the result, so the new group reaches the client while its
        // request is still unanswered.
        client.send(rosterSet("p1", "<item jid='carol@example.org' subscription='from'><group>Work</group></item>") +
                    "<iq type='result' id='00000003'/>");
        client.expect("<iq from='alice@example.org/desk' to='example.org' id='p1' type='result'/>");
        client.expect("<presence type='unavailable'/>");
        xmppAcceptLogout(client);
    });
    XmppHost xmpp(server.port());
    xmpp.config("RetrieveRoster=1");
    xmpp.config("IgnorePresence=0");
    std::vector<std::string> seen;
    // The handler reads the group back from inside the event, which shows that the list already
    // holds the change when BuddyUpdate fires.
    xmpp.on(CORVANE_XMPP_EVENT_BUDDY_UPDATE, [&](const HostEvent& event) {
        const int index = event.integer(0);
        seen.push_back("BuddyUpdate " + std::to_string(index) + " " + xmpp.text(CORVANE_XMPP_PROP_BUDDY_GROUP, index));
    });
    xmpp.on(CORVANE_XMPP_EVENT_SYNC, [&](const HostEvent&) { seen.push_back("Sync"); });
    ASSERT_EQ(xmpp.connect(), success);
    EXPECT_EQ(xmpp.connected, (std::vector<Outcome>{{0, "OK"}, {0, "Login Complete."}}));
    EXPECT_THAT(xmpp.trace, Contains("2 Retrieving roster (buddy list)."));
    EXPECT_THAT(xmpp.trace, Contains("2 Setting status."));
    // The roster of the login is announced by one Sync, with no BuddyUpdate for its two items.
    EXPECT_THAT(seen, ElementsAre("Sync"));

    ASSERT_EQ(xmpp.integer(CORVANE_XMPP_PROP_BUDDY_COUNT), 2);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_BUDDY_ID, 0), "bob@example.org");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_BUDDY_REAL_NAME, 0), "Bob");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_BUDDY_GROUP, 0), "Friends,Family");
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_BUDDY_SUBSCRIPTION, 0), CORVANE_XMPP_SUBSCRIPTION_BOTH);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_BUDDY_SUBSCRIPTION, 1), CORVANE_XMPP_SUBSCRIPTION_FROM);
    // This text stays with the host: the script expects no stanza for it, and the next one it
    // accepts is the group change.
    xmpp.set(CORVANE_XMPP_PROP_BUDDY_OTHER_DATA, "note", 1);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_BUDDY_OTHER_DATA, 1), "note");
    EXPECT_EQ(xmpp.config("BuddyRealName[0]"), "Bob");
    // Two buddies make 2 the first index past the end. Through the settings, that index and a
    // missing index both read as empty text.
    EXPECT_EQ(xmpp.config("BuddyRealName[2]"), "");
    EXPECT_EQ(xmpp.config("BuddyRealName"), "");
    EXPECT_EQ(xmpp.tryConfig("BuddyRealName=x"), (Outcome{CORVANE_ERR_XMPP_INVALID_ARGUMENT, "Setting is read-only."}));

    const Outcome badIndex{CORVANE_ERR_INVALID_INDEX, "Invalid Buddy index"};
    // A failed read has no result code of its own: text comes back empty and a number as -1, so
    // the reason has to be taken from lastError.
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_BUDDY_ID, 2), "");
    EXPECT_EQ(xmpp.lastError(), badIndex);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_BUDDY_SUBSCRIPTION, -1), -1);
    EXPECT_EQ(xmpp.lastError(), badIndex);
    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_BUDDY_GROUP, "x", 2), badIndex);
    EXPECT_EQ(xmpp.checkIndex(CORVANE_XMPP_PROP_BUDDY_REAL_NAME, 2), CORVANE_ERR_INDEX_OUT_OF_RANGE);

    // The list changes when the server pushes the change back, which empties the host's text.
    seen.clear();
    xmpp.set(CORVANE_XMPP_PROP_BUDDY_GROUP, "Work", 1);
    // Both events have already fired when the property call returns, with no separate call to
    // serve the connection.
    EXPECT_THAT(seen, ElementsAre("BuddyUpdate 1 Work", "Sync"));
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_BUDDY_OTHER_DATA, 1), "");
    EXPECT_EQ(xmpp.disconnect(), success);
    EXPECT_THAT(xmpp.errors, ElementsAre());
}

TEST(XmppContacts, PresenceEventsAndAHostThatChangesTheRosterFromInsideThem) {
    std::atomic<bool> answered = false;
    ScriptedPeer server([&](Wire& client) {
        xmppAcceptLogin(client);
        // Both stanzas go out in one send, so the client has to take them apart and raise the two
        // events in order.
        client.send("<presence from='bob@example.org/desk'><show>away</show></presence>"
                    "<presence from='eve@example.org' type='subscribe'/>");
        // The host adds eve from inside the request, and then refuses it.
        client.expect(rosterSet("00000002", "<item jid='eve@example.org' name='Eve'><group>Friends</group></item>"));
        client.send("<iq type='result' id='00000002'/>");
        // The refusal follows the roster change because the handler makes its roster call before
        // it gives its answer.
        client.expect("<presence to='eve@example.org' type='unsubscribed'/>");
        answered = true;
        client.expect("<presence><show>xa</show><status>Extended Away.</status></presence>");
        // The value 255 puts no show element on the wire, and the host's angle brackets are
        // escaped in the status.
        client.expect("<presence><status>&lt;lunch&gt;</status></presence>");
        xmppAcceptLogout(client);
    });
    {
        // The defaults are read from a component that never connects, before the settings below
        // change two of them.
        Host fresh(CORVANE_EXPORTS(XMPPS));
        fresh.setConfigMethod(CORVANE_XMPP_METHOD_CONFIG);
        EXPECT_EQ(fresh.integer(CORVANE_XMPP_PROP_PRESENCE), CORVANE_XMPP_PRESENCE_CHAT);
        EXPECT_EQ(fresh.text(CORVANE_XMPP_PROP_STATUS), "Available for Chat.");
        EXPECT_EQ(fresh.integer(CORVANE_XMPP_PROP_BUDDY_COUNT), 0);
        for (const char* on : {"RetrieveRoster", "SendSubscriptionResponse", "EscapeNameAndGroup"})
            EXPECT_EQ(fresh.config(on), "1") << on;
        for (const char* off : {"IgnorePresence", "IgnoreSubscriptionRequests"})
            EXPECT_EQ(fresh.config(off), "0") << off;
    }
    // Neither the roster nor a presence at the login.
    XmppHost xmpp(server.port());
    xmpp.config("RetrieveRoster=false");
    xmpp.config("IgnorePresence=yes");
    EXPECT_EQ(xmpp.config("IgnorePresence"), "1");
    std::vector<std::string> seen;
    xmpp.on(CORVANE_XMPP_EVENT_PRESENCE, [&](const HostEvent& event) {
        // Away arrives as 2, and since bob sent no status text, the event carries the default text
        // "Away.".
        seen.push_back(event.text(0) + "|" + event.text(1) + "|" + event.text(2) + "|" +
                       std::to_string(event.integer(3)) + "|" + event.text(4));
    });
    // Argument 2 is both input and answer: it arrives as 1, and the 0 written back makes the
    // client send unsubscribed.
    xmpp.on(CORVANE_XMPP_EVENT_SUBSCRIPTION_REQUEST, [&](const HostEvent& event) {
        seen.push_back("request " + event.text(0) + "@" + event.text(1) + " " + std::to_string(event.integer(2)));
        // This call enters the component again while DoEvents is still delivering the event, and
        // it has to succeed from there.
        EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_ADD_ROSTER_ITEM, "eve", "Eve", "Friends"), success);
        event.answer(2, 0);
    });
    ASSERT_EQ(xmpp.connect(), success);
    ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return answered.load(); }));
    EXPECT_THAT(seen, ElementsAre("bob|example.org|desk|2|Away.", "request eve@example.org 1"));

    // IgnorePresence leaves out the presence at login and logout, but one that the host sets
    // itself is still sent.
    xmpp.set(CORVANE_XMPP_PROP_PRESENCE, CORVANE_XMPP_PRESENCE_EXTENDED_AWAY);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_STATUS), "Extended Away.");
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_CHANGE_PRESENCE, 255, "<lunch>"), success);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_PRESENCE), 255);
    // Presence ignored: no unavailable presence before the stream's end.
    EXPECT_EQ(xmpp.disconnect(), success);
    EXPECT_THAT(xmpp.errors, ElementsAre());
}

} // namespace
} // namespace corvane::test
