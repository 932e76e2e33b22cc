// XMPP addresses (node@domain/resource) and the backslash escapes of the node (XEP-0106).
//
// The node is kept in the form it was given. escapeJidNode() leaves escapes alone, so the escaped form is always
// escapeJidNode(node) and the plain form unescapeJidNode(node), however often either is asked for.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

struct XmppAddress {
    std::string node;
    std::string domain;
    std::string resource;

    /// Splits at the first '/', then at the first '@' before it. A default stands in only where its separator is
    /// missing, so "alice@" has an empty domain.
    static XmppAddress split(std::string_view text, std::string_view defaultDomain = {},
                             std::string_view defaultResource = {});

    /// node@domain/resource with the node escaped, leaving out the parts that are empty.
    std::string escaped() const;
    /// The same with the node unescaped.
    std::string plain() const;
    /// node@domain with the node escaped.
    std::string bare() const;
};

/// Trims blanks and escapes the nine characters that a node may not hold, and a backslash that begins no escape.
std::string escapeJidNode(std::string_view node);
/// Trims blanks and decodes the ten escapes of XEP-0106; any other backslash stays as it is.
std::string unescapeJidNode(std::string_view node);

/// The settings that complete the addresses the host gives.
struct XmppDomains {
    /// The setting Domain.
    std::string userDomain;
    std::string authDomain;
    std::string serverDomain;
    std::string imServer;

    /// The domain the stream is opened to: ServerDomain, else IMServer.
    const std::string& server() const { return serverDomain.empty() ? imServer : serverDomain; }
    /// The domain a bare name takes: the setting Domain, else the user's own.
    std::string_view defaultFor(const XmppAddress& user) const;
};

/// A host-given address, escaped, with the user's domain where it has none. Text without '@' is a user name.
std::string qualifyJid(std::string_view text, const XmppAddress& user, const XmppDomains& domains);
/// The identity SASL sends: the escaped node and, as the settings choose, "@" and a domain.
std::string authJid(const XmppAddress& user, const XmppDomains& domains);

/// The User property given: a text with '@' replaces node and domain, a bare name only the node (and takes the
/// setting Domain when it is set). The resource stays.
void replaceUser(XmppAddress& user, std::string_view text, const XmppDomains& domains);

} // namespace corvane
