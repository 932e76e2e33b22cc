/*
 * Keeps the user's own presence and status and sends them, manages subscriptions, and turns
 * received presence stanzas into events. The setters store first and then send through send(),
 * which reads the stored values, so changes made before the login go out when setAvailable
 * announces us. Received stanzas enter at handle(), which returns errors, lets the host decide on
 * subscription requests, and passes the rest to report(). Outgoing stanzas leave through the
 * session, whose login state decides whether the setters send at all.
 */
#include "components/messaging/xmpp/xmpp_presence.h"

#include "components/messaging/xmpp/xmpp_stanza_writer.h"
#include "foundation/text/ascii.h"

#include <array>

namespace corvane {
namespace {

// Both tables are indexed by XmppAvailability and must keep its order and length: 3 is "Extended
// Away." here and "xa" below.
constexpr std::array<std::string_view, 5> presenceTexts = {"Offline.", "Available for Chat.", "Away.", "Extended Away.",
                                                           "Do Not Disturb."};
/// The show values, by availability. "offline" is none of RFC 6121's, and is kept for the peers that know it.
constexpr std::array<std::string_view, 5> showValues = {"offline", "chat", "away", "xa", "dnd"};

// Guards the index into both tables. A number such as 255 fails the test, and then no show element
// is written and the text is empty.
bool isAvailability(int value) {
    return value >= 0 && value < static_cast<int>(showValues.size());
}

} // namespace

std::string_view presenceText(int availability) {
    return isAvailability(availability) ? presenceTexts[static_cast<std::size_t>(availability)] : std::string_view();
}

// Replaces any status text set before, with an empty one if the code is no availability. To keep a
// text of one's own, set the status afterwards or use change().
Status XmppPresence::setPresence(int code) {
    presence_ = code;
    status_ = presenceText(code);
    return sendWhileLoggedIn();
}

Status XmppPresence::setStatus(std::string_view status) {
    status_ = status;
    return sendWhileLoggedIn();
}

Status XmppPresence::change(int presence, std::string_view status) {
    presence_ = presence;
    status_ = status;
    return sendWhileLoggedIn();
}

Status XmppPresence::sendWhileLoggedIn() {
    // Without a login this succeeds and sends nothing; the stored values wait for the next send().
    return session_.isLoggedIn() ? send() : Status();
}

Status XmppPresence::send() {
    XmppStanzaWriter stanza(session_.codePage());
    stanza.open("presence");
    // Without a valid show value the presence is plainly available (RFC 6121 section 4.7.2.1).
    if (isAvailability(presence_))
        stanza.element("show", showValues[static_cast<std::size_t>(presence_)]);
    stanza.open("status").text(status_).close();
    const Result<std::string> text = stanza.finish();
    // A stanza that could not be built is not sent; the stored presence and status stay as they
    // were set.
    CORVANE_TRY(text);
    return session_.sendStanza(*text);
}

Status XmppPresence::setAvailable(bool on) {
    // Nothing is sent here, but the flag is still recorded.
    if (!session_.isLoggedIn() || ignorePresence) {
        available_ = on;
        return {};
    }
    if (on) {
        CORVANE_TRY(session_.sendStanza("<presence/>"));
        // The login state is read again after the first stanza, so the full presence is skipped if
        // the login is gone by then.
        if (session_.isLoggedIn())
            CORVANE_TRY(send());
    } else if (available_) {
        CORVANE_TRY(session_.sendStanza("<presence type='unavailable'/>"));
    }
    // Reached only when the sends above succeeded; after a failure the flag keeps its old value,
    // so a failed "unavailable" can be tried again.
    available_ = on;
    return {};
}

Status XmppPresence::probe(std::string_view address) {
    // The address is completed from the user and the session's domains before it is sent. Answers
    // to requests skip this step and call sendTyped directly.
    return sendTyped("probe", qualifyJid(address, session_.user(), session_.domains));
}

Status XmppPresence::subscribeTo(std::string_view address) {
    return sendTyped("subscribe", qualifyJid(address, session_.user(), session_.domains));
}

Status XmppPresence::unsubscribeTo(std::string_view address) {
    return sendTyped("unsubscribe", qualifyJid(address, session_.user(), session_.domains));
}

// Withdraws a contact's subscription to us, where unsubscribeTo ends ours to the contact. The
// types differ by one letter: "unsubscribed" here, "unsubscribe" there.
Status XmppPresence::cancelSubscription(std::string_view address) {
    return sendTyped("unsubscribed", qualifyJid(address, session_.user(), session_.domains));
}

Status XmppPresence::sendTyped(std::string_view type, std::string_view address) {
    XmppStanzaWriter stanza(session_.codePage());
    stanza.open("presence");
    // The branches differ only in the order of the attributes, which has no meaning in XML.
    if (type == "probe")
        stanza.attribute("type", type).attribute("to", address);
    else
        stanza.attribute("to", address).attribute("type", type);
    const Result<std::string> text = stanza.finish();
    CORVANE_TRY(text);
    return session_.sendStanza(*text);
}

Status XmppPresence::sendSubscribed(std::string_view address) {
    CORVANE_TRY(sendTyped("subscribed", address));
    // The new subscriber learns at once that we are there.
    XmppStanzaWriter directed(session_.codePage());
    // A presence without a type means available. It carries no show or status, whatever the stored
    // values are.
    const Result<std::string> text = directed.open("presence").attribute("to", address).finish();
    CORVANE_TRY(text);
    return session_.sendStanza(*text);
}

Status XmppPresence::handle(XmlNode presence) {
    const std::string from = presence.attributeValue("from");
    const std::string type = presence.attributeValue("type");
    if (equalsNoCase(type, "error"))
        return stanzaError(presence);
    // With sendSubscriptionResponse off, a request is not answered and reaches the host as an
    // ordinary Presence event.
    if (!equalsNoCase(type, "subscribe") || !sendSubscriptionResponse) {
        report(presence, from, type);
        return {};
    }
    const XmppAddress sender = XmppAddress::split(from);
    // The host may change this value in the event; if it leaves it alone, the request is accepted.
    int accept = 1;
    session_.events().fire(Event::SubscriptionRequest, std::string_view(unescapeJidNode(sender.node)),
                           std::string_view(sender.domain), InOut(accept));
    // Tested after the event, so the host still hears of the request although no answer goes out.
    if (ignoreSubscriptionRequests)
        return {};
    // The answer goes to the address as it came: a gateway's has no "@", and is no user name.
    return accept != 0 ? sendSubscribed(from) : sendTyped("unsubscribed", from);
}

void XmppPresence::report(XmlNode presence, std::string_view from, std::string_view type) {
    // The starting value when no known show element follows. No type means available; any type,
    // "unavailable" included, starts as Offline.
    int availability = static_cast<int>(type.empty() ? XmppAvailability::Chat : XmppAvailability::Offline);
    std::string status;
    for (int i = 0; i < presence.childCount(); ++i) {
        const XmlNode child = presence.child(i);
        if (equalsNoCase(child.localName(), "show")) {
            for (std::size_t value = 0; value < showValues.size(); ++value)
                if (equalsNoCase(trim(child.text()), showValues[value])) {
                    // An unknown show value changes nothing. The text set here is provisional:
                    // "xa" gives 3 and "Extended Away.", but a status element before or after it
                    // with its own text wins.
                    availability = static_cast<int>(value);
                    if (status.empty())
                        status = presenceTexts[value];
                }
        } else if (equalsNoCase(child.localName(), "status")) {
            // Replaces what was there, so the last of several status elements counts.
            status = trim(child.text());
        }
    }
    // Covers a stanza with neither element and one whose status is blank: a bare presence is
    // reported as 1 with "Available for Chat."
    if (status.empty())
        status = presenceText(availability);
    const XmppAddress sender = XmppAddress::split(from);
    session_.events().fire(Event::Presence, std::string_view(unescapeJidNode(sender.node)),
                           std::string_view(sender.domain), std::string_view(sender.resource), availability,
                           std::string_view(status));
}

} // namespace corvane
