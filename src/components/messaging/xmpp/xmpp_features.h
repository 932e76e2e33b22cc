// What a server offers in its stream features (RFC 6120 section 4.3.2), and what it says in its errors.
#pragma once

#include "components/messaging/xmpp/xmpp_mechanisms.h"
#include "formats/xml/tree/xml_node.h"

#include <string>
#include <vector>

namespace corvane {

inline constexpr std::string_view saslNamespace = "urn:ietf:params:xml:ns:xmpp-sasl";

struct XmppFeatures {
    /// The mechanisms offered, the legacy login among them.
    XmppMechanismSet mechanisms{};
    bool bind = false;
    bool session = false;
    bool startTls = false;
    /// The compression methods in the order offered, such as "zlib".
    std::vector<std::string> compressionMethods;
};

/// Reads the features element. A server whose header lacked version "1.0" offers nothing. Fails with
/// CORVANE_ERR_XMPP_TLS_REQUIRED when the server requires STARTTLS and `withoutTls` is set, in which case STARTTLS is
/// never counted as offered.
Result<XmppFeatures> readFeatures(XmlNode features, bool streamVersion1, bool withoutTls);

/// The text of a stream error: "Server-defined error: " and its text, or else the name of its condition.
std::string streamErrorText(XmlNode error);
/// The failure that a stanza of type error reports: CORVANE_ERR_XMPP_ERROR with "XMPP protocol error", the legacy
/// code in brackets and the error's text; CORVANE_ERR_XMPP_INVALID_XML when it has no error element.
Status stanzaError(XmlNode stanza);

} // namespace corvane
