// Finds the text, tags and other markup in XML or HTML, wherever its pieces are cut. It never looks ahead, so a token
// is reported as soon as its last byte has arrived.
#pragma once

#include "formats/xml/reading/xml_pending_text.h"
#include "formats/xml/reading/xml_token_sink.h"
#include "formats/xml/xml_options.h"

#include <optional>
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
    XmlSpan markup() const { return {markupStart_, position()}; }
    /// What has been read of the piece since the last call.
    std::string_view takeInput() { return takeFront(untaken_, untaken_.size() - rest_.size()); }
    /// Counts on as if `length` more bytes had stood before the markup being read.
    void shiftOffsets(std::size_t length);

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
        Instruction,
        AfterBang,
        AfterBangDash,
        XmlComment,
        XmlCommentDash,
        XmlCommentEnd,
        HtmlComment,
        Declaration,
        DeclarationEnclosure,
        SectionId,
        SectionText,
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

    Status readInstruction();
    Status readAfterBang();
    Status readAfterBangDash();
    Status readXmlComment();
    Status readXmlCommentDash();
    Status readXmlCommentEnd();
    Status readHtmlComment();
    Status readDeclaration();
    Status readDeclarationEnclosure();
    Status readSectionId();
    Status readSectionText();

    Status enter(State state);
    Status beginReference();
    Status endReference(bool closed);
    Status endStartTag(bool isEmpty);
    Status endAttribute(std::size_t valueEnd, std::size_t end);
    bool isInUnreportedMarkup() const;

    std::size_t position() const { return pieceEnd_ - rest_.size(); }
    const ByteSet& nameStart() const { return options_.xmlMode ? xmlNameStart : htmlNameStart; }
    const ByteSet& nameBytes() const { return options_.xmlMode ? xmlNameBytes : htmlNameBytes; }
    char take();
    bool skip(char expected);
    /// These three tell whether their run has ended, and so whether the piece has a byte left.
    bool skipWhitespace();
    bool collect(const ByteSet& members, std::string& out);
    bool collectUntil(char stop, std::string& out);

    XmlTokenSink& sink_;
    const XmlOptions& options_;

    State state_ = State::Text;
    /// The state that a reference has interrupted.
    State resumed_ = State::Text;
    bool inScript_ = false;
    /// What ends a quoted value, or a quoted or bracketed part of a declaration.
    char closer_ = 0;

    std::string_view rest_;
    std::string_view untaken_;
    std::size_t pieceEnd_ = 0;
    std::size_t markupStart_ = 0;

    XmlPendingText text_;
    /// The name of a tag or section, or the text of other markup.
    std::string token_;
    std::string sectionText_;
    std::string referenceName_;
    XmlAttributeToken attribute_;
    /// In HTML, the markup in which the last piece ended, as it was written.
    std::string unfinished_;
};

} // namespace corvane
