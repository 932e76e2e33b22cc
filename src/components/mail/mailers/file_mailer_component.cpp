#include "components/frame/export.h"
#include "components/mail/mailers/file_mailer_engine.h"
#include "components/mail/mailers/mailer_properties.h"

#include <corvane/file_mailer.h>

namespace corvane {
namespace {

struct FileMailerComponent {
    using Engine = FileMailerEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_FILE_MAILER_PROP_ATTACHMENT_COUNT, mailer::attachmentCount},
        {CORVANE_FILE_MAILER_PROP_ATTACHMENT_FILE, mailer::attachmentFile},
        {CORVANE_FILE_MAILER_PROP_ATTACHMENT_NAME, mailer::attachmentName},
        {CORVANE_FILE_MAILER_PROP_AUTH_MECHANISM, mail::authMechanism},
        {CORVANE_FILE_MAILER_PROP_BCC, mail::bcc},
        {CORVANE_FILE_MAILER_PROP_CC, mail::cc},
        {CORVANE_FILE_MAILER_PROP_COMMAND, mail::command},
        {CORVANE_FILE_MAILER_PROP_CONNECTED, mail::connected},
        {CORVANE_FILE_MAILER_PROP_DELIVERY_NOTIFICATION_TO, mail::deliveryNotificationTo},
        {CORVANE_FILE_MAILER_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_FILE_MAILER_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_FILE_MAILER_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_FILE_MAILER_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_FILE_MAILER_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_FILE_MAILER_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_FILE_MAILER_PROP_FROM, mail::from},
        {CORVANE_FILE_MAILER_PROP_IDLE, mail::idle},
        {CORVANE_FILE_MAILER_PROP_IMPORTANCE, mail::importance},
        {CORVANE_FILE_MAILER_PROP_LAST_REPLY, mail::lastReply},
        {CORVANE_FILE_MAILER_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_FILE_MAILER_PROP_MAIL_PORT, connection::remotePort},
        {CORVANE_FILE_MAILER_PROP_MAIL_SERVER, connection::remoteHost},
        {CORVANE_FILE_MAILER_PROP_MESSAGE_DATE, mail::messageDate},
        {CORVANE_FILE_MAILER_PROP_MESSAGE_ID, mail::messageId},
        {CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_COUNT, mail::recipientCount},
        {CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_ADDRESS, mail::recipientAddress},
        {CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_NAME, mail::recipientName},
        {CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_OPTIONS, mail::recipientOptions},
        {CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_TYPE, mail::recipientType},
        {CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT, text<&Engine::bodyText, &Engine::setBodyText>()},
        {CORVANE_FILE_MAILER_PROP_OTHER_HEADERS, mailer::otherHeaders},
        {CORVANE_FILE_MAILER_PROP_PASSWORD, mail::password},
        {CORVANE_FILE_MAILER_PROP_PRIORITY, mail::priority},
        {CORVANE_FILE_MAILER_PROP_READ_RECEIPT_TO, mail::readReceiptTo},
        {CORVANE_FILE_MAILER_PROP_REPLY_TO, mail::replyTo},
        {CORVANE_FILE_MAILER_PROP_SEND_TO, mail::sendTo},
        {CORVANE_FILE_MAILER_PROP_SENSITIVITY, mail::sensitivity},
        {CORVANE_FILE_MAILER_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_FILE_MAILER_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_FILE_MAILER_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_FILE_MAILER_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_FILE_MAILER_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_FILE_MAILER_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_FILE_MAILER_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_FILE_MAILER_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_FILE_MAILER_PROP_SUBJECT, mail::subject},
        {CORVANE_FILE_MAILER_PROP_TIMEOUT, connection::timeout},
        {CORVANE_FILE_MAILER_PROP_USER, mail::user},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_FILE_MAILER_METHOD_ADD_ATTACHMENT, mailer::addAttachment},
        {CORVANE_FILE_MAILER_METHOD_CONFIG, configMethod},
        {CORVANE_FILE_MAILER_METHOD_CONNECT, mail::connect},
        {CORVANE_FILE_MAILER_METHOD_DISCONNECT, mail::disconnect},
        {CORVANE_FILE_MAILER_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_FILE_MAILER_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_FILE_MAILER_METHOD_PROCESS_QUEUE, mail::processQueue},
        {CORVANE_FILE_MAILER_METHOD_QUEUE, mailer::queue},
        {CORVANE_FILE_MAILER_METHOD_RESET, method<&Engine::resetWithAttachments>()},
        {CORVANE_FILE_MAILER_METHOD_SEND, mailer::send},
    };

    static constexpr EventRow events[] = {
        {CORVANE_FILE_MAILER_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_FILE_MAILER_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_FILE_MAILER_EVENT_ERROR, Event::Error},
        {CORVANE_FILE_MAILER_EVENT_PROTOCOL_TRACE, Event::ProtocolTrace},
        {CORVANE_FILE_MAILER_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_FILE_MAILER_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_FILE_MAILER_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_FILE_MAILER_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(FileMailerS, FileMailerComponent)

} // namespace corvane
