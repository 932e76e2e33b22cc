/*
 * Handles in-band registration: asks a server for its fields, creates an account, changes the
 * password and removes the account. The field list is the shared state: query() fills it from the
 * server, the host edits it, and registerAccount() completes it with user name and password and
 * sends it. Both go through reach(), which uses the open connection or opens a stream, and they
 * log out at the end only if the stream was opened for them. changePassword() and unregister() do
 * not use the list.
 */
#include "components/messaging/xmpp/xmpp_registration.h"

#include "components/messaging/xmpp/xmpp_stanza_text.h"
#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::string_view tooManyFields = "Count must be between 0 and 13";
constexpr std::string_view dataFormsNamespace = "jabber:x:data";

// The content is inserted as it is, so it must already be well-formed XML.
std::string registerQuery(std::string_view content) {
    if (content.empty())
        return concat({"<query xmlns='", registerNamespace, "'/>"});
    return concat({"<query xmlns='", registerNamespace, "'>", content, "</query>"});
}

} // namespace

Status XmppRegistration::setCount(std::int64_t count) {
    if (count > maxFields)
        return fail(CORVANE_ERR_INVALID_INDEX, tooManyFields);
    // Shrinking drops fields from the end; growing adds empty ones, which writeFields skips until
    // they get a name.
    if (count >= 0)
        fields_.resize(static_cast<std::size_t>(count));
    return {};
}

// The index must lie between 0 and count() - 1; the same holds for setValue.
Status XmppRegistration::setName(int index, std::string_view name) {
    fields_[static_cast<std::size_t>(index)].name = name;
    return {};
}

Status XmppRegistration::setValue(int index, std::string_view value) {
    fields_[static_cast<std::size_t>(index)].value = value;
    return {};
}

Status XmppRegistration::setField(std::string_view name, std::string_view value) {
    // Finds the first field of that name without regard to case and keeps its spelling. If the
    // server listed "Password", setting "password" fills that field and it goes out as "Password".
    const auto found = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const Field& field) { return equalsNoCase(field.name, name); });
    if (found != fields_.end()) {
        found->value = value;
        return {};
    }
    // The limit matters only when a field is added; changing one in a full list still works.
    if (count() >= maxFields)
        return fail(CORVANE_ERR_INVALID_INDEX, tooManyFields);
    fields_.push_back({std::string(name), std::string(value)});
    return {};
}

// Makes sure there is a stream to that server. The result is true when it was opened here, which
// obliges the caller to log out, and false when the host's own connection is used, which must stay
// open. The refusal is the caller's text for a connection to another server.
Result<bool> XmppRegistration::reach(std::string_view server, std::string_view refusal) {
    if (session_.isConnected()) {
        if (!equalsNoCase(server, session_.domains.imServer))
            return fail(CORVANE_ERR_REMOTE_HOST_LOCKED, refusal);
        return false;
    }
    // A socket without a connection means that an attempt is still under way, so no second stream
    // may be started.
    if (session_.hasSocket())
        return fail(CORVANE_ERR_REMOTE_PORT_LOCKED,
                    "You cannot change the RemotePort at this time. A connection is in progress.");
    CORVANE_TRY(session_.openStream(server));
    return true;
}

Status XmppRegistration::query(std::string_view server) {
    const Result<bool> opened = reach(server, "You must disconnect before attempting to query a different IM Server.");
    CORVANE_TRY(opened);
    // Cleared only once the server is reached: a refused query leaves the host's list intact,
    // while a failed request leaves it empty.
    fields_.clear();
    const Result<XmppElement> reply = session_.request("get", session_.domains.serverDomain, registerQuery({}));
    CORVANE_TRY(reply);
    CORVANE_TRY(takeFields(reply->root()));
    return *opened ? session_.logout() : Status();
}

