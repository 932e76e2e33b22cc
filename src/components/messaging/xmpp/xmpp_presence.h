// The user's presence and the presence of others (RFC 6121 sections 3 and 4): what we announce, the subscriptions we
// ask for, answer and cancel, and what contacts announce, reported as Presence and SubscriptionRequest events.
#pragma once

#include "components/messaging/xmpp/xmpp_session.h"

#include <string>
#include <string_view>

namespace corvane {

/// The availability values, as the Presence property and the Presence event give them.
enum class XmppAvailability { Offline, Chat, Away, ExtendedAway, DoNotDisturb };

/// "Offline.", "Available for Chat.", "Away.", "Extended Away." or "Do Not Disturb."; empty for any other number.
std::string_view presenceText(int availability);

class XmppPresence {
public:
    explicit XmppPresence(XmppSession& session) : session_(session) {}

    /// The Presence property: a XmppAvailability, or another number to send no show element (255 by custom).
    int presence() const { return presence_; }
    const std::string& status() const { return status_; }
    /// Sets the status to the presence's text; sends both while logged in.
    Status setPresence(int code);
    /// Sends the status while logged in.
    Status setStatus(std::string_view status);
    /// Sets both as given; sends them while logged in.
    Status change(int presence, std::string_view status);
    /// Our presence: the show element of Presence, and Status.
    Status send();

    /// The first presence after the login (and, turned off, the last): sent only while logged in and unless
    /// presence is ignored. An unavailable presence goes out only after an available one.
    Status setAvailable(bool on);

    /// Each takes a host-given address, which names a user when it has no "@".
    Status probe(std::string_view address);
    Status subscribeTo(std::string_view address);
    Status unsubscribeTo(std::string_view address);
    Status cancelSubscription(std::string_view address);

    /// A received presence stanza. A subscription request is answered (unless the settings say otherwise) as the
    /// host decides, to the address as it came; any other presence is reported. An error presence is returned.
    Status handle(XmlNode presence);

    bool ignorePresence = false;
    bool sendSubscriptionResponse = true;
    bool ignoreSubscriptionRequests = false;

private:
    /// One of the four subscription stanzas or the probe, to the address as given.
    Status sendTyped(std::string_view type, std::string_view address);
    Status sendSubscribed(std::string_view address);
    Status sendWhileLoggedIn();
    void report(XmlNode presence, std::string_view from, std::string_view type);

    XmppSession& session_;
    int presence_ = static_cast<int>(XmppAvailability::Chat);
    std::string status_ = std::string(presenceText(presence_));
    bool available_ = false;
};

} // namespace corvane
