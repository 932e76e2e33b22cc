#include "components/frame/export.h"
#include "components/mail/smtp/mail_properties.h"

#include <corvane/smtp.h>

namespace corvane {
namespace {

std::size_t headerCount(SmtpEngine& engine) {
    return engine.headers().size();
}

std::string_view headerField(SmtpEngine& engine, int index) {
    return engine.headers()[index].name;
}

std::string_view headerValue(SmtpEngine& engine, int index) {
    return engine.headers()[index].value;
}

struct SmtpComponent {
    using Engine = SmtpEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_SMTP_PROP_ALLOW_EXTENSIONS, integer<&SmtpClient::allowExtensions>()},
        {CORVANE_SMTP_PROP_AUTH_MECHANISM, mail::authMechanism},
        {CORVANE_SMTP_PROP_BCC, mail::bcc},
        {CORVANE_SMTP_PROP_CC, mail::cc},
        {CORVANE_SMTP_PROP_COMMAND, mail::command},
        {CORVANE_SMTP_PROP_CONNECTED, mail::connected},
        {CORVANE_SMTP_PROP_DELIVERY_NOTIFICATION_TO, mail::deliveryNotificationTo},
        {CORVANE_SMTP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_SMTP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_SMTP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_SMTP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_SMTP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_SMTP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_SMTP_PROP_FROM, mail::from},
        {CORVANE_SMTP_PROP_IDLE, mail::idle},
        {CORVANE_SMTP_PROP_IMPORTANCE, mail::importance},
        {CORVANE_SMTP_PROP_LAST_REPLY, mail::lastReply},
        {CORVANE_SMTP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_SMTP_PROP_MAIL_PORT, connection::remotePort},
        {CORVANE_SMTP_PROP_MAIL_SERVER, connection::remoteHost},
        {CORVANE_SMTP_PROP_MESSAGE, bytes<&SmtpEngine::messageText>()},
        {CORVANE_SMTP_PROP_MESSAGE_DATE, mail::messageDate},
        {CORVANE_SMTP_PROP_MESSAGE_HEADER_COUNT, integer<&headerCount>()},
        {CORVANE_SMTP_PROP_MESSAGE_HEADER_FIELD, text<&headerField>().indexed<&headerCount>()},
        {CORVANE_SMTP_PROP_MESSAGE_HEADER_VALUE, text<&headerValue>().indexed<&headerCount>()},
        {CORVANE_SMTP_PROP_MESSAGE_HEADERS_STRING, text<&SmtpEngine::buildHeaders>()},
        {CORVANE_SMTP_PROP_MESSAGE_ID, mail::messageId},
        {CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_COUNT, mail::recipientCount},
        {CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_ADDRESS, mail::recipientAddress},
        {CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_NAME, mail::recipientName},
        {CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_OPTIONS, mail::recipientOptions},
        {CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE, mail::recipientType},
        {CORVANE_SMTP_PROP_MESSAGE_TEXT, text<&SmtpEngine::messageText, &SmtpEngine::setMessageText>()},
        {CORVANE_SMTP_PROP_OTHER_HEADERS, text<&MessageFields::otherHeaders>()},
        {CORVANE_SMTP_PROP_PASSWORD, mail::password},
        {CORVANE_SMTP_PROP_PRIORITY, mail::priority},
        {CORVANE_SMTP_PROP_READ_RECEIPT_TO, mail::readReceiptTo},
        {CORVANE_SMTP_PROP_REPLY_TO, mail::replyTo},
        {CORVANE_SMTP_PROP_RETURN_PATH, text<&MessageFields::returnPath>()},
        {CORVANE_SMTP_PROP_SEND_TO, mail::sendTo},
        {CORVANE_SMTP_PROP_SENSITIVITY, mail::sensitivity},
        {CORVANE_SMTP_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_SMTP_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_SMTP_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_SMTP_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_SMTP_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_SMTP_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_SMTP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_SMTP_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_SMTP_PROP_SUBJECT, mail::subject},
        {CORVANE_SMTP_PROP_TIMEOUT, connection::timeout},
        {CORVANE_SMTP_PROP_USER, mail::user},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_SMTP_METHOD_CONFIG, configMethod},
        {CORVANE_SMTP_METHOD_CONNECT, mail::connect},
        {CORVANE_SMTP_METHOD_DISCONNECT, mail::disconnect},
        {CORVANE_SMTP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_SMTP_METHOD_EXPAND, method<&SmtpEngine::expand>()},
        {CORVANE_SMTP_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_SMTP_METHOD_PROCESS_QUEUE, mail::processQueue},
        {CORVANE_SMTP_METHOD_QUEUE, mail::queue},
        {CORVANE_SMTP_METHOD_RESET, method<&SmtpEngine::resetMessage>()},
        {CORVANE_SMTP_METHOD_SEND, mail::send},
        {CORVANE_SMTP_METHOD_SEND_TO_TERMINAL_AND_EMAIL, method<&SmtpEngine::sendToTerminalAndEmail>()},
        {CORVANE_SMTP_METHOD_SEND_TO_TERMINAL_ONLY, method<&SmtpEngine::sendToTerminalOnly>()},
        {CORVANE_SMTP_METHOD_SEND_TO_TERMINAL_OR_EMAIL, method<&SmtpEngine::sendToTerminalOrEmail>()},
        {CORVANE_SMTP_METHOD_VERIFY_ADDRESSES, method<&SmtpEngine::verifyAddresses>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_SMTP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_SMTP_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_SMTP_EVENT_ERROR, Event::Error},
        {CORVANE_SMTP_EVENT_EXPAND_REPLY, Event::ExpandReply},
        {CORVANE_SMTP_EVENT_PROTOCOL_TRACE, Event::ProtocolTrace},
        {CORVANE_SMTP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_SMTP_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_SMTP_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_SMTP_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(SMTPS, SmtpComponent)

} // namespace corvane
