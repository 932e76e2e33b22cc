#include "components/messaging/xmpp/xmpp_roster.h"

#include "components/messaging/xmpp/xmpp_stanza_writer.h"
#include "foundation/text/ascii.h"
#include "foundation/text/tokenizer.h"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

constexpr std::string_view rosterNamespace = "jabber:iq:roster";

constexpr std::array<std::string_view, 5> subscriptionNames = {"none", "to", "from", "both", "remove"};

XmppSubscription readSubscription(std::string_view text) {
    for (std::size_t i = 0; i < subscriptionNames.size(); ++i)
        if (equalsNoCase(text, subscriptionNames[i]))
            return static_cast<XmppSubscription>(i);
    return XmppSubscription::None;
}

/// An item of a roster query. Children other than groups are extensions, and skipped.
XmppBuddy readItem(XmlNode item) {
    XmppBuddy buddy;
    buddy.address = item.attributeValue("jid");
    buddy.name = item.attributeValue("name");
    buddy.ask = item.attributeValue("ask");
    buddy.subscription = readSubscription(item.attributeValue("subscription"));
    for (int i = 0; i < item.childCount(); ++i)
        if (const XmlNode child = item.child(i); child.localName() == "group")
            buddy.groups.emplace_back(child.text());
    return buddy;
}

bool isItem(XmlNode node) {
    return node.localName() == "item";
}

bool contains(const std::vector<std::string>& groups, std::string_view group) {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

} // namespace

std::string XmppBuddy::groupsText() const {
    std::string text;
    for (const std::string& group : groups) {
        if (!text.empty())
            text += ',';
        text += group;
    }
    return text;
}

std::vector<std::string> splitGroups(std::string_view text) {
    std::vector<std::string> groups;
    Tokenizer pieces(text, ",");
    while (const std::optional<std::string_view> group = pieces.nextToken())
        groups.emplace_back(*group);
    return groups;
}

XmlNode rosterQueryOf(XmlNode iq) {
    // The payload is the first child. Its namespace is compared in any case, as servers have written it so.
    const XmlNode query = iq.child(0);
    return query.localName() == "query" && equalsNoCase(query.namespaceUri(), rosterNamespace) ? query : XmlNode();
}

Status XmppRoster::retrieve() {
    session_.reportProgress("Retrieving roster (buddy list).");
    const Result<XmppElement> answer = session_.request("get", {}, concat({"<query xmlns='", rosterNamespace, "'/>"}));
    CORVANE_TRY(answer);
    if (const XmlNode query = rosterQueryOf(answer->root()))
        applyAnswer(query);
    return {};
}

void XmppRoster::applyAnswer(XmlNode query) {
    buddies_.clear();
    for (int i = 0; i < query.childCount(); ++i)
        if (const XmlNode item = query.child(i); isItem(item))
            buddies_.push_back(readItem(item));
    session_.events().fire(Event::Sync);
}

Status XmppRoster::handleIq(XmlNode iq) {
    if (iq.attributeValue("type") != "set")
        return {};
    // RFC 6121 section 2.1.6: a push comes from the user's bare address, or from nobody in particular.
    const std::string from = iq.attributeValue("from");
    if (!from.empty() && !equalsNoCase(from, session_.user().bare()))
        return session_.refuseIq(iq, "cancel", "service-unavailable");
    // Acknowledged first, as the host may do anything from the events.
    const Status replied = session_.answerIq(iq);
    applyPush(rosterQueryOf(iq));
    return replied;
}

void XmppRoster::applyPush(XmlNode query) {
    for (int i = 0; i < query.childCount(); ++i)
        if (const XmlNode item = query.child(i); isItem(item))
            applyPushedItem(readItem(item));
    session_.events().fire(Event::Sync);
}

void XmppRoster::applyPushedItem(XmppBuddy item) {
    const auto listed = [&] {
        return std::find_if(buddies_.begin(), buddies_.end(),
                            [&](const XmppBuddy& buddy) { return equalsNoCase(buddy.address, item.address); });
    };
    auto record = listed();
    if (item.subscription == XmppSubscription::Remove) {
        if (record == buddies_.end())
            return;
        // The host sees the record's last content before it goes.
        *record = item;
        session_.events().fire(Event::BuddyUpdate, static_cast<int>(record - buddies_.begin()));
        if (record = listed(); record != buddies_.end())
            buddies_.erase(record);
        return;
    }
    if (record == buddies_.end())
        record = buddies_.insert(buddies_.end(), XmppBuddy());
    *record = std::move(item);
    session_.events().fire(Event::BuddyUpdate, static_cast<int>(record - buddies_.begin()));
}

std::optional<std::size_t> XmppRoster::find(std::string_view address) const {
    const std::string completed = qualifyJid(address, session_.user(), session_.domains);
    for (std::size_t i = 0; i < buddies_.size(); ++i)
        if (equalsNoCase(buddies_[i].address, completed))
            return i;
    return std::nullopt;
}

Status XmppRoster::add(std::string_view address, std::string_view name, std::string_view groups) {
    std::vector<std::string> wanted = splitGroups(groups);
    const std::optional<std::size_t> listed = find(address);
    if (!listed)
        return sendSet(qualifyJid(address, session_.user(), session_.domains), name, wanted);
    const XmppBuddy& buddy = buddies_[*listed];
    for (const std::string& group : buddy.groups)
        if (!contains(wanted, group))
            wanted.push_back(group);
    return sendSet(std::string(buddy.address), name, wanted);
}

Status XmppRoster::remove(std::string_view address, std::string_view name, std::string_view groups) {
    const std::optional<std::size_t> listed = find(address);
    if (!listed)
        return {};
    const XmppBuddy& buddy = buddies_[*listed];
    const std::string listedAddress = buddy.address;
    if (groups.empty())
        return sendSet(listedAddress, {}, {}, true);
    const std::vector<std::string> leaving = splitGroups(groups);
    std::vector<std::string> staying;
    for (const std::string& group : buddy.groups)
        if (!contains(leaving, group))
            staying.push_back(group);
    return sendSet(listedAddress, name, staying);
}

Status XmppRoster::setGroups(int index, std::string_view groups) {
    if (!holds(index))
        return failIndex();
    const XmppBuddy& buddy = buddies_[static_cast<std::size_t>(index)];
    return sendSet(std::string(buddy.address), std::string(buddy.name), splitGroups(groups));
}

Status XmppRoster::setOtherData(int index, std::string_view text) {
    if (!holds(index))
        return failIndex();
    buddies_[static_cast<std::size_t>(index)].otherData = text;
    return {};
}

Status XmppRoster::failIndex() const {
    return fail(CORVANE_ERR_INVALID_INDEX, "Invalid Buddy index");
}

/// The list itself changes when the server pushes the change back.
Status XmppRoster::sendSet(std::string_view address, std::string_view name, const std::vector<std::string>& groups,
                           bool removal) {
    XmppStanzaWriter query(session_.codePage());
    query.open("query").attribute("xmlns", rosterNamespace).open("item").attribute("jid", address);
    if (escapeNameAndGroup)
        query.attribute("name", name);
    else
        query.markupAttribute("name", name);
    if (removal)
        query.attribute("subscription", "remove");
    for (const std::string& group : groups) {
        if (escapeNameAndGroup)
            query.element("group", group);
        else
            query.open("group").markup(group).close();
    }
    const Result<std::string> payload = query.finish();
    CORVANE_TRY(payload);
    return statusOf(session_.request("set", {}, *payload));
}

} // namespace corvane
