// XMPPS as alice of a prosody started by the test, not yet connected.
#pragma once

#include "support/hosts/xmpp.h"
#include "support/peers/prosody.h"
#include "support/pki.h"

#include <string>

namespace corvane::test {

class ProsodyUser : public XmppHost {
public:
    /// Over STARTTLS on prosody's plain port, or over TLS from the first byte on its TLS port.
    ProsodyUser(const Prosody& prosody, const Pki& pki, int startMode = CORVANE_SSL_EXPLICIT)
        : XmppHost(startMode == CORVANE_SSL_EXPLICIT ? prosody.port() : prosody.tlsPort(), startMode) {
        set(CORVANE_XMPP_PROP_SERVER_DOMAIN, "");
        set(CORVANE_XMPP_PROP_RESOURCE, "desk");
        set(CORVANE_XMPP_PROP_TIMEOUT, 60);
        config("OpenSSLCAFile=" + pki.rootFile());
    }

    std::string address() const { return "alice@localhost/" + text(CORVANE_XMPP_PROP_RESOURCE); }
};

} // namespace corvane::test
