/*
 * Holds text back until the caller knows what follows it, then sends it to the sink as characters
 * or as ignorable whitespace. A successful delivery leaves nothing pending, except that
 * deliverLine() may leave whitespace, whose length leadingWhitespace_ records.
 */
#include "formats/xml/reading/xml_pending_text.h"

namespace corvane {

void XmlPendingText::clear() {
    text_.clear();
    leadingWhitespace_ = 0;
}

Status XmlPendingText::deliverAll() {
    if (!text_.empty())
        CORVANE_TRY(sink_.characters(text_, XmlTokenSink::pieced));
    clear();
    return {};
}

Status XmlPendingText::deliverLine() {
    // For "ab \n" the sink gets "ab", and the two bytes " \n" stay, with leadingWhitespace_ at 2.
    if (const std::size_t length = lengthWithoutFinalWhitespace(text_, leadingWhitespace_)) {
        CORVANE_TRY(sink_.characters(std::string_view(text_).substr(0, length), XmlTokenSink::pieced));
        text_.erase(0, length);
    }
    leadingWhitespace_ = text_.size();
    return {};
}

Status XmlPendingText::deliverTextBeforeMarkup(bool preserveWhitespace, std::string_view run, std::size_t runStart) {
    std::string_view rest = run;
    std::size_t at = runStart;
    if (!text_.empty()) {
        // From here rest points into text_, so clear() has to wait until both deliveries are done.
        rest = text_ += run;
        at = XmlTokenSink::pieced;
    }
    if (const std::size_t length =
            preserveWhitespace ? rest.size() : lengthWithoutFinalWhitespace(rest, leadingWhitespace_))
        CORVANE_TRY(sink_.characters(takeFront(rest, length), at));
    if (!rest.empty())
        CORVANE_TRY(sink_.whitespaceBeforeMarkup(rest));
    clear();
    return {};
}

Status XmlPendingText::deliverAfterMarkup(std::string_view run) {
    if (text_.empty())
        return run.empty() ? Status() : sink_.whitespaceAfterMarkup(run);
    text_ += run;
    CORVANE_TRY(sink_.whitespaceAfterMarkup(text_));
    clear();
    return {};
}

// Returns 0, not leadingWhitespace, when it finds nothing but whitespace, so the caller delivers
// no characters.
std::size_t XmlPendingText::lengthWithoutFinalWhitespace(std::string_view text, std::size_t leadingWhitespace) {
    for (std::size_t length = text.size(); length > leadingWhitespace; --length)
        if (!xmlWhitespace.contains(text[length - 1]))
            return length;
    return 0;
}

} // namespace corvane
