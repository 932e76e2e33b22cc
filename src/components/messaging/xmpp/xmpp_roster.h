// The user's contact list (RFC 6121 section 2): filled from the server's answer to our roster request, changed by the
// server's pushes, and changed on the server by roster sets whose effect arrives as a push.
//
// A push is taken only from the user's own account; any other sender is refused with service-unavailable. Groups are
// kept as a list and compared as whole names. Addresses that came from the server are used as they came.
#pragma once

#include "components/messaging/xmpp/xmpp_session.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class XmppSubscription { None, To, From, Both, Remove };

struct XmppBuddy {
    /// As the server's item gave it.
    std::string address;
    std::string name;
    std::vector<std::string> groups;
    std::string ask;
    XmppSubscription subscription = XmppSubscription::None;
    /// The host's own text; nothing is sent, and a push empties it.
    std::string otherData;

    /// The groups joined by ",".
    std::string groupsText() const;
};

/// The groups of a host's text: the pieces between commas, empty ones skipped.
std::vector<std::string> splitGroups(std::string_view text);

class XmppRoster {
public:
    explicit XmppRoster(XmppSession& session) : session_(session) {}

    const std::vector<XmppBuddy>& buddies() const { return buddies_; }
    int count() const { return static_cast<int>(buddies_.size()); }
    bool holds(int index) const { return index >= 0 && index < count(); }
    void clear() { buddies_.clear(); }

    /// Asks for the roster; the answer replaces the list, in the server's order, and raises Sync.
    Status retrieve();
    /// An iq whose payload is a roster query. A set from our own account is applied, each item with its
    /// BuddyUpdate, then Sync, and acknowledged; from anybody else it is refused. Other types change nothing: a
    /// roster answer counts only as the reply to our request.
    Status handleIq(XmlNode iq);

    /// Adds the contact, or gives a listed one the name and the groups, keeping its other groups.
    Status add(std::string_view address, std::string_view name, std::string_view groups);
    /// Takes the contact out of the groups named, or off the roster when none are. An unlisted contact is left alone.
    Status remove(std::string_view address, std::string_view name, std::string_view groups);
    /// Gives the listed contact these groups on the server.
    Status setGroups(int index, std::string_view groups);
    Status setOtherData(int index, std::string_view text);

    /// Whether names and groups are escaped; off, they go out as the host wrote them.
    bool escapeNameAndGroup = true;

private:
    /// The contact whose address, completed as a host-given one, equals the record's in any ASCII case.
    std::optional<std::size_t> find(std::string_view address) const;
    /// A roster set of one item; `removal` asks for the item's removal instead.
    Status sendSet(std::string_view address, std::string_view name, const std::vector<std::string>& groups,
                   bool removal = false);
    void applyAnswer(XmlNode query);
    void applyPush(XmlNode query);
    void applyPushedItem(XmppBuddy item);
    Status failIndex() const;

    XmppSession& session_;
    std::vector<XmppBuddy> buddies_;
};

/// The roster query of an iq, if it has one.
XmlNode rosterQueryOf(XmlNode iq);

} // namespace corvane
