#include "components/messaging/xmpp/xmpp_engine.h"

#include "foundation/text/ascii.h"

namespace corvane {

namespace {

constexpr int plainPort = 5222;
constexpr int tlsPort = 5223;
constexpr std::string_view portLockedText =
    "You cannot change the RemotePort at this time. A connection is in progress.";

/// The hosts of one IM service whose streams are opened to the service's domain rather than to the host.
constexpr std::string_view serviceHosts[] = {"talk1.im.example", "talk2.im.example"};
constexpr std::string_view serviceDomain = "im.example";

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
    CORVANE_TRY(login(user, password));
    this->password = password;
    CORVANE_TRY(announce());
    fire(Event::Connected, CORVANE_OK, std::string_view("Login Complete."));
    return {};
}

Status XmppEngine::setConnected(bool on) {
    if (!on) {
        closeNow();
        return {};
    }
    CORVANE_TRY(login(password));
    CORVANE_TRY(announce());
    fire(Event::Connected, CORVANE_OK, std::string_view("Login Complete."));
    return {};
}

Status XmppEngine::disconnect() {
    // The last presence goes out while the stream is open; the connection is closed whatever becomes of it.
    const Status unavailable = presence_.setAvailable(false);
    const Status ended = logout();
    return unavailable.failed() ? unavailable : ended;
}

Status XmppEngine::sendCommand(std::string_view stanza) {
    return sendStanza(stanza);
}

Status XmppEngine::setSslStartMode(SslStartMode mode) {
    startMode = mode;
    if (hasSocket()) {
        setErrorText(portLockedText);
        return {};
    }
    return setRemotePort(mode == SslStartMode::Implicit ? tlsPort : plainPort);
}

void XmppEngine::setImServer(std::string_view host) {
    if (isServiceHost(domains.imServer) && domains.serverDomain == serviceDomain)
        domains.serverDomain.clear();
    domains.imServer = host;
    if (isServiceHost(host))
        domains.serverDomain = serviceDomain;
}

std::string XmppEngine::userDomain() const {
    return domains.userDomain.empty() ? XmppSession::user().domain : domains.userDomain;
}

ConfigReply XmppEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<XmppEngine> settings[] = {
        {"Domain", setting<&XmppEngine::userDomain, &XmppEngine::setUserDomain>()},
        {"ServerDomain", setting<&XmppEngine::serverDomain, &XmppEngine::setServerDomain>()},
        {"AuthDomain", setting<&XmppEngine::authDomain, &XmppEngine::setAuthDomain>()},
        {"AuthorizationIdentity", setting<&XmppSession::authorizationIdentity>()},
        {"DefaultAuthMethods", setting<&XmppEngine::defaultAuthMethodsText, &XmppEngine::setDefaultAuthMethods>()},
        {"BuddyRealName", customSetting<&XmppEngine::buddyRealName>()},
        {"IgnoreSubscriptionRequests", numericFlag<&XmppPresence::ignoreSubscriptionRequests>()},
        {"SendSubscriptionResponse", numericFlag<&XmppPresence::sendSubscriptionResponse>()},
        {"EscapeNameAndGroup", numericFlag<&XmppRoster::escapeNameAndGroup>()},
        {"RetrieveRoster", numericFlag<&XmppEngine::retrieveRoster>()},
        {"IgnorePresence", numericFlag<&XmppPresence::ignorePresence>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return XmppSession::handleConfig(request);
}

void XmppEngine::onTrace(int direction, std::string_view text) {
    fire(Event::PacketTrace, direction, text);
}

Status XmppEngine::announce() {
    Status announced;
    if (retrieveRoster)
        announced = roster_.retrieve();
    if (announced.ok()) {
        reportProgress("Setting status.");
        announced = presence_.setAvailable(true);
    }
    // A login that did not finish leaves nothing open.
    if (announced.failed())
        closeNow();
    return announced;
}

ConfigReply XmppEngine::buddyRealName(const ConfigRequest& request) {
    if (!request.isQuery)
        return fail(CORVANE_ERR_XMPP_INVALID_ARGUMENT, "Setting is read-only.");
    return roster_.holds(request.index) ? roster_.buddies()[static_cast<std::size_t>(request.index)].name
                                        : std::string();
}

void XmppEngine::onElement(const XmppElement& element) {
    const XmlNode root = element.root();
    Status handled;
    if (element.item.localName == "presence")
        handled = presence_.handle(root);
    else if (element.item.localName == "iq" && rosterQueryOf(root))
        handled = roster_.handleIq(root);
    if (handled.failed())
        fireError(handled.code(), handled.text());
}

} // namespace corvane
