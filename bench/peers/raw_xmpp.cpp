/*
 * Logs in to an XMPP server step by step in the constructor, each request followed by readPast for
 * the text that shows its answer has come. Bytes that arrive beyond that text wait in unread_,
 * where the next readPast or receive finds them first. After the login the caller uses send and
 * receive directly.
 */
#include "peers/raw_xmpp.h"

#include "peers/sockets.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509v3.h>

#include <array>
#include <stdexcept>

namespace corvane::bench {
namespace {

constexpr std::size_t blockSize = 16384;

// Takes the oldest error in OpenSSL's queue for this thread as the reason.
[[noreturn]] void failTls(const char* step) {
    std::array<char, 256> reason{};
    ERR_error_string_n(ERR_get_error(), reason.data(), reason.size());
    throw std::runtime_error(std::string("the raw XMPP client failed at ") + step + ": " + reason.data());
}

std::string base64(std::string_view bytes) {
    // Each 3 bytes, or part of them, become 4 characters, and EVP_EncodeBlock adds a NUL. For 5
    // bytes that is 4 * 2 + 1 = 9, and the resize below cuts off the NUL to leave 8.
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

} // namespace

RawXmppClient::RawXmppClient(int port, const std::string& trustFile, const test::XmppAccount& account,
                             std::string_view resource)
    : socket_(connectTo(port)), context_(SSL_CTX_new(TLS_client_method()), SSL_CTX_free), tls_(nullptr, SSL_free) {
    // A server that stops answering fails the read rather than holding it for ever.
    constexpr timeval patience{30, 0};
    require(setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience) == 0, "setsockopt");
    if (!context_ || SSL_CTX_load_verify_locations(context_.get(), trustFile.c_str(), nullptr) != 1)
        failTls("the roots");
    // A client context does not check the server's certificate unless told to; with this the
    // handshake fails when the chain does not lead to the roots.
    SSL_CTX_set_verify(context_.get(), SSL_VERIFY_PEER, nullptr);
    tls_.reset(SSL_new(context_.get()));
    if (!tls_ || X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls_.get()), "127.0.0.1") != 1 ||
        SSL_set_fd(tls_.get(), socket_.get()) != 1 || SSL_connect(tls_.get()) != 1)
        failTls("the handshake");

    openStream();
    // PLAIN takes an identity to act as, the name and the password, with a NUL between them; the
    // first is left empty. The leading NUL is made by count because a "\0" literal would convert
    // to an empty string.
    const std::string credentials = std::string(1, '\0') + account.name + '\0' + account.password;
    send("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>" + base64(credentials) + "</auth>");
    // Looked for in two steps, since attributes may stand between the name and the end of the tag.
    readPast("<success");
    readPast(">");
    // XMPP starts a new stream once SASL has succeeded, and the features of that one offer the
    // binding.
    openStream();
    send("<iq type='set' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><resource>" +
         std::string(resource) + "</resource></bind></iq>");
    readPast("</iq>");
    send("<iq type='set' id='00000002'><session xmlns='urn:ietf:params:xml:ns:xmpp-session'/></iq>");
    // An empty result, with its attributes in any order.
    readPast("'00000002'");
    readPast(">");
    send("<iq type='get' id='00000003'><query xmlns='jabber:iq:roster'/></iq>");
    readPast("</iq>");
    send("<presence/>");
    send("<presence><show>chat</show><status>Available for Chat.</status></presence>");
}

RawXmppClient::~RawXmppClient() {
    constexpr std::string_view streamEnd = "</stream:stream>";
    // Written directly rather than through send, which throws on failure, as a destructor must
    // not.
    SSL_write(tls_.get(), streamEnd.data(), static_cast<int>(streamEnd.size()));
    SSL_shutdown(tls_.get());
}

void RawXmppClient::openStream() {
    send("<?xml version='1.0'?><stream:stream to='" + std::string(test::Prosody::domain) +
         "' xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>");
    // The end of the features also shows that the server's own stream header has been passed.
    readPast("</stream:features>");
}

void RawXmppClient::send(std::string_view bytes) {
    if (SSL_write(tls_.get(), bytes.data(), static_cast<int>(bytes.size())) <= 0)
        failTls("a write");
}

void RawXmppClient::receive(std::string& received) {
    // What readPast left over comes before anything new from the socket, which keeps the bytes in
    // order, and it returns without waiting.
    if (!unread_.empty()) {
        received += unread_;
        unread_.clear();
        return;
    }
    std::array<char, blockSize> block;
    const int count = SSL_read(tls_.get(), block.data(), static_cast<int>(block.size()));
    // 0 or less covers a closed connection, an error and the receive timeout set in the
    // constructor.
    if (count <= 0)
        failTls("a read");
    received.append(block.data(), static_cast<std::size_t>(count));
}

void RawXmppClient::readPast(std::string_view text) {
    std::string received = std::move(unread_);
    // A moved-from string may still hold text, and receive would then append the same bytes a
    // second time.
    unread_.clear();
    std::size_t found = 0;
    // Searching everything gathered so far finds a text that was split between two reads.
    while ((found = received.find(text)) == std::string::npos)
        receive(received);
    // If "ab>cd" has arrived and the text is ">", "cd" is kept for the next reader.
    unread_ = received.substr(found + text.size());
}

} // namespace corvane::bench
