// The properties and methods that the file mailer and the HTML mailer have in common, beside those of all that send
// mail.
#pragma once

#include "components/mail/mailers/mailer_engine.h"
#include "components/mail/smtp/mail_properties.h"

namespace corvane::mailer {

inline constexpr IndexRule attachmentIndex{.text = badAttachmentIndex, .clearsCode = true};
template <auto getter, auto setter>
inline constexpr auto
    attachmentText = text<getter, setter>().template indexed<&MailerEngine::attachmentCount>(attachmentIndex);

inline constexpr auto attachmentCount = integer<&MailerEngine::attachmentCount, &MailerEngine::setAttachmentCount>();
inline constexpr auto attachmentFile = attachmentText<&MailerEngine::attachmentFile, &MailerEngine::setAttachmentFile>;
inline constexpr auto attachmentName = attachmentText<&MailerEngine::attachmentName, &MailerEngine::setAttachmentName>;
inline constexpr auto otherHeaders = text<&MailerEngine::otherHeaders, &MailerEngine::setOtherHeaders>();

inline constexpr auto addAttachment = method<&MailerEngine::addAttachment>();
inline constexpr auto queue = method<&MailerEngine::queueComposed>();
inline constexpr auto send = method<&MailerEngine::sendComposed>();

} // namespace corvane::mailer
