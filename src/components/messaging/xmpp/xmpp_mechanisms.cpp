/*
 * Turns the host's list of login methods into a set and back, maps SASL names to mechanisms, and
 * picks the one to use. One table of names serves all the conversions, and its index is at once
 * the enum value, the position in a set and the rank. chooseMechanism intersects the allowed and
 * the offered set and takes the highest rank that can work with the means at hand. The digest for
 * the legacy login is computed here too.
 */
#include "components/messaging/xmpp/xmpp_mechanisms.h"

#include "foundation/digests/digest.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

// The two spellings of one mechanism; an empty SASL name marks one that SASL does not negotiate.
struct MechanismNames {
    /// As the host writes it in a list.
    std::string_view listed;
    /// As SASL names it.
    std::string_view sasl;
};

// The order must match XmppMechanism, because the index is cast to the enum and back. A mechanism
// inserted in one place only would shift the meaning of those after it.
constexpr std::array<MechanismNames, xmppMechanismCount> names = {{
    {"Automatic", ""},
    {"AuthIQ/Plaintext", ""},
    {"AuthIQ/Digest", ""},
    {"SASL/PLAIN", "PLAIN"},
    {"SASL/DIGEST-MD5", "DIGEST-MD5"},
    {"SASL/NTLM", "NTLM"},
    {"SASL/GSSAPI", "GSSAPI"},
    {"SASL/X-FACEBOOK-PLATFORM", "X-FACEBOOK-PLATFORM"},
    {"X-MESSENGER-OAUTH2", "X-MESSENGER-OAUTH2"},
    {"SASL/EXTERNAL", "EXTERNAL"},
}};

// Tells which mechanisms are bound to fail with these means. They are not excluded, only ranked
// behind the others by chooseMechanism.
bool cannotWork(XmppMechanism mechanism, XmppLoginMeans means) {
    switch (mechanism) {
    case XmppMechanism::Gssapi:
        return true;
    case XmppMechanism::External:
        return !means.clientCertificate;
    case XmppMechanism::FacebookPlatform:
    case XmppMechanism::MessengerOAuth2:
        return !means.accessToken;
    default:
        return false;
    }
}

} // namespace

Status parseAuthMethods(std::string_view text, XmppMechanismSet& set) {
    if (text.empty())
        return fail(CORVANE_ERR_XMPP_INVALID_ARGUMENT,
                    "Invalid argument: authentication method list contained no recognizable methods.");
    if (text == "*") {
        set.fill(true);
        return {};
    }
    set.fill(false);
    while (!text.empty()) {
        const std::size_t end = text.find_first_of(" ,");
        const std::string_view piece = text.substr(0, end);
        // Drops the piece and one separator. In "SASL/PLAIN, AuthIQ/Digest" the comma is at 10, so
        // 11 characters go; the blank then gives an empty piece, which is skipped.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (piece.empty())
            continue;
        std::size_t i = 0;
        while (i < names.size() && !equalsNoCase(piece, names[i].listed))
            ++i;
        if (i == names.size())
            return fail(CORVANE_ERR_XMPP_INVALID_ARGUMENT,
                        concat({"Invalid argument: authentication method list contained an unrecognizable method: '",
                                piece, "'."}));
        // Index 0 is "Automatic", which allows everything just as "*" does. The loop still goes
        // on, so an unknown name after it fails.
        if (i == 0)
            set.fill(true);
        set[i] = true;
    }
    return {};
}

std::string formatAuthMethods(const XmppMechanismSet& set) {
    // Entry 0 alone decides for "*". A set with the other nine entries true but not this one is
    // written out name by name.
    if (set[0])
        return "*";
    std::string out;
    for (std::size_t i = 1; i < names.size(); ++i)
        if (set[i])
            append(out, {out.empty() ? "" : ",", names[i].listed});
    return out;
}

std::optional<XmppMechanism> saslMechanismNamed(std::string_view name) {
    // Entries without a SASL name are skipped; otherwise an empty name from the server would match
    // Automatic.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].sasl.empty() && equalsNoCase(name, names[i].sasl))
            return static_cast<XmppMechanism>(i);
    return std::nullopt;
}

std::string_view saslName(XmppMechanism mechanism) {
    return names[static_cast<std::size_t>(mechanism)].sasl;
}

std::optional<XmppMechanism> chooseMechanism(const XmppMechanismSet& allowed, const XmppMechanismSet& offered,
                                             XmppLoginMeans means) {
    std::optional<XmppMechanism> fallback;
    // Runs from the highest rank down and stops at 1, so Automatic is never the answer. With
    // GSSAPI (6) and PLAIN (3) both allowed and offered, 6 is kept as the fallback and 3 is
    // returned; with GSSAPI alone, 6 is returned after the loop.
    for (int i = xmppMechanismCount - 1; i >= 1; --i) {
        if (!allowed[i] || !offered[i])
            continue;
        const auto mechanism = static_cast<XmppMechanism>(i);
        if (!cannotWork(mechanism, means))
            return mechanism;
        if (!fallback)
            fallback = mechanism;
    }
    return fallback;
}

std::string legacyPasswordDigest(std::string_view streamId, std::string_view password) {
    Sha1 digest;
    // The stream id goes in first and nothing separates the two. The server hashes the same
    // sequence, so another order would give a digest it rejects.
    digest.update(streamId);
    digest.update(password);
    return encodeHex(digest.finish(), LetterCase::Lower);
}

} // namespace corvane
