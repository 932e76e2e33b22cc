#include "foundation/auth/ntlm_auth.h"

#include "foundation/digests/des.h"
#include "foundation/digests/digest.h"
#include "foundation/escapes/base64.h"
#include "foundation/text/ascii.h"
#include "foundation/text/byte_order.h"
#include "platform/random.h"

namespace corvane {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view signature = "NTLMSSP\0"sv;
/// No product version, and revision 15 of the protocol.
constexpr std::string_view version = "\0\0\0\0\0\0\0\x0F"sv;
constexpr std::size_t nonceLength = 8;
constexpr std::size_t responseLength = 24;

enum class MessageType : std::uint32_t { Negotiate = 1, Challenge = 2, Authenticate = 3 };

/// MS-NLMP section 2.2.2.5.
enum Flag : std::uint32_t {
    Unicode = 0x00000001,
    Oem = 0x00000002,
    RequestTarget = 0x00000004,
    Ntlm = 0x00000200,
    DomainSupplied = 0x00001000,
    AlwaysSign = 0x00008000,
    SessionSecurity = 0x00080000,
    TargetInfo = 0x00800000,
    Version = 0x02000000,
    Key128 = 0x20000000,
    Key56 = 0x80000000,
};

/// Where things stand in the messages (MS-NLMP section 2.2.1).
enum NegotiateOffset : std::size_t { NegotiateFlags = 12, NegotiateDomain = 16, NegotiateVersion = 32 };
enum ChallengeOffset : std::size_t { ChallengeType = 8, ChallengeFlags = 20, ChallengeNonce = 24 };
enum AuthenticateOffset : std::size_t {
    AuthenticateLmResponse = 12,
    AuthenticateNtResponse = 20,
    AuthenticateDomain = 28,
    AuthenticateUser = 36,
    AuthenticateFlags = 60,
    AuthenticateVersion = 64,
};

/// A message up to its payload, with every field still empty.
std::string beginMessage(MessageType type, std::size_t flagsOffset, std::uint32_t flags, std::size_t versionOffset) {
    std::string message(signature);
    appendLittleEndian(message, static_cast<std::uint32_t>(type));
    message.resize(flagsOffset);
    appendLittleEndian(message, flags);
    message.resize(versionOffset);
    message += version;
    return message;
}

/// Appends data to the payload, and points the field at `offset` to it.
void addField(std::string& message, std::size_t offset, std::string_view data) {
    if (data.empty())
        return;
    std::string field;
    appendLittleEndian(field, static_cast<std::uint16_t>(data.size()));
    appendLittleEndian(field, static_cast<std::uint16_t>(data.size()));
    appendLittleEndian(field, static_cast<std::uint32_t>(message.size()));
    message.replace(offset, field.size(), field);
    message += data;
}

/// A number that the end of the message cuts reads as 0.
std::uint32_t numberAt(std::string_view message, std::size_t offset) {
    return message.size() < offset + sizeof(std::uint32_t) ? 0
                                                           : readLittleEndian<std::uint32_t>(message.substr(offset));
}

Status badChallenge(std::string_view fault) {
    return fail(CORVANE_ERR_AUTHENTICATION,
                concat({"Could not process server's NTLM authentication token: ", fault, "."}));
}

/// The flags of the answer to a challenge, which is checked on the way.
Result<std::uint32_t> agreeOnFlags(std::uint32_t flags, std::string_view challenge) {
    if (!challenge.starts_with(signature))
        return badChallenge("invalid signature");
    if (MessageType{numberAt(challenge, ChallengeType)} != MessageType::Challenge)
        return badChallenge("invalid message type");
    const std::uint32_t serverFlags = numberAt(challenge, ChallengeFlags);
    if (!(serverFlags & (Unicode | Oem)))
        return badChallenge("no charset negotiated");
    if (!(serverFlags & (SessionSecurity | Ntlm)))
        return badChallenge("no NTLM version negotiated");

    if (serverFlags & Unicode)
        flags &= ~Oem;
    if (serverFlags & RequestTarget)
        flags |= TargetInfo;
    if (!(serverFlags & SessionSecurity))
        flags &= ~SessionSecurity;
    return flags;
}

/// UTF-16LE of a text whose every byte is taken as one character.
std::string widen(std::string_view text) {
    std::string wide;
    for (const char c : text)
        appendLittleEndian<std::uint16_t>(wide, static_cast<unsigned char>(c));
    return wide;
}

/// Spreads seven bytes over eight, leaving out the parity bits.
std::uint64_t desKeyFrom7(std::string_view bytes) {
    auto bits = readBigEndian<std::uint64_t>(bytes);
    std::uint64_t key = 0;
    for (int count = 0; count < 8; ++count, bits <<= 7)
        key = key << 8 | (bits >> 56 & 0xFE);
    return key;
}

/// The first 8 bytes of the challenge, encrypted under each third of the hash (DESL in MS-NLMP section 6).
std::string desResponse(std::string_view hash, std::string_view challenge) {
    constexpr std::size_t keyLength = 7;
    std::string response;
    for (std::size_t at = 0; at < hash.size(); at += keyLength) {
        const Des des(desKeyFrom7(hash.substr(at, keyLength)));
        appendBigEndian(response, des.encrypt(readBigEndian<std::uint64_t>(challenge)));
    }
    return response;
}

/// No byte of it is zero, so it stands out from its padding.
std::string randomNonce() {
    std::string nonce;
    while (nonce.size() < nonceLength) {
        nonce = randomBytes(nonceLength);
        std::erase(nonce, '\0');
    }
    return nonce;
}

} // namespace

