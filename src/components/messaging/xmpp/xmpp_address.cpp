#include "components/messaging/xmpp/xmpp_address.h"

#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"

#include <array>

namespace corvane {
namespace {

constexpr std::string_view escapedCharacters = " \"&'/:<>@";

/// The escapes XEP-0106 defines: the nine characters and the backslash.
constexpr std::array<std::string_view, 10> jidEscapes = {"20", "22", "26", "27", "2f", "3a", "3c", "3e", "40", "5c"};

std::string_view trimBlanks(std::string_view text) {
    return trim(text, " ");
}

bool beginsHexPair(std::string_view text, std::size_t at) {
    return at + 2 < text.size() && hexDigitValue(text[at + 1]) && hexDigitValue(text[at + 2]);
}

std::optional<char> jidEscapeAt(std::string_view text, std::size_t at) {
    if (!beginsHexPair(text, at))
        return std::nullopt;
    const std::string pair = toLower(text.substr(at + 1, 2));
    for (const std::string_view escape : jidEscapes)
        if (pair == escape)
            return hexPairValue(pair);
    return std::nullopt;
}

std::string composeWith(const std::string& node, const XmppAddress& address, bool withResource) {
    std::string out = node;
    if (!node.empty() && !address.domain.empty())
        out += '@';
    out += address.domain;
    if (withResource && !address.resource.empty())
        append(out, {"/", address.resource});
    return out;
}

} // namespace

XmppAddress XmppAddress::split(std::string_view text, std::string_view defaultDomain,
                               std::string_view defaultResource) {
    XmppAddress address;
    std::string_view node = text;
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        address.resource = text.substr(slash + 1);
        node = text.substr(0, slash);
    } else {
        address.resource = defaultResource;
    }
    if (const std::size_t at = node.find('@'); at != std::string_view::npos) {
        address.domain = node.substr(at + 1);
        node = node.substr(0, at);
    } else {
        address.domain = defaultDomain;
    }
    address.node = node;
    return address;
}

std::string XmppAddress::escaped() const {
    return composeWith(escapeJidNode(node), *this, true);
}

std::string XmppAddress::plain() const {
    return composeWith(unescapeJidNode(node), *this, true);
}

std::string XmppAddress::bare() const {
    return composeWith(escapeJidNode(node), *this, false);
}

std::string escapeJidNode(std::string_view node) {
    node = trimBlanks(node);
    std::string out;
    out.reserve(node.size());
    for (std::size_t i = 0; i < node.size(); ++i) {
        const char c = node[i];
        if (escapedCharacters.find(c) != std::string_view::npos) {
            out += '\\';
            appendHex(out, c, LetterCase::Lower);
        } else if (c == '\\' && !beginsHexPair(node, i)) {
            out += "\\5c";
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescapeJidNode(std::string_view node) {
    node = trimBlanks(node);
    std::string out;
    out.reserve(node.size());
    for (std::size_t i = 0; i < node.size(); ++i) {
        if (node[i] == '\\') {
            if (const std::optional<char> decoded = jidEscapeAt(node, i)) {
                out += *decoded;
                i += 2;
                continue;
            }
        }
        out += node[i];
    }
    return out;
}

std::string_view XmppDomains::defaultFor(const XmppAddress& user) const {
    return userDomain.empty() ? std::string_view(user.domain) : std::string_view(userDomain);
}

std::string qualifyJid(std::string_view text, const XmppAddress& user, const XmppDomains& domains) {
    return XmppAddress::split(text, domains.defaultFor(user)).escaped();
}

std::string authJid(const XmppAddress& user, const XmppDomains& domains) {
    std::string out = escapeJidNode(user.node);
    std::string_view domain = domains.authDomain;
    if (domain.empty()) {
        const std::string& host = domains.server();
        if (equalsNoCase(domains.userDomain, host))
            domain = equalsNoCase(domains.serverDomain, domains.imServer) ? std::string_view()
                                                                          : std::string_view(domains.serverDomain);
        else
            domain = domains.userDomain;
    }
    if (!domain.empty())
        append(out, {"@", domain});
    return out;
}

void replaceUser(XmppAddress& user, std::string_view text, const XmppDomains& domains) {
    const std::string domain(domains.defaultFor(user));
    const std::string resource = user.resource;
    user = XmppAddress::split(text, domain, resource);
}

} // namespace corvane
