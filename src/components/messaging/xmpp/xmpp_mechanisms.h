// The ways an XMPP client logs in, the lists of them that the host sets, and the choice of one that the server offers.
#pragma once

#include "foundation/status.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// Numbered as in the lists; a higher number is preferred.
enum class XmppMechanism {
    Automatic = 0,
    LegacyPlaintext = 1,
    LegacyDigest = 2,
    Plain = 3,
    DigestMd5 = 4,
    Ntlm = 5,
    Gssapi = 6,
    FacebookPlatform = 7,
    MessengerOAuth2 = 8,
    External = 9,
};

inline constexpr int xmppMechanismCount = 10;

/// Entry i says whether mechanism i is in the set.
using XmppMechanismSet = std::array<bool, xmppMechanismCount>;

/// Reads a list such as "SASL/PLAIN, AuthIQ/Digest" or "*", names compared without regard to case and separated by
/// blanks and commas. An empty text fails and leaves the set alone; an unknown name fails after clearing the set and
/// putting in the names before it.
Status parseAuthMethods(std::string_view text, XmppMechanismSet& set);
/// "*" when the whole set is meant, else the names in number order joined by ",".
std::string formatAuthMethods(const XmppMechanismSet& set);

/// What the server offers in its mechanisms list: "plain" is PLAIN. None for a name the client does not know.
std::optional<XmppMechanism> saslMechanismNamed(std::string_view name);
/// The name SASL uses, "PLAIN"; empty for the legacy login and Automatic.
std::string_view saslName(XmppMechanism mechanism);

/// What the client has beside a password.
struct XmppLoginMeans {
    bool clientCertificate = false;
    bool accessToken = false;
};

/// The most preferred mechanism that is both allowed and offered. GSSAPI, EXTERNAL without a client certificate and
/// the two token mechanisms without an access token cannot work here, so they are taken only when nothing else is left.
std::optional<XmppMechanism> chooseMechanism(const XmppMechanismSet& allowed, const XmppMechanismSet& offered,
                                             XmppLoginMeans means);

/// The digest of the legacy login (XEP-0078): the SHA-1 of the stream id and the password, in lower-case hex.
std::string legacyPasswordDigest(std::string_view streamId, std::string_view password);

} // namespace corvane
