#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/frame/export.h"
#include "components/mail/pop/pop_engine.h"
#include "foundation/dates/rfc822_date.h"

#include <corvane/pop.h>

namespace corvane {
namespace {

std::size_t headerCount(PopEngine& engine) {
    return engine.headers().count();
}

const std::string& headerField(PopEngine& engine, int index) {
    return engine.headers().name(index);
}

const std::string& headerValue(PopEngine& engine, int index) {
    return engine.headers().value(index);
}

std::size_t recipientCount(PopEngine& engine) {
    return engine.recipients().recipients.size();
}

template <auto member>
const ValueOf<member>& recipientField(PopEngine& engine, int index) {
    return engine.recipients().recipients[index].*member;
}

template <auto member>
inline constexpr auto recipientText = text<&recipientField<member>>().template indexed<&recipientCount>();

Result<std::string> localizeDate(PopEngine& /*engine*/, std::string_view date) {
    return convertRfc822Date(date);
}

struct PopComponent {
    using Engine = PopEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_POP_PROP_AUTH_MECHANISM, integer<&PopClient::authMechanism, &PopClient::setAuthMechanism>()},
        {CORVANE_POP_PROP_COMMAND, text<writeOnly, &PopEngine::runCommand>()},
        {CORVANE_POP_PROP_CONNECTED, integer<&TcpConnection::isConnected, &PopEngine::setConnected>()},
        {CORVANE_POP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_POP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_POP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_POP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_POP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_POP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_POP_PROP_IDLE, integer<&LineClient::isIdle>()},
        {CORVANE_POP_PROP_INCLUDE_HEADERS, integer<&PopEngine::includeHeaders>()},
        {CORVANE_POP_PROP_LAST_REPLY, text<&PopClient::lastReply>()},
        {CORVANE_POP_PROP_LOCAL_FILE, text<&PopEngine::localFile>().unfoldedOnly()},
        {CORVANE_POP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_POP_PROP_REMOTE_PORT, connection::remotePort},
        {CORVANE_POP_PROP_REMOTE_HOST, connection::remoteHost},
        {CORVANE_POP_PROP_MAX_LINES, integer<&PopEngine::maxLines>()},
        {CORVANE_POP_PROP_MESSAGE, bytes<&PopEngine::messageText, readOnly>()},
        {CORVANE_POP_PROP_MESSAGE_CC, text<&PopEngine::ccText, readOnly>()},
        {CORVANE_POP_PROP_MESSAGE_COUNT, integer<&PopEngine::messageCount>()},
        {CORVANE_POP_PROP_MESSAGE_DATE, text<&PopEngine::dateText, readOnly>()},
        {CORVANE_POP_PROP_MESSAGE_FROM, text<&PopEngine::fromText, readOnly>()},
        {CORVANE_POP_PROP_MESSAGE_HEADER_COUNT, integer<&headerCount>()},
        {CORVANE_POP_PROP_MESSAGE_HEADER_FIELD, text<&headerField>().indexed<&headerCount>()},
        {CORVANE_POP_PROP_MESSAGE_HEADER_VALUE, text<&headerValue>().indexed<&headerCount>()},
        {CORVANE_POP_PROP_MESSAGE_HEADERS_TEXT, text<&PopEngine::headersText>()},
        {CORVANE_POP_PROP_MESSAGE_NUMBER, integer<&PopEngine::messageNumber, &PopEngine::selectMessage>()},
        {CORVANE_POP_PROP_MESSAGE_RECIPIENT_COUNT, integer<&recipientCount>()},
        {CORVANE_POP_PROP_MESSAGE_RECIPIENT_ADDRESS, recipientText<&Recipient::address>},
        {CORVANE_POP_PROP_MESSAGE_RECIPIENT_NAME, recipientText<&Recipient::name>},
        {CORVANE_POP_PROP_MESSAGE_RECIPIENT_OPTIONS, recipientText<&Recipient::options>},
        {CORVANE_POP_PROP_MESSAGE_RECIPIENT_TYPE,
         integer<&recipientField<&Recipient::type>>().indexed<&recipientCount>({.quietGet = true})},
        {CORVANE_POP_PROP_MESSAGE_REPLY_TO, text<&PopEngine::replyToText, readOnly>()},
        {CORVANE_POP_PROP_MESSAGE_SIZE, integer<&PopEngine::messageSize>()},
        {CORVANE_POP_PROP_MESSAGE_SUBJECT, text<&PopEngine::subjectText, readOnly>()},
        {CORVANE_POP_PROP_MESSAGE_TEXT, text<&PopEngine::messageText, readOnly>()},
        {CORVANE_POP_PROP_MESSAGE_TO, text<&PopEngine::toText, readOnly>()},
        {CORVANE_POP_PROP_MESSAGE_UID, text<&PopEngine::messageUid>()},
        {CORVANE_POP_PROP_PASSWORD, text<&PopClient::password>()},
        {CORVANE_POP_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_POP_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_POP_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_POP_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_POP_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_POP_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_POP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_POP_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_POP_PROP_TIMEOUT, connection::timeout},
        {CORVANE_POP_PROP_TOTAL_SIZE, integer64<&PopEngine::totalSize>()},
        {CORVANE_POP_PROP_USER, text<&PopClient::user>()},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_POP_METHOD_CONFIG, configMethod},
        {CORVANE_POP_METHOD_CONNECT, method<&PopEngine::connect>()},
        {CORVANE_POP_METHOD_DELETE, method<&PopEngine::deleteMessage>()},
        {CORVANE_POP_METHOD_DISCONNECT, method<&PopEngine::quit>()},
        {CORVANE_POP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_POP_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_POP_METHOD_LIST_MESSAGE_SIZES, method<&PopEngine::listSizes>()},
        {CORVANE_POP_METHOD_LIST_MESSAGE_UIDS, method<&PopEngine::listUids>()},
        {CORVANE_POP_METHOD_LOCALIZE_DATE, method<&localizeDate>()},
        {CORVANE_POP_METHOD_RESET, method<&PopEngine::resetDeletions>()},
        {CORVANE_POP_METHOD_RETRIEVE, method<&PopEngine::retrieve>()},
        {CORVANE_POP_METHOD_RETRIEVE_HEADERS, method<&PopEngine::retrieveHeaders>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_POP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_POP_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_POP_EVENT_ERROR, Event::Error},
        {CORVANE_POP_EVENT_HEADER, Event::Header},
        {CORVANE_POP_EVENT_MESSAGE_LIST, Event::MessageList},
        {CORVANE_POP_EVENT_PROTOCOL_TRACE, Event::ProtocolTrace},
        {CORVANE_POP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_POP_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_POP_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_POP_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(POPS, PopComponent)

} // namespace corvane
