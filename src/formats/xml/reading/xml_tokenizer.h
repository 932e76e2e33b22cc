// Finds the text, tags and other markup in XML or HTML, wherever its pieces are cut. It never looks ahead, so a token
// is reported as soon as its last byte has arrived.
#pragma once

#include "formats/xml/reading/xml_pending_text.h"
#include "formats/xml/reading/xml_scanner.h"
#include "formats/xml/reading/xml_special_markup.h"
#include "formats/xml/reading/xml_token_sink.h"
#include "formats/xml/xml_options.h"

#include <string>
#include <string_view>

namespace corvane {

class XmlTokenizer {
public:
    XmlTokenizer(XmlTokenSink& sink, const XmlOptions& options) : sink_(sink), options_(options), text_(sink) {}

    void reset();
    Status feed(std::string_view piece);
    /// Delivers the last text. In HTML that includes unfinished markup.
    Status finish();
    bool isBetweenMarkup() const { return state_ == State::Text || state_ == State::AfterMarkup; }

    /// The markup being read, from its "<" to the last byte read.
    XmlSpan markup() const { return {markupStart_, input_.position()}; }
    /// What has been read of the piece since the last call.
    std::string_view takeInput() { return input_.takeInput(); }
    /// How much of the document has been read.
    std::size_t position() const { return input_.position(); }
    /// Counts on as if `length` more bytes had stood before the markup being read.
    void shiftOffsets(std::size_t length);

    /// The attribute whose value is being read, or null.
    const XmlAttributeToken* valueBeingRead() const {
        return state_ == State::QuotedValue || state_ == State::UnquotedValue ? attribute_ : nullptr;
    }

    /// In a script, start tags are text.
    void setInScript(bool inScript) { inScript_ = inScript; }

private:
    enum class State {
        Text,
        TrailByte,
        AfterMarkup,
        Reference,
        MarkupStart,
        StartTagName,
        BetweenAttributes,
        TagSlash,
        AttributeName,
        AfterAttributeName,
        BeforeValue,
        QuotedValue,
        UnquotedValue,
        UnquotedSlash,
        EndTagStart,
        EndTagName,
        AfterEndTagName,
        EndTagRemainder,
        SpecialMarkup,
    };

    /// Each of the read functions serves the state of its name, and is called only when there is a byte to read.
    Status step();

    Status readText();
    Status readTrailByte();
    Status readAfterMarkup();
    Status readReference();
    Status readMarkupStart();

    Status readStartTagName();
    Status readBetweenAttributes();
    Status readTagSlash();
    Status readAttributeName();
    Status readAfterAttributeName();
    Status readBeforeValue();
    Status readQuotedValue();
    Status readUnquotedValue();
    Status readUnquotedSlash();

    Status readEndTagStart();
    Status readEndTagName();
    Status readAfterEndTagName();
    Status readEndTagRemainder();
    Status readSpecialMarkup();

    /// Tells whether the name has ended, as XmlScanner::collect() does.
    bool collectTagName();
    Status enter(State state);
    Status proceed(Status (XmlTokenizer::*read)());
    Status beginReference();
    Status endReference(bool closed);
    Status endStartTag(bool isEmpty);
    Status endAttribute(std::size_t valueEnd, std::size_t end);
    bool isInUnreportedMarkup() const;

    const ByteSet& nameStart() const { return options_.xmlMode ? xmlNameStart : htmlNameStart; }
    const ByteSet& nameBytes() const { return options_.xmlMode ? xmlNameBytes : htmlNameBytes; }

    XmlTokenSink& sink_;
    const XmlOptions& options_;

    State state_ = State::Text;
    /// The state that a reference has interrupted.
    State resumed_ = State::Text;
    bool inScript_ = false;
    /// What ends a quoted value.
    char quote_ = 0;

    XmlScanner input_;
    std::size_t markupStart_ = 0;

    XmlPendingText text_;
    XmlSpecialMarkup special_{input_, sink_, options_};
    /// The name of the tag being read: where it lies in the piece, or in tagName_ when it does not lie there whole.
    std::string_view tag_;
    std::string tagName_;
    std::string referenceName_;
    /// Lent by the sink, from the start of the attribute until its end.
    XmlAttributeToken* attribute_ = nullptr;
    /// In HTML, the markup in which the last piece ended, as it was written.
    std::string unfinished_;
};

} // namespace corvane