void NtlmAuth::start(std::string_view user, std::string_view password) {
    domain_ = contains(user, "\\") ? takeUntil(user, '\\') : std::string_view();
    user_ = user;
    password_ = password;
    offeredFlags_ = 0;
}

Result<std::string> NtlmAuth::buildToken(std::string_view challengeBase64) {
    const std::string challenge = decodeBase64(challengeBase64);
    if (challenge.empty())
        return encodeBase64(buildNegotiate());
    const Result<std::string> message = buildAuthenticate(challenge, randomNonce());
    CORVANE_TRY(message);
    return encodeBase64(*message);
}

std::string NtlmAuth::buildNegotiate() {
    offeredFlags_ = Unicode | Oem | RequestTarget | Ntlm | AlwaysSign | SessionSecurity | Version | Key128 | Key56;
    const std::uint32_t flags = domain_.empty() ? offeredFlags_ : offeredFlags_ | DomainSupplied;
    std::string message = beginMessage(MessageType::Negotiate, NegotiateFlags, flags, NegotiateVersion);
    addField(message, NegotiateDomain, domain_);
    return message;
}

Result<std::string> NtlmAuth::buildAuthenticate(std::string_view challenge, std::string_view clientNonce) const {
    const Result<std::uint32_t> flags = agreeOnFlags(offeredFlags_, challenge);
    CORVANE_TRY(flags);

    const std::string_view serverNonce = challenge.substr(ChallengeNonce, nonceLength);
    const bool session = *flags & SessionSecurity;
    const std::string ntResponse = desResponse(
        Md4::of(widen(password_)), session ? Md5::of(concat({serverNonce, clientNonce})) : std::string(serverNonce));
    // A true LM response is never sent: a server that chose its nonce could recover the password from one.
    std::string lmResponse = session ? std::string(clientNonce) : ntResponse;
    lmResponse.resize(responseLength);

    std::string message = beginMessage(MessageType::Authenticate, AuthenticateFlags, *flags, AuthenticateVersion);
    addField(message, AuthenticateDomain, widen(domain_));
    addField(message, AuthenticateUser, widen(user_));
    addField(message, AuthenticateLmResponse, lmResponse);
    addField(message, AuthenticateNtResponse, ntResponse);
    return message;
}

} // namespace corvane
