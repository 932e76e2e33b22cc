// The legacy login of XEP-0078 (jabber:iq:auth): the client asks which fields the server wants for the user and
// answers them, with the password in clear or as a digest of the stream id and the password.
#pragma once

#include "components/messaging/xmpp/xmpp_mechanisms.h"
#include "formats/xml/tree/xml_node.h"
#include "transport/sockets/transcript.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view legacyAuthNamespace = "jabber:iq:auth";

struct XmppLegacyLogin {
    bool plaintextAllowed = false;
    bool digestAllowed = false;
    /// The user's node, escaped.
    std::string_view node;
    std::string_view resource;
    std::string_view password;
    std::string_view streamId;
    int codePage = 65001;
};

struct XmppLegacyAnswer {
    std::string payload;
    /// Where the password or the digest stands in the payload.
    std::optional<SecretSpan> secret;
};

/// The query that asks for the fields.
Result<std::string> legacyFieldRequest(const XmppLegacyLogin& login);

/// The query that answers the server's field reply, a field for each one the server listed, in its order: the
/// digest when it is allowed and offered, else the password when that is allowed, and the server's own value for
/// any other field that has one. Fails with CORVANE_ERR_XMPP_INVALID_XML for a reply without a query, and with
/// CORVANE_ERR_XMPP_LOGIN_FAILED when the server lacks the one way that is allowed.
Result<XmppLegacyAnswer> legacyLoginAnswer(XmlNode reply, const XmppLegacyLogin& login);

} // namespace corvane
