// XMPPS's roster and presence through the C interface against a real prosody, with slixmpp as the contact: adding,
// regrouping and removing a contact, subscriptions accepted and refused, presence both ways, and a third account
// whose roster push and forged roster answer change nothing.
#include "prosody_user.h"
#include "support/peers/prosody.h"
#include "xmpp_party.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

/// XMPPS as alice of the prosody, keeping the presence it is told of.
class Alice : public ProsodyUser {
public:
    Alice(const Prosody& prosody, const Pki& pki) : ProsodyUser(prosody, pki) {
        config("RetrieveRoster=1");
        config("IgnorePresence=0");
        on(CORVANE_XMPP_EVENT_PRESENCE, [this](const HostEvent& event) {
            presences.push_back(event.text(0) + "@" + event.text(1) + " " + std::to_string(event.integer(3)) + " " +
                                event.text(4));
        });
        on(CORVANE_XMPP_EVENT_SUBSCRIPTION_REQUEST, [this](const HostEvent& event) {
            requests.push_back(event.text(0) + "@" + event.text(1));
            event.answer(2, acceptRequests ? 1 : 0);
        });
    }

    Outcome logIn() { return connect(Prosody::alice.name, Prosody::alice.password); }
    int buddies() const { return integer(CORVANE_XMPP_PROP_BUDDY_COUNT); }
    /// The groups of the first contact, in any order.
    std::vector<std::string> groups() const {
        std::vector<std::string> split;
        const std::string joined = text(CORVANE_XMPP_PROP_BUDDY_GROUP, 0);
        for (std::size_t at = 0; at < joined.size();) {
            const std::size_t comma = std::min(joined.find(',', at), joined.size());
            split.push_back(joined.substr(at, comma - at));
            at = comma + 1;
        }
        return split;
    }
    bool seesPresence(std::string_view entry) const {
        return std::find(presences.begin(), presences.end(), entry) != presences.end();
    }
    /// Serves the stream until the condition holds.
    [[nodiscard]] bool waitFor(const std::function<bool()>& done) {
        return callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, done);
    }
    /// Serves the stream until the party has had the event.
    [[nodiscard]] bool waitFor(const XmppParty& party, std::string_view name, const PartyFields& fields) {
        return waitFor([&] { return !party.events(name, fields).empty(); });
    }

    std::vector<std::string> presences;
    std::vector<std::string> requests;
    bool acceptRequests = true;
};

