/*
 * Builds the two payloads of the legacy login and reads the server's field list between them.
 * legacyFieldRequest names the user. The server's reply then goes to legacyLoginAnswer, which
 * first checks that a permitted way to prove the password is on offer and then walks the listed
 * fields, writing one element for each that it can fill. Both take their settings from the same
 * XmppLegacyLogin, and the stream id in it must be that of the current stream, since the digest
 * depends on it.
 */
#include "components/messaging/xmpp/xmpp_legacy_login.h"

#include "components/messaging/xmpp/xmpp_stanza_text.h"
#include "components/messaging/xmpp/xmpp_stanza_writer.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

/// The child with that name in the namespace of the legacy login.
XmlNode field(XmlNode parent, std::string_view name) {
    // A child of the same name in another namespace is passed over. The empty node returned when
    // nothing fits tests as false, which is how the caller sees a missing query, digest or
    // password field.
    for (const XmlNode child : parent.children())
        if (child.localName() == name && child.namespaceUri() == legacyAuthNamespace)
            return child;
    return {};
}

} // namespace

Result<std::string> legacyFieldRequest(const XmppLegacyLogin& login) {
    XmppStanzaWriter query(login.codePage);
    query.open("query").attribute("xmlns", legacyAuthNamespace).element("username", login.node);
    return query.finish();
}

Result<XmppLegacyAnswer> legacyLoginAnswer(XmlNode reply, const XmppLegacyLogin& login) {
    const XmlNode query = field(reply, "query");
    if (!query)
        return fail(CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: the field reply has no query.");
    const bool offersDigest = static_cast<bool>(field(query, "digest"));
    // This check and the next apply only when exactly one way is allowed. With both allowed, the
    // loop below picks from what the server lists.
    if (login.digestAllowed && !login.plaintextAllowed && !offersDigest)
        return fail(CORVANE_ERR_XMPP_LOGIN_FAILED,
                    "User requested Digest authentication, but server does not support it.");
    if (login.plaintextAllowed && !login.digestAllowed && !field(query, "password"))
        return fail(CORVANE_ERR_XMPP_LOGIN_FAILED,
                    "User requested Plaintext authentication, but server does not support it.");

    XmppLegacyAnswer answer;
    std::string& out = answer.payload;
    append(out, {"<query xmlns='", legacyAuthNamespace, "'>"});
    // Writes one element and, for a secret, notes where its text lies. The span is measured in the
    // finished payload after encoding, so it holds even if encoding changes the length. If
    // password is the first field, the query tag takes 30 characters and "<password>" 10, so the
    // span starts at 40.
    const auto put = [&](std::string_view name, std::string_view value, bool secret = false) -> Status {
        append(out, {"<", name, ">"});
        const std::size_t start = out.size();
        CORVANE_TRY(appendStanzaText(out, value, login.codePage));
        if (secret)
            answer.secret = SecretSpan{start, out.size() - start};
        append(out, {"</", name, ">"});
        return {};
    };
    const std::string digest = legacyPasswordDigest(login.streamId, login.password);
    for (const XmlNode child : query.children()) {
        // Elements of other namespaces are not login fields and get no answer.
        if (child.namespaceUri() != legacyAuthNamespace)
            continue;
        const std::string_view name = child.localName();
        if (name == "username") {
            CORVANE_TRY(put(name, login.node));
        } else if (name == "resource" && !login.resource.empty()) {
            CORVANE_TRY(put(name, login.resource));
        } else if (name == "digest" && login.digestAllowed) {
            CORVANE_TRY(put(name, digest, true));
        } else if (name == "password" && login.plaintextAllowed) {
            // When the digest is allowed and offered, the password field is left out, so the
            // password does not travel in clear beside its digest.
            if (!(login.digestAllowed && offersDigest))
                CORVANE_TRY(put(name, login.password, true));
        } else if (!child.text().empty()) {
            // Also reached by a resource field when we have no resource: a value the server
            // suggested is sent back, and an empty field is omitted.
            CORVANE_TRY(put(name, child.text()));
        }
    }
    out += "</query>";
    return answer;
}

} // namespace corvane
