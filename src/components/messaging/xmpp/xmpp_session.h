// One XMPP session with a server (RFC 6120): the connection by SslStartMode, the stream and its features, STARTTLS,
// the SASL login, resource binding and the IM session, requests that wait for the reply with their own id, and the
// answers to a peer's iq.
//
// Received bytes are cut into elements while they arrive and handled afterwards, outside the receive pass, so that
// whoever handles one may send and wait. Every blocking method arms its own deadline; a failed login closes the
// connection, so that nothing goes out on it unprotected or unauthenticated.
#pragma once

#include "components/messaging/xmpp/xmpp_address.h"
#include "components/messaging/xmpp/xmpp_compression.h"
#include "components/messaging/xmpp/xmpp_features.h"
#include "components/messaging/xmpp/xmpp_stream_parser.h"
#include "transport/protocols/messaging_client.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// A complete element of the server's stream, with its own tree.
struct XmppElement {
    XmppStreamItem item;
    std::unique_ptr<XmlParser> parser;

    XmlNode root() const { return parser->document().root(); }
};

class XmppSession : public MessagingClient {
public:
    XmppSession();

    /// Connects and logs in as the user (a text without '@' is a name in the IMServer's domain).
    Status login(std::string_view user, std::string_view password);
    /// Connects and logs in as the stored user, then takes the steps that complete the login, while calls from
    /// events are still refused.
    Status login(std::string_view password, const std::function<Status()>& completion = {});
    /// Connects to the IMServer and opens the stream, taking up TLS as SslStartMode says, without logging in, as
    /// in-band registration does. A failure closes the connection.
    Status openStream(std::string_view imServer);
    /// Ends the stream and closes the connection, whatever the server does. The farewell goes first, while calls
    /// from events are refused; its failure is the outcome.
    Status logout(const std::function<Status()>& farewell = {});
    /// Forgets what has arrived and not been handled yet, and what arrives until the next login.
    void dropReceived();
    /// Sends an iq of the type with the payload to `to` (empty or the server's domain: our server) and waits for the
    /// result or error with its id from that entity. Gives the reply. A secret in the payload is shown as "***" in
    /// the trace and kept out of the transcript. A request may name our own address as its sender.
    Result<XmppElement> request(std::string_view type, std::string_view to, std::string_view payload,
                                std::optional<SecretSpan> secret = {}, std::string_view from = {});
    /// Sends a stanza or a piece of the stream once it is well-formed as far as it goes; otherwise fails with the
    /// XML error and sends nothing.
    Status sendStanza(std::string_view stanza);
    /// Answers an iq that a peer sent: a result with the payload (markup as it stands), or an error with the
    /// condition of RFC 6120 section 8.3.3 ("cancel", "service-unavailable").
    Status answerIq(XmlNode iq, std::string_view payload = {});
    Status refuseIq(XmlNode iq, std::string_view errorType, std::string_view condition);
    /// Tells the trace how the work goes.
    void reportProgress(std::string_view text) { onTrace(2, text); }

    /// The next id of the stream's counter, as 8 hexadecimal digits.
    std::string nextId();

    bool isLoggedIn() const { return isConnected() && loggedIn_; }
    /// A login, the opening of a stream for registration or a logout runs; a handler's call of another is refused.
    bool isBusy() const { return busy_; }
    Status busyFailure() const { return fail(CORVANE_ERR_BUSY, "Busy performing current action."); }
    const XmppAddress& user() const { return user_; }
    /// A text with '@' replaces node and domain, a bare name only the node. Refused while connected.
    Status setUser(std::string_view text);
    /// The same for a login: a bare name takes the setting Domain or, at the login, the server's domain.
    Status setLoginUser(std::string_view user);
    /// The resource to bind. Refused while connected.
    Status setResource(std::string_view text);
    const XmppFeatures& features() const { return features_; }

    XmppDomains domains;
    XmppMechanismSet authMethods;
    /// For a server that lists no mechanisms.
    XmppMechanismSet defaultAuthMethods{};
    std::string authorizationIdentity;
    /// For the token mechanisms.
    std::string accessToken;
    std::string clientId;
    /// Compresses the stream after the login when the server offers zlib.
    bool useCompression = false;

    /// Also handles what arrived behind the reply that ended the last wait.
    void doEvents() override;

protected:
    void onDataIn(std::string_view data, bool endOfLine) override;
    void onStreamPassDone() override;
    void onConnected(const Status& result) override;
    void onDisconnected(const Status& reason) override;

    /// Told of each element that no wait takes.
    virtual void onElement(const XmppElement& /*element*/) {}
    /// Told of an iq error that no wait takes, before it is reported as the Error event.
    virtual void onErrorStanza(const XmppElement& /*element*/) {}
    /// Direction 0: sent; 1: received; 2: progress. Credentials are masked already.
    virtual void onTrace(int /*direction*/, std::string_view /*text*/) {}

private:
    class SaslExchange;
    using Wanted = std::function<bool(const XmppElement&)>;
    struct Waiter {
        const Wanted* wanted;
        std::optional<XmppElement> arrived;
    };

    Status loginSteps(std::string_view password);
    /// The connection, the stream and the TLS step that every login and registration begins with.
    Status secureStream();
    Status openStream();
    Status startTls();
    Status authenticate(std::string_view password);
    Status authenticateLegacy(std::string_view password);
    Status startCompression();
    Status bindResource();
    /// Shows the secret as "***" in the trace, and keeps it out of the transcript.
    Status send(std::string_view stanza, std::optional<SecretSpan> secret = {});
    /// A SASL element holding the data as a secret; closed at once when there is none.
    Status sendSasl(std::string_view nameAndAttributes, std::string_view data);
    /// Handles what has arrived until an element is wanted; fails on a stream failure or the connection's end.
    Result<XmppElement> await(const Wanted& wanted);
    /// The next element that has arrived, after the stream's own parts are handled.
    Result<std::optional<XmppElement>> takeElement();
    void dispatchReceived();
    void endOnBrokenStream();
    /// Gives the element to a waiting request that wants it, or else handles it.
    void claimOrHandle(XmppElement element);
    void handleUnrequested(const XmppElement& element);
    Status replyToIq(XmlNode iq, std::string_view type, std::string_view payload);
    void resetStream();

    XmppStreamParser streamParser_{XmppStreamParser::Role::Reader};
    XmppStreamParser checkParser_{XmppStreamParser::Role::Checker};
    Status feedFailure_;
    XmppCompression compression_;
    XmppAddress user_;
    XmppFeatures features_;
    std::string streamId_;
    bool headerReceived_ = false;
    bool featuresReceived_ = false;
    bool streamOpened_ = false;
    /// The server has ended its stream.
    bool streamEnded_ = false;
    bool serverVersion1_ = false;
    bool loggedIn_ = false;
    bool upgrading_ = false;
    /// The host has ended the session; the rest of the server's stream is not read.
    bool dropping_ = false;
    bool busy_ = false;
    /// A request is sent, and its reply may arrive before its wait begins: what arrives is kept for the wait.
    bool awaitingReply_ = false;
    std::vector<Waiter*> waiters_;
    std::uint32_t iqCounter_ = 0;
};

} // namespace corvane
