// The engine of HTMLMailerS. Its message is mixed(related(alternative(text, HTML), images, linked files), attachments),
// without the outer levels that would have only one part.
#pragma once

#include "components/mail/mailers/html_source.h"
#include "components/mail/mailers/mailer_engine.h"

#include <string>
#include <vector>

namespace corvane {

class HtmlMailerEngine final : public MailerEngine {
public:
    /// As it is sent, with "cid:" references.
    const std::string& html() const { return html_.content.htmlText; }
    const std::string& htmlFile() const { return source_.fileName(); }
    // These two derive the plain text and the lists of files anew, unless the file's name is empty.
    Status setHtml(std::string text);
    Status setHtmlFile(std::string path);

    const std::string& plainText() const { return html_.content.plainText; }
    void setPlainText(std::string text) { html_.content.plainText = std::move(text); }

    std::vector<EmbeddedFile>& images() { return html_.content.images; }
    Status setImageCount(int count);

    /// Forgets the attachments and the further header lines too, but keeps the HTML and what came of it.
    Status resetAroundHtml();

    bool parsesHtml = true;

private:
    Status loadHtml();

    Result<MessageBody> composeBody() override;
    Attachment alternativePart() const;
    Result<Attachment> relatedPart() const;
    Result<Attachment> embeddedPart(const EmbeddedFile& file) const;
    Result<Attachment> imagePart(const EmbeddedFile& image) const;

    HtmlSource source_;
    LoadedHtml html_;
};

} // namespace corvane
