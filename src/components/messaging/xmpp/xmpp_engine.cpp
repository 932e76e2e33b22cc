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
    fire(Event::Connected, CORVANE_OK, std::string_view("Login Complete."));
    return {};
}

Status XmppEngine::setConnected(bool on) {
    if (!on) {
        closeNow();
        return {};
    }
    CORVANE_TRY(login(password));
    fire(Event::Connected, CORVANE_OK, std::string_view("Login Complete."));
    return {};
}

Status XmppEngine::disconnect() {
    return logout();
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
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return XmppSession::handleConfig(request);
}

void XmppEngine::onTrace(int direction, std::string_view text) {
    fire(Event::PacketTrace, direction, text);
}

} // namespace corvane
