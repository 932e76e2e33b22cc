// Character data that has been read but not delivered, because what follows decides whether its final whitespace is
// part of the text.
#pragma once

#include "formats/xml/reading/xml_token_sink.h"

#include <string>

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
    /// The final whitespace is ignorable, unless it is to be preserved.
    Status deliverBeforeMarkup(bool preserveWhitespace);
    /// All that is pending is whitespace that followed markup.
    Status deliverAfterMarkup();

private:
    std::size_t lengthWithoutFinalWhitespace() const;

    XmlTokenSink& sink_;
    std::string text_;
    /// How much at the front is known to be whitespace, so that a long run of empty lines is scanned only once.
    std::size_t leadingWhitespace_ = 0;
};

} // namespace corvane
