#include "components/mail/mailers/html_mailer_engine.h"

#include "foundation/text/ascii.h"

#include <algorithm>

namespace corvane {
namespace {

/// How far a host may grow the list. The HTML itself may name any number of images.
constexpr std::ptrdiff_t maxAddedImages = 256;

} // namespace

Status HtmlMailerEngine::setHtml(std::string text) {
    source_.setText(std::move(text));
    return loadHtml();
}

Status HtmlMailerEngine::setHtmlFile(std::string path) {
    source_.setFileName(std::move(path));
    return source_.fileName().empty() ? Status() : loadHtml();
}

Status HtmlMailerEngine::loadHtml() {
    LoadedHtml loaded = parsesHtml ? source_.convert(charsetMode()) : source_.read();
    loaded.content.plainText = inMailCharset(std::move(loaded.content.plainText));
    const Status markupOutcome = loaded.content.outcome;
    Status fileOutcome = loaded.fileOutcome;
    html_ = std::move(loaded);
    if (markupOutcome.failed())
        fireError(markupOutcome.code(), markupOutcome.description());
    return fileOutcome;
}

Status HtmlMailerEngine::setImageCount(int count) {
    if (count < 0 || count > std::max(maxAddedImages, std::ssize(images())))
        return fail(CORVANE_ERR_OUT_OF_MEMORY);
    images().resize(static_cast<std::size_t>(count));
    return {};
}

Status HtmlMailerEngine::resetAroundHtml() {
    CORVANE_TRY(resetWithAttachments());
    setOtherHeaders({});
    return {};
}

Result<MessageBody> HtmlMailerEngine::composeBody() {
    if (destination() == Destination::Server && html().empty() && attachmentCount() == 0)
        return composePlain(inMailCharset(plainText()));
    if (html_.content.images.empty() && html_.content.linkedFiles.empty())
        return composeMultipart(alternativePart());
    Result<Attachment> related = relatedPart();
    CORVANE_TRY(related);
    return composeMultipart(std::move(*related));
}

Attachment HtmlMailerEngine::alternativePart() const {
    Attachment alternative;
    alternative.contentType = "multipart/alternative";
    alternative.parts.push_back(textPart("text/plain", inMailCharset(plainText())));
    if (!html().empty())
        alternative.parts.push_back(textPart("text/html", inMailCharset(html())));
    return alternative;
}

Result<Attachment> HtmlMailerEngine::relatedPart() const {
    Attachment related;
    related.contentType = "multipart/related";
    related.parts.push_back(alternativePart());
    const auto add = [&related](Result<Attachment> part) {
        if (part.ok())
            related.parts.push_back(std::move(*part));
        return part.status();
    };
    for (const EmbeddedFile& image : html_.content.images)
        CORVANE_TRY(add(imagePart(image)));
    for (const EmbeddedFile& file : html_.content.linkedFiles)
        CORVANE_TRY(add(embeddedPart(file)));
    return related;
}

Result<Attachment> HtmlMailerEngine::embeddedPart(const EmbeddedFile& file) const {
    Attachment part;
    CORVANE_TRY(part.setFile(html_.pathOf(file.path)));
    part.contentId = concat({"<", file.contentId, ">"});
    return part;
}

Result<Attachment> HtmlMailerEngine::imagePart(const EmbeddedFile& image) const {
    Result<Attachment> part = embeddedPart(image);
    CORVANE_TRY(part);
    part->encoding = TransferEncoding::Base64;
    part->contentDisposition = "inline";
    if (!image.contentType.empty())
        part->contentType = image.contentType;
    return part;
}

} // namespace corvane
