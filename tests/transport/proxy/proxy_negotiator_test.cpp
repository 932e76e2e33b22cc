#include "support/process.h"
#include "support/status.h"
#include "transport/proxy/proxy_dialogue.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using namespace std::string_literals;
using enum FirewallType;

/// With the server nonce of MS-NLMP section 4.2.1, and session security.
const std::string ntlmChallenge = "TlRMTVNTUAACAAAAAAAAAAAAAAAzggqCASNFZ4mrze8AAAAAAAAAAAAAAAAAAAAA";
const std::string challengeHead = "HTTP/1.1 407 Who\r\nProxy-Authenticate: NTLM " + ntlmChallenge + "\r\n";
const std::string established = "HTTP/1.1 200 Connection established\r\nVia: proxy\r\n\r\n";
const std::string socks5Granted = "\5\0\0\1\0\0\0\0\0\0"s;
const std::string socks5Connect = "\5\1\0\1\x0A\0\0\1\0\x15"s;

std::string ntlmRequest(const std::string& scheme) {
    return "CONNECT server:21 HTTP/1.0\r\nProxy-Authorization: " + scheme +
           " ****\r\nProxy-Connection: Keep-Alive\r\n\r\n";
}

TEST(ProxyNegotiator, OpensAtTheLastByteOfTheAnswerAndHandsOnWhatFollows) {
    const struct {
        FirewallSettings settings;
        std::string host;
        std::string answers;
        std::string transcript;
    } cases[] = {
        {firewall(Socks4, "bob"), "server", "\0\x5A\0\0\0\0\0\0"s, "\4\1\0\x15\x0A\0\0\1bob\0"s},
        {firewall(Socks5, "bob"), "server", "\5\0"s + socks5Granted, "\5\1\0"s + socks5Connect},
        {firewall(Socks5, "bob", "pw"), "server", "\5\2\1\0"s + socks5Granted, "\5\2\0\2****"s + socks5Connect},
        {firewall(Socks5), "*nowhere", "\5\0\5\0\0\3\2px\0\0"s, "\5\1\0\5\1\0\3\7nowhere\0\x15"s},
        {firewall(Socks5), "server", "\5\0\5\0\0\4"s + std::string(18, '\0'), "\5\1\0"s + socks5Connect},
        {firewall(Tunnel), "nowhere", established, "CONNECT nowhere:21 HTTP/1.0\r\n\r\n"},
        {firewall(Tunnel, "", "pw"), "::1", "HTTP/1.0  200\n\n",
         "CONNECT [::1]:21 HTTP/1.0\r\nProxy-Authorization: Basic ****\r\n\r\n"},
        {firewall(NtlmTunnel), "server", established, ntlmRequest("NTLM")},
        {firewall(NtlmTunnel), "server", challengeHead + "Proxy-Authenticate: Basic realm=x\r\n\r\n" + established,
         ntlmRequest("NTLM") + ntlmRequest("NTLM")},
        {firewall(NtlmTunnel), "server", challengeHead + "content-length: 9\r\n\r\n<p>\nNo</p" + established,
         ntlmRequest("NTLM") + ntlmRequest("NTLM")},
        {firewall(NegotiateTunnel), "server",
         "HTTP/1.1 401 Who\r\nProxy-Authenticate: negotiate " + ntlmChallenge +
             "\r\nTransfer-Encoding: Chunked\r\n\r\nA;x=y\r\n12\r\n\r\n7890\r\n1\r\n0\r\n0\r\nTrailer: t\r\n\r\n" +
             established,
         ntlmRequest("Negotiate") + ntlmRequest("Negotiate")},
    };
    for (const auto& [settings, host, answers, transcript] : cases) {
        for (const std::size_t pieceSize : {1, 7, 1000}) {
            SCOPED_TRACE(testing::PrintToString(answers) + " in pieces of " + std::to_string(pieceSize));
            ProxyDialogue dialogue(settings, host);
            dialogue.receive(answers + "220 Hello\r\n", pieceSize);
            EXPECT_OK(dialogue.status);
            EXPECT_EQ(dialogue.transcript, transcript);
            EXPECT_EQ(dialogue.delivered, "220 Hello\r\n");
        }
    }
}

TEST(ProxyNegotiator, SendsThePassword) {
    EXPECT_THAT(ProxyDialogue(firewall(Tunnel, "Aladdin", "open sesame")).sent,
                testing::HasSubstr(" Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"));

    ProxyDialogue socks(firewall(Socks5, std::string(300, 'u'), "pw"));
    socks.receive("\5\2");
    EXPECT_EQ(socks.sent, "\5\2\0\2\1\xFF"s + std::string(255, 'u') + "\2pw");
}