/// Instructions and data forms are no fields.
Status XmppRegistration::takeFields(XmlNode reply) {
    for (const XmlNode payload : reply.children()) {
        // Only the first register query is read; the return after its fields ends the search.
        if (payload.localName() != "query" || payload.namespaceUri() != registerNamespace)
            continue;
        for (const XmlNode child : payload.children()) {
            const std::string_view name = child.localName();
            // An "x" counts as a data form only in that namespace; in another it is taken as a
            // field.
            if (name == "instructions" || (name == "x" && child.namespaceUri() == dataFormsNamespace))
                continue;
            fields_.push_back({std::string(name), std::string(child.text())});
        }
        return {};
    }
    return fail(CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: the register answer has no query.");
}

// Supplies a value only where the host or the server gave none. This search is exact about case
// while setField's is not, so a field listed as "Password" is given the value passed here even if
// it had one.
Status XmppRegistration::ensureField(std::string_view name, std::string_view value) {
    const auto found =
        std::find_if(fields_.begin(), fields_.end(), [&](const Field& field) { return field.name == name; });
    if (found != fields_.end() && !found->value.empty())
        return {};
    return setField(name, value);
}

// Appends the fields in list order and reports where the password stands. After a failure the
// payload is incomplete and must not be sent.
Status XmppRegistration::writeFields(std::string& payload, std::optional<SecretSpan>& secret) const {
    for (const Field& field : fields_) {
        // An empty name marks an unused entry and is no error.
        if (field.name.empty())
            continue;
        // A prefix would need a declaration that the server does not have.
        if (!isXmlName(field.name) || field.name.find(':') != std::string::npos)
            return fail(CORVANE_ERR_XMPP_INVALID_ARGUMENT,
                        concat({"Invalid argument: the field name '", field.name, "' is no XML name."}));
        append(payload, {"<", field.name, ">"});
        const std::size_t start = payload.size();
        CORVANE_TRY(appendStanzaText(payload, field.value, session_.codePage()));
        // The password goes into the field that setField found for it, whatever the case of its name.
        if (!secret && equalsNoCase(field.name, "password"))
            secret = SecretSpan{start, payload.size() - start};
        append(payload, {"</", field.name, ">"});
    }
    return {};
}

/// The fields are made ready before the server is reached, so that a list that cannot go out costs no connection.
Status XmppRegistration::registerAccount(std::string_view server, std::string_view node, std::string_view password) {
    // The node is escaped as in an address, since the account name becomes the part before the
    // "@".
    CORVANE_TRY(ensureField("username", escapeJidNode(node)));
    CORVANE_TRY(ensureField("password", password));
    std::string payload = concat({"<query xmlns='", registerNamespace, "'>"});
    std::optional<SecretSpan> secret;
    CORVANE_TRY(writeFields(payload, secret));
    payload += "</query>";
    const Result<bool> opened =
        reach(server, "You must disconnect before attempting to register with a different IM Server.");
    CORVANE_TRY(opened);
    CORVANE_TRY(session_.request("set", session_.domains.server(), payload, secret));
    // A stream opened just for the registration is closed again; on the host's own connection the
    // result is plain success.
    return *opened ? session_.logout() : Status();
}

Status XmppRegistration::changePassword(std::string_view newPassword) {
    std::string payload = concat({"<query xmlns='", registerNamespace, "'><username>"});
    // Two encodings apply in turn: first the address escaping of the node, then the encoding as
    // stanza text.
    CORVANE_TRY(appendStanzaText(payload, escapeJidNode(session_.user().node), session_.codePage()));
    payload += "</username><password>";
    const std::size_t start = payload.size();
    CORVANE_TRY(appendStanzaText(payload, newPassword, session_.codePage()));
    // Taken before the closing tag is appended, so it covers the encoded password and nothing
    // else.
    const SecretSpan secret{start, payload.size() - start};
    payload += "</password></query>";
    return session_.request("set", {}, payload, secret, session_.user().escaped()).status();
}

/// Servers may close the stream, or end it with an error, at once after confirming the removal: the confirmation
/// counts, and so does the close.
Status XmppRegistration::unregister(std::string_view password) {
    // Only a logged-in user can remove the account, so the password is used when there is no
    // connection yet; otherwise it is ignored.
    if (!session_.isConnected())
        CORVANE_TRY(session_.login(password));
    Status removed = session_.request("set", session_.domains.server(), registerQuery("<remove/>")).status();
    if (removed.code() == CORVANE_ERR_XMPP_DISCONNECTED)
        removed = {};
    // Runs even when the removal failed, so the connection ends either way. The failed removal is
    // the one returned; the result of the logout counts only when the removal went through.
    const Status closed = session_.logout();
    return removed.failed() ? removed : closed;
}

} // namespace corvane
