#include "components/messaging/xmpp/xmpp_features.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

bool isElement(XmlNode node, std::string_view localName, std::string_view uri) {
    return node.localName() == localName && node.namespaceUri() == uri;
}

} // namespace

Result<XmppFeatures> readFeatures(XmlNode features, bool streamVersion1, bool withoutTls) {
    XmppFeatures offered;
    if (!streamVersion1)
        return offered;
    for (const XmlNode child : features.children()) {
        if (isElement(child, "mechanisms", saslNamespace)) {
            for (const XmlNode mechanism : child.children())
                if (const auto known = saslMechanismNamed(mechanism.text()))
                    offered.mechanisms[static_cast<std::size_t>(*known)] = true;
        } else if (isElement(child, "auth", "http://jabber.org/features/iq-auth")) {
            offered.mechanisms[static_cast<std::size_t>(XmppMechanism::LegacyPlaintext)] = true;
            offered.mechanisms[static_cast<std::size_t>(XmppMechanism::LegacyDigest)] = true;
        } else if (isElement(child, "bind", "urn:ietf:params:xml:ns:xmpp-bind")) {
            offered.bind = true;
        } else if (isElement(child, "session", "urn:ietf:params:xml:ns:xmpp-session")) {
            offered.session = true;
        } else if (isElement(child, "starttls", "urn:ietf:params:xml:ns:xmpp-tls")) {
            if (withoutTls && child.findChild("required"))
                return fail(CORVANE_ERR_XMPP_TLS_REQUIRED, "TLS required");
            offered.startTls = !withoutTls;
        } else if (isElement(child, "compression", "http://jabber.org/features/compress")) {
            offered.compressionMethods.clear();
            for (const XmlNode method : child.children())
                if (method.localName() == "method")
                    offered.compressionMethods.emplace_back(method.text());
        }
    }
    return offered;
}

std::string streamErrorText(XmlNode error) {
    if (const XmlNode text = error.findChild("text"))
        return concat({"Server-defined error: ", text.text()});
    if (const XmlNode condition = error.child(0))
        return concat({"Server-defined error: ", condition.qualifiedName()});
    return "XMPP protocol error.";
}

Status stanzaError(XmlNode stanza) {
    const XmlNode error = stanza.findChild("error");
    if (!error)
        return fail(CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: the error stanza has no error element.");
    std::string text = "XMPP protocol error";
    if (const std::string code = error.attributeValue("code"); !code.empty())
        append(text, {"(", code, ")"});
    const XmlNode textElement = error.findChild("text");
    const std::string_view said = textElement ? textElement.text() : error.text();
    if (said.empty())
        text += '.';
    else
        append(text, {": ", said});
    return fail(CORVANE_ERR_XMPP_ERROR, text);
}

} // namespace corvane
