// The properties and methods that the components which send mail have in common, beside those of every connection.
#pragma once

#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/mail/smtp/smtp_engine.h"
#include "foundation/containers/element_count.h"

namespace corvane::mail {
namespace recipients {

template <RecipientType type>
std::string list(SmtpEngine& engine) {
    return engine.fields().addresses.formatRecipients(type, engine.charsetMode());
}

template <RecipientType type>
void setList(SmtpEngine& engine, std::string_view text) {
    engine.fields().addresses.setRecipients(text, type, engine.charsetMode());
}

template <RecipientType type>
inline constexpr auto ofType = text<&list<type>, &setList<type>>();

inline std::size_t count(MessageFields& fields) {
    return fields.addresses.recipients.size();
}

inline void setCount(MessageFields& fields, int count) {
    setElementCount(fields.addresses.recipients, count);
}

template <auto member>
const ValueOf<member>& field(MessageFields& fields, int index) {
    return fields.addresses.recipients[index].*member;
}

template <auto member>
void setField(MessageFields& fields, int index, ValueOf<member> value) {
    fields.addresses.recipients[index].*member = std::move(value);
}

template <auto member>
inline constexpr auto textField = text<&field<member>, &setField<member>>().template indexed<&count>();

} // namespace recipients

inline constexpr auto authMechanism = integer<&SmtpClient::authMechanism, &SmtpClient::setAuthMechanism>();
inline constexpr auto bcc = recipients::ofType<RecipientType::Bcc>;
inline constexpr auto cc = recipients::ofType<RecipientType::Cc>;
inline constexpr auto command = text<writeOnly, &SmtpEngine::runCommand>();
inline constexpr auto connected = integer<&TcpConnection::isConnected, &SmtpEngine::setConnected>();
inline constexpr auto deliveryNotificationTo = text<&MessageFields::deliveryNotificationTo>();
inline constexpr auto from = text<&MessageFields::from, &SmtpEngine::setFrom>();
inline constexpr auto idle = integer<&SmtpEngine::isIdle>();
inline constexpr auto importance = integer<&MessageFields::importance>();
inline constexpr auto lastReply = text<&SmtpClient::lastReply>();
inline constexpr auto messageDate = text<&MessageFields::shownDate, &SmtpEngine::setMessageDate>();
inline constexpr auto messageId = text<&MessageFields::shownId, &MessageFields::id>();
inline constexpr auto password = text<&SmtpClient::password>();
inline constexpr auto priority = integer<&MessageFields::priority>();
inline constexpr auto readReceiptTo = text<&MessageFields::readReceiptTo>();
inline constexpr auto recipientCount = integer<&recipients::count, &recipients::setCount>();
inline constexpr auto recipientAddress = recipients::textField<&Recipient::address>;
inline constexpr auto recipientName = recipients::textField<&Recipient::name>;
inline constexpr auto recipientOptions = recipients::textField<&Recipient::options>;
inline constexpr auto recipientType =
    integer<&recipients::field<&Recipient::type>, &recipients::setField<&Recipient::type>>()
        .indexed<&recipients::count>({.quietGet = true});
inline constexpr auto replyTo = text<&MessageFields::replyTo, &SmtpEngine::setReplyTo>();
inline constexpr auto sendTo = recipients::ofType<RecipientType::To>;
inline constexpr auto sensitivity = integer<&MessageFields::sensitivity>();
inline constexpr auto subject = text<&MessageFields::subject, &SmtpEngine::setSubject>();
inline constexpr auto user = text<&SmtpClient::user>();

inline constexpr auto connect = method<&SmtpEngine::connect>();
inline constexpr auto disconnect = method<&SmtpEngine::quit>();
inline constexpr auto processQueue = method<&SmtpEngine::processQueue>();
inline constexpr auto queue = method<&SmtpEngine::queueMessage>();
inline constexpr auto send = method<&SmtpEngine::send>();

} // namespace corvane::mail
