#include "components/messaging/xmpp/xmpp_engine.h"

#include "components/messaging/xmpp/xmpp_stanza_writer.h"
#include "formats/mime/html_converter.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <array>

namespace corvane {

namespace {

constexpr int plainPort = 5222;
constexpr int tlsPort = 5223;
constexpr std::string_view portLockedText =
    "You cannot change the RemotePort at this time. A connection is in progress.";

/// The hosts of one IM service whose streams are opened to the service's domain rather than to the host.
constexpr std::string_view serviceHosts[] = {"talk1.im.example", "talk2.im.example"};
constexpr std::string_view serviceDomain = "im.example";

constexpr std::string_view discoInfoNamespace = "http://jabber.org/protocol/disco#info";
constexpr std::string_view pingNamespace = "urn:xmpp:ping";
constexpr std::string_view receiptsNamespace = "urn:xmpp:receipts";

/// By MessageType.
constexpr std::array<std::string_view, 5> messageTypes = {"normal", "chat", "groupchat", "headline", "error"};
constexpr int errorMessage = 4;
/// The code of an error message that carries none.
constexpr int uncodedError = 700;

int messageTypeNumber(std::string_view text) {
    for (std::size_t number = 0; number < messageTypes.size(); ++number)
        if (equalsNoCase(text, messageTypes[number]))
            return static_cast<int>(number);
    return 0;
}

/// XHTML knows no named entities beside XML's own.
std::string withNumericSpaces(std::string_view html) {
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t found = findNoCase(html.substr(at), "&nbsp;");
        if (found == std::string_view::npos) {
            out.append(html.substr(at));
            return out;
        }
        append(out, {html.substr(at, found), "&#160;"});
        at += found + 6;
    }
}

bool isServiceHost(std::string_view host) {
    for (const std::string_view known : serviceHosts)
        if (equalsNoCase(host, known))
            return true;
    return false;
}

} // namespace

XmppEngine::XmppEngine() {
    XmppSession::setResource("Corvane! XMPP Agent").ignore();
}

Status XmppEngine::connect(std::string_view user, std::string_view password) {
    if (isBusy())
        return busyFailure();
    CORVANE_TRY(setLoginUser(user));
    this->password = password;
    return logInAsStored();
}

Status XmppEngine::setConnected(bool on) {
    if (!on) {
        dropReceived();
        closeNow();
        return {};
    }
    return logInAsStored();
}

Status XmppEngine::logInAsStored() {
    CORVANE_TRY(login(password, [this] { return announce(); }));
    fire(Event::Connected, CORVANE_OK, std::string_view("Login Complete."));
    return {};
}

Status XmppEngine::disconnect() {
    if (isBusy())
        return busyFailure();
    files_.clear();
    // The last presence goes out while the stream is open; the connection is closed whatever becomes of it.
    return logout([this] { return presence_.setAvailable(false); });
}

Status XmppEngine::sendCommand(std::string_view stanza) {
    if (isBusy())
        return busyFailure();
    return sendStanza(stanza);
}

Status XmppEngine::setSslStartMode(SslStartMode mode) {
    startMode = mode;
    clearError();
    if (hasSocket()) {
        setErrorText(portLockedText);
        return {};
    }
    return setRemotePort(mode == SslStartMode::Implicit ? tlsPort : plainPort);
}

Status XmppEngine::changeRemotePort(int port) {
    clearError();
    return setRemotePort(port);
}

void XmppEngine::setImServer(std::string_view host) {
    if (isServiceHost(domains.imServer) && domains.serverDomain == serviceDomain)
        domains.serverDomain.clear();
    domains.imServer = host;
    if (isServiceHost(host))
        domains.serverDomain = serviceDomain;
}

Status XmppEngine::registerAccount(std::string_view server) {
    return registration_.registerAccount(server, XmppSession::user().node, password);
}

Status XmppEngine::changePassword(std::string_view newPassword) {
    onTrace(2, "Sending change password.");
    return registration_.changePassword(newPassword);
}

std::string XmppEngine::userDomain() const {
    return domains.userDomain.empty() ? XmppSession::user().domain : domains.userDomain;
}

