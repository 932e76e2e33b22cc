// The engine of XMPPS: the session with its login and logout, and what the host reads and sets around it. The
// stanzas that no request takes are handled here and raised as the component's events.
#pragma once

#include "components/messaging/xmpp/xmpp_session.h"

#include <string>
#include <string_view>

namespace corvane {

class XmppEngine final : public XmppSession {
public:
    XmppEngine();

    // The session.
    /// Logs in as the user and raises Connected with "Login Complete.".
    Status connect(std::string_view user, std::string_view password);
    /// Logs in as the stored user with Password, or closes the connection without logging out.
    Status setConnected(bool on);
    Status disconnect();
    /// Sends a stanza as it stands, once it is well-formed.
    Status sendCommand(std::string_view stanza);
    Status setSslStartMode(SslStartMode mode);
    /// The RemotePort property: a change that succeeds leaves no earlier failure's text behind.
    Status changeRemotePort(int port);
    void setImServer(std::string_view host);

    std::string user() const { return unescapeJidNode(XmppSession::user().node); }
    const std::string& resource() const { return XmppSession::user().resource; }
    const std::string& serverDomain() const { return domains.server(); }
    void setServerDomain(std::string domain) { domains.serverDomain = std::move(domain); }
    std::string userDomain() const;
    void setUserDomain(std::string domain) { domains.userDomain = std::move(domain); }
    const std::string& authDomain() const { return domains.authDomain; }
    void setAuthDomain(std::string domain) { domains.authDomain = std::move(domain); }
    const std::string& imServer() const { return domains.imServer; }
    std::string authMethodsText() const { return formatAuthMethods(authMethods); }
    Status setAuthMethods(std::string_view text) { return parseAuthMethods(text, authMethods); }

    std::string password;

    // Messages.
    /// Sends the message properties to the recipient and empties them, first logging in when not connected. Gives
    /// the message's id.
    Result<std::string> sendMessage(std::string_view recipient);
    /// With ParseHTML, MessageText becomes the HTML's plain rendering.
    Status setMessageHtml(std::string_view html);
    std::string messageHtml;
    std::string messageOtherData;
    std::string messageSubject;
    std::string messageText;
    std::string messageThread;
    int messageType = 0;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;
    void onTrace(int direction, std::string_view text) override;
    void onElement(const XmppElement& element) override;

private:
    Status logInAsStored();
    /// Raises IQ, and answers what the host leaves to the component.
    Status handleIq(const XmppElement& element);
    Status answerDiscoInfo(XmlNode iq);
    Status handleMessage(const XmppElement& element);
    /// Raises Error for an error message; whether it is also reported as a message.
    bool reportErrorMessage(XmlNode message);
    Status sendReceipt(XmlNode message);
    std::string fireAsMessageText() const;
    void setFireAsMessage(std::string_view codes);

    std::string defaultAuthMethodsText() const { return formatAuthMethods(defaultAuthMethods); }
    Status setDefaultAuthMethods(std::string_view text) { return parseAuthMethods(text, defaultAuthMethods); }

    // Messages.
    /// The error codes of FireAsMessage, each between commas.
    std::string fireAsMessage_;
    bool parseHtml_ = false;
    bool deliveryReceipts_ = false;
    /// While MessageIn runs.
    std::string messageXml_;
    std::string messageDeliveryReceiptId_;
};

} // namespace corvane
