// The input is a byte for what the host does after the login, and the script of an XMPP server that logs the user in
// and then sends roster answers, pushes and presence as it likes.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/xmpp.h"

#include <array>

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

void requestRoster(test::XmppHost& xmpp) {
    succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_REQUEST_ROSTER));
}

void changeRoster(test::XmppHost& xmpp) {
    succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_ADD_ROSTER_ITEM, "bob", "Bob", "Friends,Family"));
    succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_REMOVE_ROSTER_ITEM, "bob", "Bob", "Family"));
    if (xmpp.integer(CORVANE_XMPP_PROP_BUDDY_COUNT) > 0)
        succeeded(xmpp, xmpp.trySet(CORVANE_XMPP_PROP_BUDDY_GROUP, "Work", 0));
    succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_REMOVE_ROSTER_ITEM, "bob", "", ""));
}

void announce(test::XmppHost& xmpp) {
    succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_CHANGE_PRESENCE, CORVANE_XMPP_PRESENCE_AWAY, "<out>"));
    succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_SUBSCRIBE_TO, "bob"));
    succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_PROBE_PRESENCE, "bob"));
    for (int step = 0; step < 4 && xmpp.isConnected(); ++step)
        succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_DO_EVENTS));
}

constexpr std::array actions = {requestRoster, changeRoster, announce};

} // namespace

CORVANE_FUZZ(input) {
    const auto action = fuzz::takeChoice(input, actions);

    fuzz::Player server(input);
    test::XmppHost xmpp;
    xmpp.config("RetrieveRoster=1");
    xmpp.config("IgnorePresence=0");
    xmpp.on(CORVANE_XMPP_EVENT_BUDDY_UPDATE, [&](const test::HostEvent& event) {
        const int index = event.integer(0);
        require(index >= 0 && index < xmpp.integer(CORVANE_XMPP_PROP_BUDDY_COUNT), "BuddyUpdate names a contact");
        xmpp.text(CORVANE_XMPP_PROP_BUDDY_ID, index);
        xmpp.text(CORVANE_XMPP_PROP_BUDDY_GROUP, index);
    });
    xmpp.on(CORVANE_XMPP_EVENT_SUBSCRIPTION_REQUEST,
            [](const test::HostEvent& event) { event.answer(2, event.text(0).size() % 2 == 0 ? 1 : 0); });
    if (succeeded(xmpp, xmpp.connect())) {
        action(xmpp);
        succeeded(xmpp, xmpp.disconnect());
    }
    require(!xmpp.isConnected(), "the connection is closed at the end");
}
