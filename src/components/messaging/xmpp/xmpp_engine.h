// The engine of XMPPS: the session with its login and logout, and what the host reads and sets around it. The
// stanzas that no request takes are handled here and raised as the component's events.
#pragma once

#include "components/messaging/xmpp/xmpp_file_transfer.h"
#include "components/messaging/xmpp/xmpp_presence.h"
#include "components/messaging/xmpp/xmpp_registration.h"
#include "components/messaging/xmpp/xmpp_roster.h"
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

    // Registration.
    XmppRegistration& registration() { return registration_; }
    Status queryRegister(std::string_view server) { return registration_.query(server); }
    /// Registers USER with Password, unless the fields name another.
    Status registerAccount(std::string_view server);
    Status changePassword(std::string_view newPassword);
    /// Logs in as USER with Password first when not connected.
    Status unregister() { return registration_.unregister(password); }

    // File transfer.
    /// Offers LocalFile to the recipient; the transfer goes on while stanzas are handled.
    Status sendFile(std::string_view recipient) { return files_.sendFile(recipient); }
    /// Drops every transfer without events, then interrupts what waits.
    void interrupt();
    const std::string& localFile() const { return files_.localFile; }
    void setLocalFile(std::string path) { files_.localFile = std::move(path); }
    const std::string& localDirectory() const { return files_.localDirectory; }
    void setLocalDirectory(std::string path) { files_.localDirectory = std::move(path); }
    bool overwrite() const { return files_.overwrite; }
    void setOverwrite(bool on) { files_.overwrite = on; }
    int blockSize() const { return files_.blockSize; }
    void setBlockSize(int size) { files_.blockSize = size; }

    // Roster and presence.
    XmppRoster& roster() { return roster_; }
    XmppPresence& presence() { return presence_; }
    /// Whether the login asks for the roster.
    bool retrieveRoster = true;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;
    void onTrace(int direction, std::string_view text) override;
    void onElement(const XmppElement& element) override;
    void onErrorStanza(const XmppElement& element) override;
    void onDisconnected(const Status& reason) override;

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

    // Registration.
    XmppRegistration registration_{*this};

    // File transfer.
    XmppFileTransfers files_{*this};

    // Roster and presence.
    /// What follows the login: the roster when asked for, and the first presence.
    Status announce();
    /// The name of the contact that the request's index gives; read-only.
    ConfigReply buddyRealName(const ConfigRequest& request);
    XmppRoster roster_{*this};
    XmppPresence presence_{*this};
};

inline XmppRegistration& reach(XmppEngine& engine, Collaborator<XmppRegistration>) {
    return engine.registration();
}

inline XmppRoster& reach(XmppEngine& engine, Collaborator<XmppRoster>) {
    return engine.roster();
}

inline XmppPresence& reach(XmppEngine& engine, Collaborator<XmppPresence>) {
    return engine.presence();
}

} // namespace corvane
