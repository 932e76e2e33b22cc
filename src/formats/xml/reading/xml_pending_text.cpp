#include "formats/xml/reading/xml_pending_text.h"

namespace corvane {

void XmlPendingText::clear() {
    text_.clear();
    leadingWhitespace_ = 0;
}

Status XmlPendingText::deliverAll() {
    if (!text_.empty())
        CORVANE_TRY(sink_.characters(text_));
    clear();
    return {};
}

Status XmlPendingText::deliverLine() {
    if (const std::size_t length = lengthWithoutFinalWhitespace()) {
        CORVANE_TRY(sink_.characters(std::string_view(text_).substr(0, length)));
        text_.erase(0, length);
    }
    leadingWhitespace_ = text_.size();
    return {};
}

Status XmlPendingText::deliverBeforeMarkup(bool preserveWhitespace) {
    std::string_view rest = text_;
    if (const std::size_t length = preserveWhitespace ? rest.size() : lengthWithoutFinalWhitespace())
        CORVANE_TRY(sink_.characters(takeFront(rest, length)));
    if (!rest.empty())
        CORVANE_TRY(sink_.whitespaceBeforeMarkup(rest));
    clear();
    return {};
}

Status XmlPendingText::deliverAfterMarkup() {
    if (!text_.empty())
        CORVANE_TRY(sink_.whitespaceAfterMarkup(text_));
    clear();
    return {};
}

std::size_t XmlPendingText::lengthWithoutFinalWhitespace() const {
    for (std::size_t length = text_.size(); length > leadingWhitespace_; --length)
        if (!xmlWhitespace.contains(text_[length - 1]))
            return length;
    return 0;
}

} // namespace corvane
