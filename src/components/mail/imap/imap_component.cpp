#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/frame/export.h"
#include "components/mail/imap/imap_engine.h"
#include "foundation/dates/rfc822_date.h"

#include <corvane/imap.h>

namespace corvane {
namespace {

template <auto list>
std::size_t countOf(ImapEngine& engine) {
    return (engine.*list)().size();
}

template <auto list, auto field>
const auto& fieldOf(ImapEngine& engine, int index) {
    return (engine.*list)()[index].*field;
}

template <auto field>
inline constexpr auto
    mailboxText = text<&fieldOf<&ImapEngine::mailboxes, field>>().template indexed<&countOf<&ImapEngine::mailboxes>>(
        {.text = "Invalid index (MailboxListIndex).", .clearsCode = true});

template <auto field>
inline constexpr auto
    infoText = text<&fieldOf<&ImapEngine::messageInfos, field>>().template indexed<&countOf<&ImapEngine::messageInfos>>(
        {.text = "Invalid index (MessageInfoIndex).", .clearsCode = true});

template <auto field>
inline constexpr auto
    partText = text<&fieldOf<&ImapEngine::messageParts, field>>().template indexed<&countOf<&ImapEngine::messageParts>>(
        {.text = "Invalid index (MessagePartIndex).", .clearsCode = true});

template <auto field>
const std::string& envelopeField(ImapEngine& engine) {
    return engine.envelope.*field;
}

template <auto field>
inline constexpr auto envelopeText = text<&envelopeField<field>>();

std::size_t headerCount(ImapEngine& engine) {
    return engine.headers().count();
}

const std::string& headerField(ImapEngine& engine, int index) {
    return engine.headers().name(index);
}

const std::string& headerValue(ImapEngine& engine, int index) {
    return engine.headers().value(index);
}

void setHeaderCount(ImapEngine& engine, int count) {
    engine.headers().setCount(count);
}

void setHeaderField(ImapEngine& engine, int index, std::string name) {
    engine.headers().setName(index, std::move(name));
}

void setHeaderValue(ImapEngine& engine, int index, std::string value) {
    engine.headers().setValue(index, std::move(value));
}

std::size_t recipientCount(ImapEngine& engine) {
    return engine.recipients().recipients.size();
}

template <auto member>
const ValueOf<member>& recipientField(ImapEngine& engine, int index) {
    return engine.recipients().recipients[index].*member;
}

template <auto member>
inline constexpr auto recipientText = text<&recipientField<member>>().template indexed<&recipientCount>();

Result<std::string> localizeDate(ImapEngine& /*engine*/, std::string_view date) {
    return convertRfc822Date(date);
}

struct ImapComponent {
    using Engine = ImapEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_IMAP_PROP_AUTH_MECHANISM, integer<&ImapClient::authMechanism, &ImapClient::setAuthMechanism>()},
        {CORVANE_IMAP_PROP_AUTO_DECODE_PARTS, integer<&ImapEngine::autoDecodeParts>()},
        {CORVANE_IMAP_PROP_COMMAND, text<writeOnly, &ImapEngine::runCommand>()},
        {CORVANE_IMAP_PROP_CONNECTED, integer<&TcpConnection::isConnected, &ImapEngine::setConnected>()},
        {CORVANE_IMAP_PROP_END_BYTE, integer64<&ImapEngine::endByte, &ImapEngine::setEndByte>()},
        {CORVANE_IMAP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_IMAP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_IMAP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_IMAP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_IMAP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_IMAP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_IMAP_PROP_IDLE, integer<&LineClient::isIdle>()},
        {CORVANE_IMAP_PROP_LAST_REPLY, text<&ImapClient::lastReply>()},
        {CORVANE_IMAP_PROP_LOCAL_FILE, text<&ImapEngine::localFile>().unfoldedOnly()},
        {CORVANE_IMAP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_IMAP_PROP_MAILBOX, text<&ImapEngine::mailbox>()},
        {CORVANE_IMAP_PROP_MAILBOX_FLAGS, text<&ImapEngine::mailboxFlags, readOnly>()},
        {CORVANE_IMAP_PROP_MAILBOX_LIST_COUNT, integer<&countOf<&ImapEngine::mailboxes>>()},
        {CORVANE_IMAP_PROP_MAILBOX_LIST_FLAGS, mailboxText<&MailboxRecord::flags>},
        {CORVANE_IMAP_PROP_MAILBOX_LIST_NAME, mailboxText<&MailboxRecord::name>},
        {CORVANE_IMAP_PROP_MAILBOX_LIST_DELIMITER, mailboxText<&MailboxRecord::delimiter>},
        {CORVANE_IMAP_PROP_REMOTE_PORT, connection::remotePort},
        {CORVANE_IMAP_PROP_REMOTE_HOST, connection::remoteHost},
        {CORVANE_IMAP_PROP_MESSAGE, bytes<&ImapEngine::messageText>()},
        {CORVANE_IMAP_PROP_MESSAGE_CONTENT_ENCODING, text<&ImapEngine::contentEncoding, readOnly>()},
        {CORVANE_IMAP_PROP_MESSAGE_CONTENT_TYPE, text<&ImapEngine::contentType, readOnly>()},
        {CORVANE_IMAP_PROP_MESSAGE_COUNT, integer<&ImapEngine::messageCount, readOnly>()},
        {CORVANE_IMAP_PROP_MESSAGE_DATE, envelopeText<&Envelope::date>},
        {CORVANE_IMAP_PROP_MESSAGE_INTERNAL_DATE, text<&ImapEngine::internalDate, readOnly>()},
        {CORVANE_IMAP_PROP_MESSAGE_FLAGS, text<&ImapEngine::messageFlags>()},
        {CORVANE_IMAP_PROP_MESSAGE_FROM, envelopeText<&Envelope::from>},
        {CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT, integer<&headerCount, &setHeaderCount>()},
        {CORVANE_IMAP_PROP_MESSAGE_HEADER_FIELD, text<&headerField, &setHeaderField>().indexed<&headerCount>()},
        {CORVANE_IMAP_PROP_MESSAGE_HEADER_VALUE, text<&headerValue, &setHeaderValue>().indexed<&headerCount>()},
        {CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT, text<&ImapEngine::headersText, &ImapEngine::setHeadersText>()},
        {CORVANE_IMAP_PROP_MESSAGE_ID, text<&ImapEngine::messageId, readOnly>()},
        {CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT, integer<&countOf<&ImapEngine::messageInfos>>()},
        {CORVANE_IMAP_PROP_MESSAGE_INFO_DATE, infoText<&MessageInfoRecord::date>},
        {CORVANE_IMAP_PROP_MESSAGE_INFO_FLAGS, infoText<&MessageInfoRecord::flags>},
        {CORVANE_IMAP_PROP_MESSAGE_INFO_FROM, infoText<&MessageInfoRecord::from>},
        {CORVANE_IMAP_PROP_MESSAGE_INFO_MESSAGE_ID, infoText<&MessageInfoRecord::messageId>},
        {CORVANE_IMAP_PROP_MESSAGE_INFO_SIZE,
         integer64<&fieldOf<&ImapEngine::messageInfos, &MessageInfoRecord::size>>()
             .indexed<&countOf<&ImapEngine::messageInfos>>(
                 {.quietGet = true, .quietText = "Invalid index (MessageInfoIndex)."})},
        {CORVANE_IMAP_PROP_MESSAGE_INFO_SUBJECT, infoText<&MessageInfoRecord::subject>},
        {CORVANE_IMAP_PROP_MESSAGE_IN_REPLY_TO, envelopeText<&Envelope::inReplyTo>},
        {CORVANE_IMAP_PROP_MESSAGE_ID_HEADER, envelopeText<&Envelope::messageIdHeader>},
        {CORVANE_IMAP_PROP_MESSAGE_PART_COUNT, integer<&countOf<&ImapEngine::messageParts>>()},
        {CORVANE_IMAP_PROP_MESSAGE_PART_DISPOSITION, partText<&MessagePartRecord::disposition>},
        {CORVANE_IMAP_PROP_MESSAGE_PART_ENCODING, partText<&MessagePartRecord::encoding>},
        {CORVANE_IMAP_PROP_MESSAGE_PART_CONTENT_ID, partText<&MessagePartRecord::contentId>},
        {CORVANE_IMAP_PROP_MESSAGE_PART_CONTENT_TYPE, partText<&MessagePartRecord::contentType>},
        {CORVANE_IMAP_PROP_MESSAGE_PART_FILE_NAME, partText<&MessagePartRecord::fileName>},
        {CORVANE_IMAP_PROP_MESSAGE_PART_ID, partText<&MessagePartRecord::partId>},
        {CORVANE_IMAP_PROP_MESSAGE_PART_MULTIPART_SUBTYPE, partText<&MessagePartRecord::multipartSubtype>},
        {CORVANE_IMAP_PROP_MESSAGE_PART_PARAMETERS, partText<&MessagePartRecord::parameters>},
        {CORVANE_IMAP_PROP_MESSAGE_PART_SIZE,
         integer64<&fieldOf<&ImapEngine::messageParts, &MessagePartRecord::size>>()
             .indexed<&countOf<&ImapEngine::messageParts>>(
                 {.quietGet = true, .quietText = "Invalid index (MessagePartIndex)."})},
        {CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_COUNT, integer<&recipientCount>()},
        {CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_ADDRESS, recipientText<&Recipient::address>},
        {CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_NAME, recipientText<&Recipient::name>},
        {CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_OPTIONS, recipientText<&Recipient::options>},
        {CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_TYPE,
         integer<&recipientField<&Recipient::type>>().indexed<&recipientCount>({.quietGet = true})},
        {CORVANE_IMAP_PROP_MESSAGE_REPLY_TO, envelopeText<&Envelope::replyTo>},
        {CORVANE_IMAP_PROP_MESSAGE_SENDER, envelopeText<&Envelope::sender>},
        {CORVANE_IMAP_PROP_MESSAGE_SET, text<&ImapEngine::messageSet>()},
        {CORVANE_IMAP_PROP_MESSAGE_SIZE, integer64<&ImapEngine::messageSize, readOnly>()},
        {CORVANE_IMAP_PROP_MESSAGE_SUBJECT, envelopeText<&Envelope::subject>},
        {CORVANE_IMAP_PROP_MESSAGE_TEXT, text<&ImapEngine::messageText>()},
        {CORVANE_IMAP_PROP_OVERWRITE, integer<&ImapEngine::overwrite>()},
        {CORVANE_IMAP_PROP_PASSWORD, text<&ImapClient::password>()},
        {CORVANE_IMAP_PROP_PEEK_MODE, integer<&ImapEngine::peekMode>()},
        {CORVANE_IMAP_PROP_RECENT_COUNT, integer<&ImapEngine::recentCount, readOnly>()},
        {CORVANE_IMAP_PROP_SORT_CRITERIA, text<&ImapEngine::sortCriteria>()},
        // Here the accepted certificate is only set, never read back.
        {CORVANE_IMAP_PROP_SSL_ACCEPT_SERVER_CERT, bytes<writeOnly, &TlsSettings::acceptedServerCert>()},
        {CORVANE_IMAP_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_IMAP_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_IMAP_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_IMAP_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_IMAP_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_IMAP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_IMAP_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_IMAP_PROP_START_BYTE, integer64<&ImapEngine::startByte>()},
        {CORVANE_IMAP_PROP_TIMEOUT, connection::timeout},
        {CORVANE_IMAP_PROP_UID_MODE, integer<&ImapEngine::uidMode, &ImapEngine::setUidMode>()},
        {CORVANE_IMAP_PROP_UID_VALIDITY, text<&ImapEngine::uidValidity, readOnly>()},
        {CORVANE_IMAP_PROP_USER, text<&ImapClient::user>()},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_IMAP_METHOD_ADD_MESSAGE_FLAGS, method<&ImapEngine::addMessageFlags>()},
        {CORVANE_IMAP_METHOD_APPEND_MESSAGE, method<&ImapEngine::appendMessage>()},
        {CORVANE_IMAP_METHOD_CHECK_MAILBOX, method<&ImapEngine::checkMailbox>()},
        {CORVANE_IMAP_METHOD_CLOSE_MAILBOX, method<&ImapEngine::closeMailbox>()},
        {CORVANE_IMAP_METHOD_CONFIG, configMethod},
        {CORVANE_IMAP_METHOD_CONNECT, method<&ImapEngine::connect>()},
        {CORVANE_IMAP_METHOD_COPY_MESSAGES, method<&ImapEngine::copyMessages>()},
        {CORVANE_IMAP_METHOD_CREATE_MAILBOX, method<&ImapEngine::createMailbox>()},
        {CORVANE_IMAP_METHOD_MARK_MESSAGES_DELETED, method<&ImapEngine::markMessagesDeleted>()},
        {CORVANE_IMAP_METHOD_DELETE_MAILBOX, method<&ImapEngine::deleteMailbox>()},
        {CORVANE_IMAP_METHOD_DELETE_MAILBOX_ACL, method<&ImapEngine::deleteMailboxAcl>()},
        {CORVANE_IMAP_METHOD_DISCONNECT, method<&ImapEngine::logout>()},
        {CORVANE_IMAP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_IMAP_METHOD_EXAMINE_MAILBOX, method<&ImapEngine::examineMailbox>()},
        {CORVANE_IMAP_METHOD_EXPUNGE_MAILBOX, method<&ImapEngine::expungeMailbox>()},
        {CORVANE_IMAP_METHOD_FETCH_MESSAGE_HEADERS, method<&ImapEngine::fetchMessageHeaders>()},
        {CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO, method<&ImapEngine::fetchMessageInfo>()},
        {CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, method<&ImapEngine::fetchMessagePart>()},
        {CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART_HEADERS, method<&ImapEngine::fetchMessagePartHeaders>()},
        {CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT, method<&ImapEngine::fetchMessageText>()},
        {CORVANE_IMAP_METHOD_GET_MAILBOX_ACL, method<&ImapEngine::getMailboxAcl>()},
        {CORVANE_IMAP_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_IMAP_METHOD_LIST_MAILBOXES, method<&ImapEngine::listMailboxes>()},
        {CORVANE_IMAP_METHOD_LIST_SUBSCRIBED_MAILBOXES, method<&ImapEngine::listSubscribedMailboxes>()},
        {CORVANE_IMAP_METHOD_LOCALIZE_DATE, method<&localizeDate>()},
        {CORVANE_IMAP_METHOD_MOVE_MESSAGES, method<&ImapEngine::moveMessages>()},
        {CORVANE_IMAP_METHOD_NOOP, method<&ImapEngine::noop>()},
        {CORVANE_IMAP_METHOD_RENAME_MAILBOX, method<&ImapEngine::renameMailbox>()},
        {CORVANE_IMAP_METHOD_SET_MESSAGE_FLAGS, method<&ImapEngine::setMessageFlags>()},
        {CORVANE_IMAP_METHOD_SEARCH_MAILBOX, method<&ImapEngine::searchMailbox>()},
        {CORVANE_IMAP_METHOD_SELECT_MAILBOX, method<&ImapEngine::selectMailbox>()},
        {CORVANE_IMAP_METHOD_SET_MAILBOX_ACL, method<&ImapEngine::setMailboxAcl>()},
        {CORVANE_IMAP_METHOD_SUBSCRIBE_MAILBOX, method<&ImapEngine::subscribeMailbox>()},
        {CORVANE_IMAP_METHOD_REMOVE_MESSAGE_FLAGS, method<&ImapEngine::removeMessageFlags>()},
        {CORVANE_IMAP_METHOD_UNSUBSCRIBE_MAILBOX, method<&ImapEngine::unsubscribeMailbox>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_IMAP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_IMAP_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_IMAP_EVENT_ERROR, Event::Error},
        {CORVANE_IMAP_EVENT_HEADER, Event::Header},
        {CORVANE_IMAP_EVENT_MAILBOX_ACL_ENTRY, Event::MailboxAclEntry},
        {CORVANE_IMAP_EVENT_MAILBOX_LIST_ENTRY, Event::MailboxListEntry},
        {CORVANE_IMAP_EVENT_MESSAGE_INFO, Event::MessageInfo},
        {CORVANE_IMAP_EVENT_MESSAGE_PART, Event::MessagePart},
        {CORVANE_IMAP_EVENT_PROTOCOL_TRACE, Event::ProtocolTrace},
        {CORVANE_IMAP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_IMAP_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_IMAP_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_IMAP_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(IMAPS, ImapComponent)

} // namespace corvane
