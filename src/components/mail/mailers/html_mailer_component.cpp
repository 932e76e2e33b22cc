#include "components/frame/export.h"
#include "components/mail/mailers/html_mailer_engine.h"
#include "components/mail/mailers/mailer_properties.h"

#include <corvane/html_mailer.h>

namespace corvane {
namespace {

std::size_t imageCount(HtmlMailerEngine& engine) {
    return engine.images().size();
}

template <auto member>
const std::string& imageField(HtmlMailerEngine& engine, int index) {
    return engine.images()[index].*member;
}

template <auto member>
void setImageField(HtmlMailerEngine& engine, int index, std::string value) {
    engine.images()[index].*member = std::move(value);
}

constexpr IndexRule imageIndex{.text = "Invalid image index.", .textWhenEmpty = "No images available."};

template <auto member>
constexpr auto
    imageText = text<&imageField<member>, &setImageField<member>>().template indexed<&imageCount>(imageIndex);

struct HtmlMailerComponent {
    using Engine = HtmlMailerEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_HTML_MAILER_PROP_ATTACHMENT_COUNT, mailer::attachmentCount},
        {CORVANE_HTML_MAILER_PROP_ATTACHMENT_FILE, mailer::attachmentFile},
        {CORVANE_HTML_MAILER_PROP_ATTACHMENT_NAME, mailer::attachmentName},
        {CORVANE_HTML_MAILER_PROP_AUTH_MECHANISM, mail::authMechanism},
        {CORVANE_HTML_MAILER_PROP_BCC, mail::bcc},
        {CORVANE_HTML_MAILER_PROP_CC, mail::cc},
        {CORVANE_HTML_MAILER_PROP_COMMAND, mail::command},
        {CORVANE_HTML_MAILER_PROP_CONNECTED, mail::connected},
        {CORVANE_HTML_MAILER_PROP_DELIVERY_NOTIFICATION_TO, mail::deliveryNotificationTo},
        {CORVANE_HTML_MAILER_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_HTML_MAILER_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_HTML_MAILER_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_HTML_MAILER_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_HTML_MAILER_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_HTML_MAILER_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_HTML_MAILER_PROP_FROM, mail::from},
        {CORVANE_HTML_MAILER_PROP_HTML_FILE, text<&Engine::htmlFile, &Engine::setHtmlFile>()},
        {CORVANE_HTML_MAILER_PROP_IDLE, mail::idle},
        {CORVANE_HTML_MAILER_PROP_IMAGE_COUNT, integer<&imageCount, &Engine::setImageCount>()},
        {CORVANE_HTML_MAILER_PROP_IMAGE_FILE, imageText<&EmbeddedFile::path>},
        {CORVANE_HTML_MAILER_PROP_IMAGE_ID, imageText<&EmbeddedFile::contentId>},
        {CORVANE_HTML_MAILER_PROP_IMAGE_TYPE, imageText<&EmbeddedFile::contentType>},
        {CORVANE_HTML_MAILER_PROP_IMPORTANCE, mail::importance},
        {CORVANE_HTML_MAILER_PROP_LAST_REPLY, mail::lastReply},
        {CORVANE_HTML_MAILER_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_HTML_MAILER_PROP_MAIL_PORT, connection::remotePort},
        {CORVANE_HTML_MAILER_PROP_MAIL_SERVER, connection::remoteHost},
        {CORVANE_HTML_MAILER_PROP_MESSAGE_DATE, mail::messageDate},
        {CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, text<&Engine::html, &Engine::setHtml>()},
        {CORVANE_HTML_MAILER_PROP_MESSAGE_ID, mail::messageId},
        {CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_COUNT, mail::recipientCount},
        {CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_ADDRESS, mail::recipientAddress},
        {CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_NAME, mail::recipientName},
        {CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_OPTIONS, mail::recipientOptions},
        {CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_TYPE, mail::recipientType},
        {CORVANE_HTML_MAILER_PROP_MESSAGE_TEXT, text<&Engine::plainText, &Engine::setPlainText>()},
        {CORVANE_HTML_MAILER_PROP_OTHER_HEADERS, mailer::otherHeaders},
        {CORVANE_HTML_MAILER_PROP_PARSE_HTML, integer<&Engine::parsesHtml>()},
        {CORVANE_HTML_MAILER_PROP_PASSWORD, mail::password},
        {CORVANE_HTML_MAILER_PROP_PRIORITY, mail::priority},
        {CORVANE_HTML_MAILER_PROP_READ_RECEIPT_TO, mail::readReceiptTo},
        {CORVANE_HTML_MAILER_PROP_REPLY_TO, mail::replyTo},
        {CORVANE_HTML_MAILER_PROP_SEND_TO, mail::sendTo},
        {CORVANE_HTML_MAILER_PROP_SENSITIVITY, mail::sensitivity},
        {CORVANE_HTML_MAILER_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_HTML_MAILER_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_HTML_MAILER_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_HTML_MAILER_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_HTML_MAILER_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_HTML_MAILER_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_HTML_MAILER_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_HTML_MAILER_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_HTML_MAILER_PROP_SUBJECT, mail::subject},
        {CORVANE_HTML_MAILER_PROP_TIMEOUT, connection::timeout},
        {CORVANE_HTML_MAILER_PROP_USER, mail::user},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_HTML_MAILER_METHOD_ADD_ATTACHMENT, mailer::addAttachment},
        {CORVANE_HTML_MAILER_METHOD_CONFIG, configMethod},
        {CORVANE_HTML_MAILER_METHOD_CONNECT, mail::connect},
        {CORVANE_HTML_MAILER_METHOD_DISCONNECT, mail::disconnect},
        {CORVANE_HTML_MAILER_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_HTML_MAILER_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_HTML_MAILER_METHOD_PROCESS_QUEUE, mail::processQueue},
        {CORVANE_HTML_MAILER_METHOD_QUEUE, mailer::queue},
        {CORVANE_HTML_MAILER_METHOD_RESET, method<&Engine::resetAroundHtml>()},
        {CORVANE_HTML_MAILER_METHOD_SEND, mailer::send},
    };

    static constexpr EventRow events[] = {
        {CORVANE_HTML_MAILER_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_HTML_MAILER_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_HTML_MAILER_EVENT_ERROR, Event::Error},
        {CORVANE_HTML_MAILER_EVENT_PROTOCOL_TRACE, Event::ProtocolTrace},
        {CORVANE_HTML_MAILER_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_HTML_MAILER_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_HTML_MAILER_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_HTML_MAILER_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(HTMLMailerS, HtmlMailerComponent)

} // namespace corvane
