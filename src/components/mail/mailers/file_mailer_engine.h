// The engine of FileMailerS: a plain text, which becomes the first part of a MIME message when files are attached.
#pragma once

#include "components/mail/mailers/mailer_engine.h"

#include <string>

namespace corvane {

class FileMailerEngine final : public MailerEngine {
public:
    const std::string& bodyText() const { return bodyText_; }
    /// While a message is being sent or queued, the text can only be emptied.
    Status setBodyText(std::string text);

private:
    Result<MessageBody> composeBody() override;
    void onMessageTaken() noexcept override { bodyText_.clear(); }

    std::string bodyText_;
};

} // namespace corvane
