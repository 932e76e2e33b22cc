#include "components/mail/mailers/file_mailer_engine.h"

namespace corvane {

Status FileMailerEngine::setBodyText(std::string text) {
    if (!text.empty())
        CORVANE_TRY(checkNoMessageUnderWay());
    bodyText_ = inMailCharset(std::move(text));
    return {};
}

Result<MessageBody> FileMailerEngine::composeBody() {
    if (attachmentCount() == 0)
        return composePlain(bodyText_);
    Attachment text = textPart("text/plain", bodyText_);
    if (charsetMode() == CharsetMode::Japanese)
        text.encoding = TransferEncoding::SevenBit;
    return composeMultipart(std::move(text));
}

} // namespace corvane
