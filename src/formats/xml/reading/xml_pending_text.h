// Character data that has been read but not delivered, because what follows decides whether its final whitespace is
// part of the text.
#pragma once

#include "formats/xml/reading/xml_token_sink.h"

#include <string>
#include <string_view>

namespace corvane {

class XmlPendingText {
public:
    explicit XmlPendingText(XmlTokenSink& sink) : sink_(sink) {}

    /// For appending to.
    std::string& buffer() { return text_; }
    void clear();

    Status deliverAll();
    /// At a line end: the final whitespace stays pending.
    Status deliverLine();
    /// The final whitespace is ignorable, unless it is to be preserved. `run`, read from `runStart` on, ends the text;
    /// when nothing is pending before it, it goes out where it lies in the input rather than as a copy.
    Status deliverBeforeMarkup(bool preserveWhitespace, std::string_view run = {}, std::size_t runStart = 0) {
        // Most markup follows other markup at once.
        if (run.empty() && text_.empty())
            return {};
        return deliverTextBeforeMarkup(preserveWhitespace, run, runStart);
    }
    /// All that is pending, and then `run`, is whitespace that followed markup; a run that nothing precedes goes out
    /// where it lies.
    Status deliverAfterMarkup(std::string_view run);

private:
    Status deliverTextBeforeMarkup(bool preserveWhitespace, std::string_view run, std::size_t runStart);
    /// `leadingWhitespace` bytes at its front are known to be whitespace.
    static std::size_t lengthWithoutFinalWhitespace(std::string_view text, std::size_t leadingWhitespace);

    XmlTokenSink& sink_;
    std::string text_;
    /// How much at the front is known to be whitespace, so that a long run of empty lines is scanned only once.
    std::size_t leadingWhitespace_ = 0;
};

} // namespace corvane
