// The least that an XMPP client can do: a blocking TLS socket from OpenSSL, a login with PLAIN that writes the same
// stanzas as XMPPS, and stanzas written as they stand. It parses no XML: it looks for the texts it waits for in the
// bytes that arrive. Only for a server that behaves, such as prosody with accounts of its own.
#pragma once

#include "platform/descriptor.h"
#include "support/peers/prosody.h"

#include <openssl/ssl.h>

#include <memory>
#include <string>
#include <string_view>

namespace corvane::bench {

class RawXmppClient {
public:
    /// Logs in over TLS from the first byte to the port on 127.0.0.1, trusting only the roots of `trustFile`, binds
    /// the resource, asks for the roster and sends the first presence. Throws when a step fails.
    RawXmppClient(int port, const std::string& trustFile, const test::XmppAccount& account, std::string_view resource);
    RawXmppClient(const RawXmppClient&) = delete;
    RawXmppClient& operator=(const RawXmppClient&) = delete;
    ~RawXmppClient();

    /// In one write, as XMPPS writes a stanza.
    void send(std::string_view bytes);
    /// Appends what arrives next to `received`, waiting for it. Throws when the connection ends or stays silent for
    /// half a minute.
    void receive(std::string& received);

private:
    /// Reads until the text has arrived, and drops everything up to its end.
    void readPast(std::string_view text);
    void openStream();

    Descriptor socket_;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context_;
    std::unique_ptr<SSL, decltype(&SSL_free)> tls_;
    std::string unread_;
};

} // namespace corvane::bench