ConfigReply XmppEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<XmppEngine> settings[] = {
        {"MessageXML", setting<&XmppEngine::messageXml_, readOnly>()},
        {"Domain", setting<&XmppEngine::userDomain, &XmppEngine::setUserDomain>()},
        {"ServerDomain", setting<&XmppEngine::serverDomain, &XmppEngine::setServerDomain>()},
        {"AuthDomain", setting<&XmppEngine::authDomain, &XmppEngine::setAuthDomain>()},
        {"AuthorizationIdentity", setting<&XmppSession::authorizationIdentity>()},
        {"DefaultAuthMethods", setting<&XmppEngine::defaultAuthMethodsText, &XmppEngine::setDefaultAuthMethods>()},
        {"UseCompression", numericFlag<&XmppSession::useCompression>()},
        {"FireAsMessage", setting<&XmppEngine::fireAsMessageText, &XmppEngine::setFireAsMessage>()},
        {"FacebookAccessToken", setting<&XmppSession::accessToken>()},
        {"AccessToken", setting<&XmppSession::accessToken>()},
        {"FacebookAppId", setting<&XmppSession::clientId>()},
        {"ClientId", setting<&XmppSession::clientId>()},
        {"ParseHTML", numericFlag<&XmppEngine::parseHtml_>()},
        {"Overwrite", numericFlag<&XmppEngine::overwrite, &XmppEngine::setOverwrite>()},
        {"BlockSize", setting<&XmppEngine::blockSize, &XmppEngine::setBlockSize>()},
        {"EnableMessageDeliveryReceipts", numericFlag<&XmppEngine::deliveryReceipts_>()},
        {"BuddyRealName", customSetting<&XmppEngine::buddyRealName>()},
        {"IgnoreSubscriptionRequests", numericFlag<&XmppPresence::ignoreSubscriptionRequests>()},
        {"SendSubscriptionResponse", numericFlag<&XmppPresence::sendSubscriptionResponse>()},
        {"EscapeNameAndGroup", numericFlag<&XmppRoster::escapeNameAndGroup>()},
        {"RetrieveRoster", numericFlag<&XmppEngine::retrieveRoster>()},
        {"IgnorePresence", numericFlag<&XmppPresence::ignorePresence>()},
    };
    // A query only: a change is no setting of this engine's.
    if (request.is("MessageDeliveryReceiptId") && request.isQuery)
        return messageDeliveryReceiptId_;
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return XmppSession::handleConfig(request);
}

void XmppEngine::onTrace(int direction, std::string_view text) {
    fire(Event::PacketTrace, direction, text);
}

Status XmppEngine::announce() {
    if (retrieveRoster)
        CORVANE_TRY(roster_.retrieve());
    reportProgress("Setting status.");
    return presence_.setAvailable(true);
}

ConfigReply XmppEngine::buddyRealName(const ConfigRequest& request) {
    if (!request.isQuery)
        return fail(CORVANE_ERR_XMPP_INVALID_ARGUMENT, "Setting is read-only.");
    return roster_.holds(request.index) ? roster_.buddies()[static_cast<std::size_t>(request.index)].name
                                        : std::string();
}

std::string XmppEngine::fireAsMessageText() const {
    // Without the comma added at each end.
    return fireAsMessage_.size() < 2 ? std::string() : fireAsMessage_.substr(1, fireAsMessage_.size() - 2);
}

void XmppEngine::setFireAsMessage(std::string_view codes) {
    fireAsMessage_ = concat({",", codes, ","});
}

void XmppEngine::onElement(const XmppElement& element) {
    const std::string& name = element.item.localName;
    Status handled;
    if (name == "message")
        handled = handleMessage(element);
    else if (name == "presence")
        handled = presence_.handle(element.root());
    else if (name == "iq")
        handled = handleIq(element);
    if (handled.failed())
        fireError(handled.code(), handled.text());
}

Status XmppEngine::handleIq(const XmppElement& element) {
    const XmlNode iq = element.root();
    const std::string type = iq.attributeValue("type");
    int ignore = 0;
    fire(Event::Iq, std::string_view(element.item.text), iq.attributeValue("id"), iq.attributeValue("from"), type,
         InOut<int>(ignore));
    if (ignore) {
        onTrace(2, "IQ ignored at user's request.");
        return {};
    }
    // The host may have ended the session from the event.
    if (!isConnected() || files_.handleIq(iq))
        return {};
    if (type != "get" && type != "set")
        return {};
    if (rosterQueryOf(iq))
        return roster_.handleIq(iq);
    const XmlNode payload = iq.childCount() > 0 ? iq.child(0) : XmlNode();
    if (payload.is("query", discoInfoNamespace))
        return answerDiscoInfo(iq);
    if (iq.attributeValue("id").empty())
        return {};
    if (payload.is("ping", pingNamespace))
        return answerIq(iq);
    // RFC 6120 section 8.4: a request that nothing here understands. A get is left to the host.
    if (type == "set")
        return refuseIq(iq, "cancel", "service-unavailable");
    return {};
}

Status XmppEngine::answerDiscoInfo(XmlNode iq) {
    if (iq.attributeValue("type") != "get")
        return {};
    std::string features = concat({"<query xmlns='", discoInfoNamespace, "'><feature var='", discoInfoNamespace,
                                   "'/><feature var='http://jabber.org/protocol/si/profile/file-transfer'/>"
                                   "<feature var='http://jabber.org/protocol/ibb'/>"});
    if (deliveryReceipts_)
        append(features, {"<feature var='", receiptsNamespace, "'/>"});
    features += "<feature var='urn:xmpp:jingle:1'/></query>";
    return answerIq(iq, features);
}

