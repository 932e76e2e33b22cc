#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/frame/export.h"
#include "components/messaging/xmpp/xmpp_engine.h"

#include <corvane/xmpp.h>

namespace corvane {
namespace {

namespace userInfo {
constexpr IndexRule badIndex{.text = "Invalid UserInfo index."};
inline constexpr auto field =
    text<&XmppRegistration::name, &XmppRegistration::setName>().indexed<&XmppRegistration::count>(badIndex);
inline constexpr auto value =
    text<&XmppRegistration::value, &XmppRegistration::setValue>().indexed<&XmppRegistration::count>(badIndex);
} // namespace userInfo

// Roster and presence.
const XmppBuddy& buddy(const XmppRoster& roster, int index) {
    return roster.buddies()[static_cast<std::size_t>(index)];
}
std::string buddyGroup(XmppRoster& roster, int index) {
    return buddy(roster, index).groupsText();
}
const std::string& buddyId(XmppRoster& roster, int index) {
    return buddy(roster, index).address;
}
const std::string& buddyOtherData(XmppRoster& roster, int index) {
    return buddy(roster, index).otherData;
}
const std::string& buddyRealName(XmppRoster& roster, int index) {
    return buddy(roster, index).name;
}
int buddySubscription(XmppRoster& roster, int index) {
    return static_cast<int>(buddy(roster, index).subscription);
}
inline constexpr IndexRule buddyIndex{.text = "Invalid Buddy index", .failedNumber = -1};

struct XmppComponent {
    using Engine = XmppEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_XMPP_PROP_AUTH_DOMAIN, text<&XmppEngine::authDomain, &XmppEngine::setAuthDomain>()},
        {CORVANE_XMPP_PROP_AUTH_METHODS, text<&XmppEngine::authMethodsText, &XmppEngine::setAuthMethods>()},
        {CORVANE_XMPP_PROP_BUDDY_COUNT, integer<&XmppRoster::count>()},
        {CORVANE_XMPP_PROP_BUDDY_GROUP,
         text<&buddyGroup, &XmppRoster::setGroups>().indexed<&XmppRoster::holds>(buddyIndex)},
        {CORVANE_XMPP_PROP_BUDDY_ID, text<&buddyId>().indexed<&XmppRoster::holds>(buddyIndex)},
        {CORVANE_XMPP_PROP_BUDDY_OTHER_DATA,
         text<&buddyOtherData, &XmppRoster::setOtherData>().indexed<&XmppRoster::holds>(buddyIndex)},
        {CORVANE_XMPP_PROP_BUDDY_REAL_NAME, text<&buddyRealName>().indexed<&XmppRoster::holds>(buddyIndex)},
        {CORVANE_XMPP_PROP_BUDDY_SUBSCRIPTION, integer<&buddySubscription>().indexed<&XmppRoster::holds>(buddyIndex)},
        {CORVANE_XMPP_PROP_CONNECTED, integer<&TcpConnection::isConnected, &XmppEngine::setConnected>()},
        {CORVANE_XMPP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_XMPP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_XMPP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_XMPP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_XMPP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_XMPP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_XMPP_PROP_REMOTE_PORT, integer<&TcpConnection::remotePort, &XmppEngine::changeRemotePort>()},
        {CORVANE_XMPP_PROP_IM_SERVER, text<&XmppEngine::imServer, &XmppEngine::setImServer>()},
        {CORVANE_XMPP_PROP_LOCAL_DIRECTORY, text<&XmppEngine::localDirectory, &XmppEngine::setLocalDirectory>()},
        {CORVANE_XMPP_PROP_LOCAL_FILE, text<&XmppEngine::localFile, &XmppEngine::setLocalFile>()},
        {CORVANE_XMPP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_XMPP_PROP_MESSAGE_HTML, text<&XmppEngine::messageHtml, &XmppEngine::setMessageHtml>()},
        {CORVANE_XMPP_PROP_MESSAGE_OTHER_DATA, text<&XmppEngine::messageOtherData>()},
        {CORVANE_XMPP_PROP_MESSAGE_SUBJECT, text<&XmppEngine::messageSubject>()},
        {CORVANE_XMPP_PROP_MESSAGE_TEXT, text<&XmppEngine::messageText>()},
        {CORVANE_XMPP_PROP_MESSAGE_THREAD, text<&XmppEngine::messageThread>()},
        {CORVANE_XMPP_PROP_MESSAGE_TYPE, integer<&XmppEngine::messageType>()},
        {CORVANE_XMPP_PROP_PASSWORD, text<&XmppEngine::password>()},
        {CORVANE_XMPP_PROP_PRESENCE, integer<&XmppPresence::presence, &XmppPresence::setPresence>()},
        {CORVANE_XMPP_PROP_RESOURCE, text<&XmppEngine::resource, &XmppSession::setResource>()},
        {CORVANE_XMPP_PROP_SERVER_DOMAIN, text<&XmppEngine::serverDomain, &XmppEngine::setServerDomain>()},
        {CORVANE_XMPP_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_XMPP_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_XMPP_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_XMPP_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_XMPP_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_XMPP_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_XMPP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_XMPP_PROP_SSL_START_MODE, integer<&SslConnection::startMode, &XmppEngine::setSslStartMode>()},
        {CORVANE_XMPP_PROP_STATUS, text<&XmppPresence::status, &XmppPresence::setStatus>()},
        {CORVANE_XMPP_PROP_TIMEOUT, connection::timeout},
        {CORVANE_XMPP_PROP_USER, text<&XmppEngine::user, &XmppSession::setUser>()},
        {CORVANE_XMPP_PROP_USER_DOMAIN, text<&XmppEngine::userDomain, &XmppEngine::setUserDomain>()},
        {CORVANE_XMPP_PROP_USER_INFO_COUNT, integer<&XmppRegistration::count, &XmppRegistration::setCount>()},
        {CORVANE_XMPP_PROP_USER_INFO_FIELD, userInfo::field},
        {CORVANE_XMPP_PROP_USER_INFO_VALUE, userInfo::value},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_XMPP_METHOD_ADD_ROSTER_ITEM, method<&XmppRoster::add>()},
        {CORVANE_XMPP_METHOD_CANCEL_SUBSCRIPTION, method<&XmppPresence::cancelSubscription>()},
        {CORVANE_XMPP_METHOD_CHANGE_PASSWORD, method<&XmppEngine::changePassword>()},
        {CORVANE_XMPP_METHOD_CHANGE_PRESENCE, method<&XmppPresence::change>()},
        {CORVANE_XMPP_METHOD_CONFIG, configMethod},
        {CORVANE_XMPP_METHOD_CONNECT, method<&XmppEngine::connect>()},
        {CORVANE_XMPP_METHOD_DISCONNECT, method<&XmppEngine::disconnect>()},
        {CORVANE_XMPP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_XMPP_METHOD_INTERRUPT, method<&XmppEngine::interrupt>()},
        {CORVANE_XMPP_METHOD_PROBE_PRESENCE, method<&XmppPresence::probe>()},
        {CORVANE_XMPP_METHOD_QUERY_REGISTER, method<&XmppEngine::queryRegister>()},
        {CORVANE_XMPP_METHOD_REGISTER, method<&XmppEngine::registerAccount>()},
        {CORVANE_XMPP_METHOD_REMOVE_ROSTER_ITEM, method<&XmppRoster::remove>()},
        {CORVANE_XMPP_METHOD_REQUEST_ROSTER, method<&XmppRoster::retrieve>()},
        {CORVANE_XMPP_METHOD_SEND_COMMAND, method<&XmppEngine::sendCommand>()},
        {CORVANE_XMPP_METHOD_SEND_FILE, method<&XmppEngine::sendFile>()},
        {CORVANE_XMPP_METHOD_SEND_MESSAGE, method<&XmppEngine::sendMessage>()},
        {CORVANE_XMPP_METHOD_SET_USER_INFO_FIELD, method<&XmppRegistration::setField>()},
        {CORVANE_XMPP_METHOD_SUBSCRIBE_TO, method<&XmppPresence::subscribeTo>()},
        {CORVANE_XMPP_METHOD_UNREGISTER, method<&XmppEngine::unregister>()},
        {CORVANE_XMPP_METHOD_UNSUBSCRIBE_TO, method<&XmppPresence::unsubscribeTo>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_XMPP_EVENT_BUDDY_UPDATE, Event::BuddyUpdate},
        {CORVANE_XMPP_EVENT_CONNECTED, Event::Connected},
        {CORVANE_XMPP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_XMPP_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_XMPP_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_XMPP_EVENT_ERROR, Event::Error},
        {CORVANE_XMPP_EVENT_IQ, Event::Iq},
        {CORVANE_XMPP_EVENT_MESSAGE_IN, Event::MessageIn},
        {CORVANE_XMPP_EVENT_PACKET_TRACE, Event::PacketTrace},
        {CORVANE_XMPP_EVENT_PRESENCE, Event::Presence},
        {CORVANE_XMPP_EVENT_READY_TO_SEND, Event::ReadyToSend},
        {CORVANE_XMPP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_XMPP_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_XMPP_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_XMPP_EVENT_SUBSCRIPTION_REQUEST, Event::SubscriptionRequest},
        {CORVANE_XMPP_EVENT_SYNC, Event::Sync},
        {CORVANE_XMPP_EVENT_TRANSFER, Event::Transfer},
    };

    static void setDefaults(Engine& engine) { engine.setTimeout(60); }

    static constexpr bool recordsBadIndexOnSet = true;
};

} // namespace

CORVANE_EXPORT_COMPONENT(XMPPS, XmppComponent)

} // namespace corvane
