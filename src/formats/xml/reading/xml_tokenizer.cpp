#include "formats/xml/reading/xml_tokenizer.h"

#include "formats/xml/xml_error.h"
#include "foundation/codecs/japanese.h"

namespace corvane {
namespace {

constexpr ByteSet textBytes = ~ByteSet("<&\n");
constexpr ByteSet asciiTextBytes = ByteSet::range(0, 0x7F).without("<&\n");
constexpr ByteSet attributeNameBytes = (~xmlWhitespace).without("/=>");
constexpr ByteSet doubleQuotedBytes = ~ByteSet("\"&");
constexpr ByteSet singleQuotedBytes = ~ByteSet("'&");
constexpr ByteSet unquotedBytes = (~xmlWhitespace).without("&/>");
constexpr ByteSet declarationBytes = ~ByteSet(">\"'[");

bool removeSuffix(std::string& text, std::string_view suffix) {
    if (!text.ends_with(suffix))
        return false;
    text.resize(text.size() - suffix.size());
    return true;
}

} // namespace

void XmlTokenizer::reset() {
    state_ = State::Text;
    inScript_ = false;
    rest_ = untaken_ = {};
    pieceEnd_ = markupStart_ = 0;
    text_.clear();
    unfinished_.clear();
}

Status XmlTokenizer::feed(std::string_view piece) {
    rest_ = untaken_ = piece;
    pieceEnd_ += piece.size();
    while (!rest_.empty())
        CORVANE_TRY(step());

    if (!options_.xmlMode && isInUnreportedMarkup()) {
        if (const std::size_t length = pieceEnd_ - markupStart_; length <= piece.size())
            unfinished_ = piece.substr(piece.size() - length);
        else
            unfinished_ += piece;
    }
    return {};
}

Status XmlTokenizer::finish() {
    if (!options_.xmlMode) {
        if (isInUnreportedMarkup())
            text_.buffer() += unfinished_;
        else if (state_ == State::Reference)
            CORVANE_TRY(endReference(false));
        state_ = State::Text;
    }
    return text_.deliverBeforeMarkup(options_.preserveWhitespace);
}

void XmlTokenizer::shiftOffsets(std::size_t length) {
    markupStart_ += length;
    pieceEnd_ += length;
}

bool XmlTokenizer::isInUnreportedMarkup() const {
    if (state_ == State::Reference)
        return resumed_ != State::Text;
    return !isBetweenMarkup() && state_ != State::TrailByte && state_ != State::EndTagRemainder &&
           state_ != State::XmlCommentEnd;
}

inline Status XmlTokenizer::step() {
    // clang-format off
    switch (state_) {
    case State::Text:                 return readText();
    case State::TrailByte:            return readTrailByte();
    case State::AfterMarkup:          return readAfterMarkup();
    case State::Reference:            return readReference();
    case State::MarkupStart:          return readMarkupStart();
    case State::StartTagName:         return readStartTagName();
    case State::BetweenAttributes:    return readBetweenAttributes();
    case State::TagSlash:             return readTagSlash();
    case State::AttributeName:        return readAttributeName();
    case State::AfterAttributeName:   return readAfterAttributeName();
    case State::BeforeValue:          return readBeforeValue();
    case State::QuotedValue:          return readQuotedValue();
    case State::UnquotedValue:        return readUnquotedValue();
    case State::UnquotedSlash:        return readUnquotedSlash();
    case State::EndTagStart:          return readEndTagStart();
    case State::EndTagName:           return readEndTagName();
    case State::AfterEndTagName:      return readAfterEndTagName();
    case State::EndTagRemainder:      return readEndTagRemainder();
    case State::Instruction:          return readInstruction();
    case State::AfterBang:            return readAfterBang();
    case State::AfterBangDash:        return readAfterBangDash();
    case State::XmlComment:           return readXmlComment();
    case State::XmlCommentDash:       return readXmlCommentDash();
    case State::XmlCommentEnd:        return readXmlCommentEnd();
    case State::HtmlComment:          return readHtmlComment();
    case State::Declaration:          return readDeclaration();
    case State::DeclarationEnclosure: return readDeclarationEnclosure();
    case State::SectionId:            return readSectionId();
    case State::SectionText:          return readSectionText();
    }
    // clang-format on
    return xmlFailure(CORVANE_ERR_XML_END_STATE);
}

inline Status XmlTokenizer::enter(State state) {
    state_ = state;
    return {};
}

// ---- Text and references ----

Status XmlTokenizer::readText() {
    if (!collect(options_.charsetMode == CharsetMode::Japanese ? asciiTextBytes : textBytes, text_.buffer()))
        return {};
    const char c = take();
    if (c == '<') {
        markupStart_ = position() - 1;
        state_ = State::MarkupStart;
        return text_.deliverBeforeMarkup(options_.preserveWhitespace);
    }
    if (c == '&')
        return beginReference();
    text_.buffer() += c;
    if (c == '\n')
        return text_.deliverLine();
    // What was decoded from a named encoding is UTF-8, whatever the charset mode.
    return enter(isShiftJisLead(c) && options_.inputEncoding == XmlEncoding::Bytes ? State::TrailByte : State::Text);
}

Status XmlTokenizer::readTrailByte() {
    text_.buffer() += take();
    return enter(State::Text);
}

Status XmlTokenizer::readAfterMarkup() {
    if (!collect(xmlWhitespace, text_.buffer()))
        return {};
    state_ = State::Text;
    return rest_.front() == '<' || !options_.preserveWhitespace ? text_.deliverAfterMarkup() : Status();
}

Status XmlTokenizer::beginReference() {
    referenceName_.clear();
    resumed_ = state_;
    return enter(State::Reference);
}

Status XmlTokenizer::readReference() {
    if (!collect(nameBytes(), referenceName_))
        return {};
    if (!skip('#'))
        return endReference(skip(';'));
    referenceName_ += '#';
    return {};
}

Status XmlTokenizer::endReference(bool closed) {
    state_ = resumed_;
    CORVANE_TRY(text_.deliverAll());
    return sink_.reference(referenceName_, closed, state_ == State::Text ? text_.buffer() : attribute_.value);
}

Status XmlTokenizer::readMarkupStart() {
    token_.clear();
    if (nameStart().contains(rest_.front()))
        return enter(State::StartTagName);
    if (skip('/'))
        return enter(State::EndTagStart);
    if (skip('?'))
        return enter(State::Instruction);
    if (skip('!'))
        return enter(State::AfterBang);
    text_.buffer() += '<';
    return enter(State::Text);
}

// ---- Start tags ----

Status XmlTokenizer::readStartTagName() {
    if (!collect(nameBytes(), token_))
        return {};
    if (inScript_) {
        append(text_.buffer(), {"<", token_});
        return enter(State::Text);
    }
    const char c = take();
    CORVANE_TRY(sink_.startTagName(token_));
    if (c == '>')
        return endStartTag(false);
    return enter(c == '/' ? State::TagSlash : State::BetweenAttributes);
}

Status XmlTokenizer::readBetweenAttributes() {
    if (!skipWhitespace())
        return {};
    if (skip('>'))
        return endStartTag(false);
    if (skip('/'))
        return enter(State::TagSlash);
    attribute_.source.start = position();
    attribute_.name.clear();
    attribute_.value.clear();
    attribute_.name += take();
    return enter(State::AttributeName);
}

Status XmlTokenizer::readTagSlash() {
    return skip('>') ? endStartTag(true) : enter(State::BetweenAttributes);
}

Status XmlTokenizer::endStartTag(bool isEmpty) {
    state_ = State::AfterMarkup;
    return sink_.startTag(token_, isEmpty);
}

Status XmlTokenizer::readAttributeName() {
    if (!collect(attributeNameBytes, attribute_.name))
        return {};
    attribute_.valueSource.start = position();
    return enter(State::AfterAttributeName);
}

Status XmlTokenizer::readAfterAttributeName() {
    if (!skipWhitespace())
        return {};
    const std::size_t nameEnd = attribute_.valueSource.start;
    return skip('=') ? enter(State::BeforeValue) : endAttribute(nameEnd, nameEnd);
}

Status XmlTokenizer::readBeforeValue() {
    if (!skipWhitespace())
        return {};
    closer_ = rest_.front();
    if (closer_ == '>' && options_.xmlMode)
        return xmlFailure(CORVANE_ERR_XML_MARKUP);
    const bool quoted = skip('"') || skip('\'');
    attribute_.valueSource.start = position();
    return enter(quoted ? State::QuotedValue : State::UnquotedValue);
}

Status XmlTokenizer::readQuotedValue() {
    if (!collect(closer_ == '"' ? doubleQuotedBytes : singleQuotedBytes, attribute_.value))
        return {};
    return take() == '&' ? beginReference() : endAttribute(position() - 1, position());
}

Status XmlTokenizer::readUnquotedValue() {
    if (!collect(unquotedBytes, attribute_.value))
        return {};
    if (skip('&'))
        return beginReference();
    return skip('/') ? enter(State::UnquotedSlash) : endAttribute(position(), position());
}

Status XmlTokenizer::readUnquotedSlash() {
    if (rest_.front() != '>') {
        attribute_.value += '/';
        return enter(State::UnquotedValue);
    }
    CORVANE_TRY(endAttribute(position() - 1, position() - 1));
    return enter(State::TagSlash);
}

Status XmlTokenizer::endAttribute(std::size_t valueEnd, std::size_t end) {
    attribute_.valueSource.end = valueEnd;
    attribute_.source.end = end;
    state_ = State::BetweenAttributes;
    return sink_.attribute(attribute_);
}

// ---- End tags ----

Status XmlTokenizer::readEndTagStart() {
    if (nameStart().contains(rest_.front()))
        return enter(State::EndTagName);
    text_.buffer() += "</";
    return enter(State::Text);
}

Status XmlTokenizer::readEndTagName() {
    return collect(nameBytes(), token_) ? enter(State::AfterEndTagName) : Status();
}

Status XmlTokenizer::readAfterEndTagName() {
    if (!skipWhitespace())
        return {};
    state_ = take() == '>' ? State::AfterMarkup : State::EndTagRemainder;
    return sink_.endTag(token_);
}

Status XmlTokenizer::readEndTagRemainder() {
    if (options_.xmlMode)
        return xmlFailure(CORVANE_ERR_XML_MARKUP);
    return take() == '>' ? enter(State::Text) : Status();
}

// ---- Instructions, comments, declarations and sections ----

Status XmlTokenizer::readInstruction() {
    if (!collectUntil('>', token_))
        return {};
    const char c = take();
    if (!token_.empty()) {
        if (options_.xmlMode && token_.back() != '?') {
            token_ += c;
            return {};
        }
        token_.pop_back();
    }
    state_ = State::AfterMarkup;
    return sink_.processingInstruction(token_);
}

Status XmlTokenizer::readAfterBang() {
    if (skip('>'))
        return enter(State::AfterMarkup);
    if (!options_.htmlComments && skip('['))
        return enter(State::SectionId);
    token_ += take();
    return enter(token_ == "-" ? State::AfterBangDash : State::Declaration);
}

Status XmlTokenizer::readAfterBangDash() {
    token_ += take();
    if (!removeSuffix(token_, "--"))
        return enter(State::Declaration);
    return enter(options_.htmlComments ? State::HtmlComment : State::XmlComment);
}

Status XmlTokenizer::readXmlComment() {
    return collectUntil('-', token_) && skip('-') ? enter(State::XmlCommentDash) : Status();
}

Status XmlTokenizer::readXmlCommentDash() {
    if (!skip('-')) {
        token_ += '-';
        return enter(State::XmlComment);
    }
    state_ = State::XmlCommentEnd;
    return sink_.comment(token_);
}

Status XmlTokenizer::readXmlCommentEnd() {
    return skip('>') ? enter(State::AfterMarkup) : xmlFailure(CORVANE_ERR_XML_MARKUP);
}

Status XmlTokenizer::readHtmlComment() {
    if (!collectUntil('>', token_))
        return {};
    const char c = take();
    // In "<!--->" the opening lends a hyphen to the end.
    if (token_ != "-" && !removeSuffix(token_, "--")) {
        token_ += c;
        return {};
    }
    state_ = State::AfterMarkup;
    return sink_.comment(token_);
}

Status XmlTokenizer::readDeclaration() {
    if (!collect(declarationBytes, token_))
        return {};
    if (skip('>')) {
        state_ = State::AfterMarkup;
        return sink_.declaration(token_);
    }
    token_ += take();
    closer_ = token_.back() == '[' ? ']' : token_.back();
    return enter(State::DeclarationEnclosure);
}

Status XmlTokenizer::readDeclarationEnclosure() {
    if (!collectUntil(closer_, token_))
        return {};
    token_ += take();
    return enter(State::Declaration);
}

Status XmlTokenizer::readSectionId() {
    if (!skipWhitespace())
        return {};
    if (!skip('[')) {
        token_ += take();
        return {};
    }
    sectionText_.clear();
    return enter(State::SectionText);
}

Status XmlTokenizer::readSectionText() {
    if (!collectUntil('>', sectionText_))
        return {};
    sectionText_ += take();
    if (!removeSuffix(sectionText_, "]]>"))
        return {};
    state_ = State::Text;
    return sink_.section(token_, sectionText_);
}

// ---- Reading the piece ----

inline char XmlTokenizer::take() {
    return takeFront(rest_, 1).front();
}

inline bool XmlTokenizer::skip(char expected) {
    if (rest_.front() != expected)
        return false;
    rest_.remove_prefix(1);
    return true;
}

inline bool XmlTokenizer::skipWhitespace() {
    rest_.remove_prefix(xmlWhitespace.span(rest_));
    return !rest_.empty();
}

inline bool XmlTokenizer::collect(const ByteSet& members, std::string& out) {
    if (const std::size_t length = members.span(rest_))
        out += takeFront(rest_, length);
    return !rest_.empty();
}

bool XmlTokenizer::collectUntil(char stop, std::string& out) {
    out += takeFront(rest_, rest_.find(stop));
    return !rest_.empty();
}

} // namespace corvane
