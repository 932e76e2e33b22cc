// What a scripted XMPP server and our client write first on a stream.
#pragma once

#include <string_view>

namespace corvane::test {

// The stream element stays open on purpose: an XMPP session is one long XML document, and later
// stanzas are its children.
inline constexpr std::string_view xmppServerHeader =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
    "id='s1' from='example.org' version='1.0'>";
// If this is compared as exact text, the order of the attributes and the quotes count too.
inline constexpr std::string_view xmppClientHeader =
    "<?xml version='1.0'?><stream:stream to='example.org' xmlns='jabber:client' "
    "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";
inline constexpr std::string_view xmppOfferPlain = "<stream:features><mechanisms "
                                                   "xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><mechanism>PLAIN</"
                                                   "mechanism></mechanisms></stream:features>";
// Resource binding is what a server offers on the new stream after authentication.
inline constexpr std::string_view xmppOfferBind =
    "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>";
// With "required", the client must start TLS before it may authenticate.
inline constexpr std::string_view xmppOfferTls =
    "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls></stream:features>";

} // namespace corvane::test