TEST(ProxyNegotiator, AnswersAnNtlmChallengeOnceItsBodyHasCome) {
    ProxyDialogue dialogue(firewall(NtlmTunnel, "CORP\\bob", "secret"));
    dialogue.receive(challengeHead + "Content-Length: 2\r\n\r\nN");
    EXPECT_EQ(dialogue.transcript, ntlmRequest("NTLM"));
    dialogue.receive("o");
    EXPECT_EQ(python(R"(
import base64, hashlib, re, sys
from impacket import ntlm
first, second = map(base64.b64decode, re.findall(r'NTLM (\S+)', sys.stdin.read()))
negotiate, answer = ntlm.NTLMAuthNegotiate(), ntlm.NTLMAuthChallengeResponse()
negotiate.fromString(first)
answer.fromString(second)
session = hashlib.md5(bytes.fromhex('0123456789abcdef') + answer['lanman'][:8]).digest()[:8]
proven = answer['ntlm'] == ntlm.get_ntlmv1_response(ntlm.compute_nthash('secret'), session)
print(negotiate['domain_name'].decode(), answer['user_name'].decode('utf-16le'), proven, end='')
)",
                     dialogue.sent),
              "CORP bob True");
}

TEST(ProxyNegotiator, SaysWhyTheProxyRefused) {
    const struct {
        FirewallType type;
        std::string answers;
        std::string text;
    } cases[] = {
        {Socks4, "\0\x5B......"s, "firewall request rejected or failed"},
        {Socks4, "\0\x5C......"s, "firewall request rejected because identd is not available"},
        {Socks4, "\0\x5D......"s, "firewall request rejected because identd reports different user"},
        {Socks4, "\0\xFE......"s, "unknown firewall error: -2"},
        {Socks5, "\5\xFF", "no acceptable firewall authentication methods"},
        {Socks5, "\5\1", "unknown firewall authentication method"},
        {Socks5, "\5\2\1\xFF", "firewall authentication failed: -1"},
        {Socks5, "\5\0\5\1"s, "general SOCKS server failure"},
        {Socks5, "\5\0\5\5"s, "connection refused"},
        {Socks5, "\5\0\5\x08"s, "address type not supported"},
        {Socks5, "\5\0\5\x09"s, "unknown firewall error: 9"},
        {Tunnel, "HTTP/1.0 407 Who\r\n", "Firewall error. HTTP/1.0 407 Who."},
        {Tunnel, "HTTP/1.0 403 No.\r\n", "Firewall error. HTTP/1.0 403 No."},
        {Tunnel, std::string(100'000, 'x'), "Firewall error: a line of the proxy's answer is too long."},
        {NtlmTunnel, "HTTP/1.1 502 Bad Gateway\r\n", "Firewall error: 502 Bad Gateway"},
        {NtlmTunnel, challengeHead + "\r\nHTTP/1.1 407 Wrong\r\n", "Firewall error: 407 Wrong"},
        {NegotiateTunnel, challengeHead + "\r\n", "Firewall error: 407 Who"},
        {NtlmTunnel, "HTTP/1.1 407 Who\r\nProxy-Authenticate: NTLM AAAA\r\n\r\n",
         "Could not process server's NTLM authentication token: invalid signature."},
    };
    for (const auto& [type, answers, text] : cases) {
        ProxyDialogue dialogue(firewall(type, "bob", "pw"));
        dialogue.receive(answers, 1);
        EXPECT_EQ(outcomeOf(dialogue.status), (Outcome{118, text}));
    }
}

TEST(ProxyNegotiator, KeepsTheWordsOfAnHttpRefusal) {
    const std::string answer = "HTTP/1.1 403 No\r\nVia: proxy\r\n";
    for (const auto& [type, words] : {std::pair{Tunnel, answer}, {NtlmTunnel, "HTTP/1.1 403 No"}}) {
        ProxyDialogue dialogue(firewall(type));
        dialogue.receive(answer);
        EXPECT_EQ(dialogue.refusal(), words);
    }
}

TEST(ProxyNegotiator, AsksForNoHostThatIsUnsafeOrUnknown) {
    for (const std::string& host : {""s, "a\r\nX:y"s, "a b"s, "*" + std::string(256, 'a')}) {
        for (const FirewallType type : {Tunnel, Socks5})
            EXPECT_EQ(ProxyDialogue(firewall(type), host).status.code(), 118) << host;
    }
    for (const FirewallType type : {Socks4, Socks5}) {
        ProxyDialogue dialogue(firewall(type), "nowhere");
        dialogue.receive("\5\0"s);
        EXPECT_EQ(outcomeOf(dialogue.status), (Outcome{118, "No such host."}));
    }
}

TEST(ProxyNegotiator, NeverOpensForAnUnknownType) {
    ProxyDialogue dialogue(firewall(FirewallType{7}));
    dialogue.receive(established);
    EXPECT_OK(dialogue.status);
    EXPECT_EQ(dialogue.sent, "");
    EXPECT_FALSE(dialogue.open);
}

} // namespace
} // namespace corvane::test