TEST(XmppRosterWithProsody, AddsRegroupsAndRemovesAContactAndSubscribes) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    XmppParty bob(prosody, pki, Prosody::bob);
    Alice alice(prosody, pki);
    ASSERT_EQ(alice.logIn(), success) << prosody.log();
    EXPECT_EQ(alice.buddies(), 0);
    EXPECT_EQ(alice.count(CORVANE_XMPP_EVENT_SYNC), 1);

    // The server pushes each change back after its answer.
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_ADD_ROSTER_ITEM, "bob", "Bob", "Friends"), success);
    ASSERT_TRUE(alice.waitFor([&] { return alice.buddies() == 1; }));
    EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_BUDDY_ID, 0), "bob@localhost");
    EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_BUDDY_REAL_NAME, 0), "Bob");
    EXPECT_EQ(alice.integer(CORVANE_XMPP_PROP_BUDDY_SUBSCRIPTION, 0), CORVANE_XMPP_SUBSCRIPTION_NONE);
    // A group whose name holds the old one's is another group.
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_ADD_ROSTER_ITEM, "bob", "Bob", "Friends2"), success);
    ASSERT_TRUE(alice.waitFor([&] { return alice.groups().size() == 2; }));
    EXPECT_THAT(alice.groups(), UnorderedElementsAre("Friends", "Friends2"));
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_REMOVE_ROSTER_ITEM, "bob", "Bob", "Friends"), success);
    ASSERT_TRUE(alice.waitFor([&] { return alice.groups().size() == 1; }));
    EXPECT_THAT(alice.groups(), ElementsAre("Friends2"));

    // Alice asks, and bob accepts: she sees him from then on.
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_SUBSCRIBE_TO, "bob"), success);
    ASSERT_TRUE(alice.waitFor([&] {
        return alice.integer(CORVANE_XMPP_PROP_BUDDY_SUBSCRIPTION, 0) == CORVANE_XMPP_SUBSCRIPTION_TO &&
               alice.seesPresence("bob@localhost 1 Available for Chat.");
    }));
    EXPECT_TRUE(alice.seesPresence("bob@localhost 0 Offline.")) << "the subscribed presence";

    // Bob asks; alice refuses, then accepts.
    alice.acceptRequests = false;
    bob.command("presence", {{"to", "alice@localhost"}, {"type", "subscribe"}});
    ASSERT_TRUE(alice.waitFor(bob, "presence", {{"from", "alice@localhost"}, {"type", "unsubscribed"}}));
    EXPECT_THAT(alice.requests, ElementsAre("bob@localhost"));
    alice.acceptRequests = true;
    bob.command("presence", {{"to", "alice@localhost"}, {"type", "subscribe"}});
    ASSERT_TRUE(alice.waitFor(bob, "presence", {{"from", "alice@localhost"}, {"type", "subscribed"}}));
    ASSERT_TRUE(alice.waitFor(
        [&] { return alice.integer(CORVANE_XMPP_PROP_BUDDY_SUBSCRIPTION, 0) == CORVANE_XMPP_SUBSCRIPTION_BOTH; }));

    // Presence both ways.
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_CHANGE_PRESENCE, CORVANE_XMPP_PRESENCE_AWAY, "Lunch <&>"), success);
    bob.waitFor("presence", {{"from", alice.address()}, {"show", "away"}, {"status", "Lunch <&>"}});
    bob.command("presence", {{"show", "dnd"}, {"status", "Busy é"}});
    ASSERT_TRUE(alice.waitFor([&] { return alice.seesPresence("bob@localhost 4 Busy é"); }));

    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_REMOVE_ROSTER_ITEM, "bob", "", ""), success);
    EXPECT_TRUE(alice.waitFor([&] { return alice.buddies() == 0; }));
    EXPECT_EQ(alice.disconnect(), success);
    EXPECT_TRUE(alice.errors.empty());
}

TEST(XmppRosterWithProsody, AnotherAccountCannotChangeTheRoster) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    ASSERT_EQ(alice.logIn(), success) << prosody.log();
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_ADD_ROSTER_ITEM, "bob", "Bob", "Friends"), success);
    ASSERT_TRUE(alice.waitFor([&] { return alice.buddies() == 1; }));
    XmppParty mallory(prosody, pki, Prosody::mallory);
    const std::string item = "<query xmlns='jabber:iq:roster'><item jid='mallory@localhost' subscription='both'/>"
                             "<item jid='bob@localhost' subscription='remove'/></query>";
    mallory.command("raw", {{"xml", "<iq type='set' id='raw1' to='" + alice.address() + "'>" + item + "</iq>"}});
    ASSERT_TRUE(alice.waitFor(mallory, "iq", {}));
    const std::string refused = mallory.events("iq").front()["xml"];
    EXPECT_THAT(refused, HasSubstr("service-unavailable"));
    EXPECT_EQ(alice.buddies(), 1);
    // Forged answers to any request, then a push that shows that they have all arrived.
    std::string forged;
    for (int id = 1; id <= 16; ++id) {
        char text[9];
        std::snprintf(text, sizeof text, "%08X", id);
        forged += "<iq type='result' id='" + std::string(text) + "' to='" + alice.address() + "'>" + item + "</iq>";
    }
    mallory.command("raw", {{"xml", forged}});
    mallory.command("raw", {{"xml", "<iq type='set' id='raw2' to='" + alice.address() + "'>" + item + "</iq>"}});
    ASSERT_TRUE(alice.waitFor([&] { return mallory.events("iq").size() == 2; }));
    EXPECT_EQ(alice.buddies(), 1);
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_REQUEST_ROSTER), success);
    ASSERT_EQ(alice.buddies(), 1);
    EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_BUDDY_ID, 0), "bob@localhost");
    EXPECT_EQ(alice.disconnect(), success);
}

} // namespace
} // namespace corvane::test