Status XmppEngine::handleMessage(const XmppElement& element) {
    const XmlNode message = element.root();
    const int type = messageTypeNumber(message.attributeValue("type"));
    if (type == errorMessage && !reportErrorMessage(message))
        return {};
    std::string_view subject;
    std::string_view thread;
    std::string_view body;
    std::string_view html;
    std::string other;
    Status receipt;
    messageDeliveryReceiptId_.clear();
    for (const XmlNode child : message.children()) {
        const std::string name = child.qualifiedName();
        if (equalsNoCase(name, "body"))
            body = child.text();
        else if (equalsNoCase(name, "subject"))
            subject = child.text();
        else if (equalsNoCase(name, "thread"))
            thread = child.text();
        else if (equalsNoCase(name, "html"))
            html = child.subtreeText();
        else if (deliveryReceipts_ && child.is("received", receiptsNamespace))
            messageDeliveryReceiptId_ = child.attributeValue("id");
        else if (deliveryReceipts_ && child.is("request", receiptsNamespace))
            receipt = sendReceipt(message);
        else
            other += child.subtreeText();
    }
    const XmppAddress from = XmppAddress::split(message.attributeValue("from"));
    messageXml_ = element.item.text;
    fire(Event::MessageIn, message.attributeValue("id"), unescapeJidNode(from.node), std::string_view(from.domain),
         std::string_view(from.resource), type, trim(subject), trim(thread), trim(body), html, std::string_view(other));
    messageXml_.clear();
    messageDeliveryReceiptId_.clear();
    return receipt;
}

bool XmppEngine::reportErrorMessage(XmlNode message) {
    const XmlNode error = message.findChild("error");
    const XmlNode source = error ? error : message;
    const int code = leadingInt(source.attributeValue("code"));
    const int reported = code == 0 ? uncodedError : code;
    fireError(reported, source.contentsText());
    return contains(fireAsMessage_, concat({",", std::to_string(reported), ","}));
}

Status XmppEngine::sendReceipt(XmlNode message) {
    XmppStanzaWriter receipt(codePage());
    receipt.open("message")
        .attribute("from", message.attributeValue("to"))
        .attribute("to", message.attributeValue("from"))
        .attribute("id", concat({"XMPPMessage", nextId()}))
        .open("received")
        .attribute("xmlns", receiptsNamespace)
        .attribute("id", message.attributeValue("id"));
    const Result<std::string> text = receipt.finish();
    CORVANE_TRY(text);
    return sendStanza(*text);
}

Status XmppEngine::setMessageHtml(std::string_view html) {
    if (!parseHtml_) {
        messageHtml = html;
        return {};
    }
    ConvertedHtml converted = convertHtml(html, charsetMode(), LocalFiles::Keep);
    messageHtml = std::move(converted.htmlText);
    messageText = std::move(converted.plainText);
    if (converted.outcome.failed())
        fireError(converted.outcome.code(), converted.outcome.text());
    return converted.outcome;
}

Result<std::string> XmppEngine::sendMessage(std::string_view recipient) {
    // The texts are for this message only, whatever becomes of it.
    const std::string text = std::exchange(messageText, {});
    const std::string html = std::exchange(messageHtml, {});
    const std::string subject = std::exchange(messageSubject, {});
    const std::string thread = std::exchange(messageThread, {});
    const std::string otherData = std::exchange(messageOtherData, {});
    // Nothing goes out before the login is complete.
    if (isBusy())
        return busyFailure();
    const bool wasConnected = isConnected();
    if (!wasConnected)
        CORVANE_TRY(logInAsStored());
    const std::string id = concat({"XMPPMessage", nextId()});
    const bool knownType = messageType >= 0 && std::cmp_less(messageType, messageTypes.size());
    XmppStanzaWriter message(codePage());
    message.open("message")
        .attribute("to", qualifyJid(recipient, XmppSession::user(), domains))
        .attribute("from", XmppSession::user().escaped())
        .attribute("type", knownType ? messageTypes[messageType] : std::string_view())
        .attribute("id", id)
        .element("thread", thread)
        .element("subject", subject)
        .element("body", text);
    if (!html.empty() && text.empty())
        message.markup("<body/>");
    if (!html.empty())
        message.markup(withNumericSpaces(html));
    message.markup(otherData);
    if (deliveryReceipts_)
        message.markup(concat({"<request xmlns='", receiptsNamespace, "'/>"}));
    const Result<std::string> stanza = message.finish();
    CORVANE_TRY(stanza);
    CORVANE_TRY(sendStanza(*stanza));
    if (!wasConnected)
        CORVANE_TRY(disconnect());
    return id;
}

void XmppEngine::interrupt() {
    files_.clear();
    XmppSession::interrupt();
}

void XmppEngine::onErrorStanza(const XmppElement& element) {
    files_.handleError(element.root());
}

void XmppEngine::onDisconnected(const Status& reason) {
    files_.endAll();
    XmppSession::onDisconnected(reason);
}

} // namespace corvane
