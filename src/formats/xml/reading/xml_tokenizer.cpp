/*
 * Splits a document that arrives in pieces into tokens for a sink. feed() loops over a state
 * machine whose read functions consume input_ and return when the piece runs out, so a token can
 * break at any byte. Text gathers in text_ and is handed on before markup or a reference is
 * reported, which keeps the sink's calls in document order. Markup behind "<?" or "<!" is left to
 * special_. finish() settles what is still open after the last piece, and reset() prepares for
 * another document.
 */
#include "formats/xml/reading/xml_tokenizer.h"

#include "formats/xml/xml_error.h"
#include "foundation/codecs/japanese.h"

namespace corvane {
namespace {

constexpr ByteSet asciiTextBytes = asciiBytes.without("<&\n");
constexpr ByteSet attributeNameBytes = (~xmlWhitespace).without("/=>");
// The slash is left out so that `a=b/>` can be told from `a=b/c`.
constexpr ByteSet unquotedBytes = (~xmlWhitespace).without("&/>");

} // namespace

void XmlTokenizer::reset() {
    // Members not reset here, such as resumed_, attribute_ and quote_, are set on the way into the
    // states that read them.
    state_ = State::Text;
    inScript_ = false;
    input_ = {};
    markupStart_ = 0;
    text_.clear();
    tag_ = {};
    tagName_.clear();
    unfinished_.clear();
}

Status XmlTokenizer::feed(std::string_view piece) {
    input_.begin(piece);
    while (input_.hasByte())
        CORVANE_TRY(step());

    // The name of a tag that goes on in the next piece must outlive this one.
    if (tag_.data() != tagName_.data())
        tag_ = tagName_.assign(tag_);

    if (!options_.xmlMode && isInUnreportedMarkup()) {
        // The length counts from the "<" to the end of the piece. After `ab<i x` it is 6 - 2 = 4,
        // so the markup began in this piece and `<i x` is kept. If ` y` follows, the length 6
        // exceeds 2 and the whole piece is appended.
        if (const std::size_t length = input_.position() - markupStart_; length <= piece.size())
            unfinished_ = piece.substr(piece.size() - length);
        else
            unfinished_ += piece;
    }
    return {};
}

Status XmlTokenizer::finish() {
    if (!options_.xmlMode) {
        // Outside XML mode, markup that never ended is given back as text, just as it was written.
        // A reference still open in text is resolved as unclosed instead.
        if (isInUnreportedMarkup())
            text_.buffer() += unfinished_;
        else if (state_ == State::Reference)
            CORVANE_TRY(endReference(false));
        state_ = State::Text;
    }
    return text_.deliverBeforeMarkup(options_.preserveWhitespace);
}

void XmlTokenizer::shiftOffsets(std::size_t length) {
    // Both values move together, so the distance between them that feed() measures stays the same.
    markupStart_ += length;
    input_.shift(length);
}

bool XmlTokenizer::isInUnreportedMarkup() const {
    // A reference in text is no markup, but one in an attribute value lies inside a tag that is
    // still open.
    if (state_ == State::Reference)
        return resumed_ != State::Text;
    if (state_ == State::SpecialMarkup)
        return !special_.hasReported();
    // A trail byte belongs to text, and the remainder of an end tag comes after endTag() has been
    // called.
    return !isBetweenMarkup() && state_ != State::TrailByte && state_ != State::EndTagRemainder;
}

inline Status XmlTokenizer::step() {
    // clang-format off
    switch (state_) {
    case State::Text:               return readText();
    case State::TrailByte:          return readTrailByte();
    case State::AfterMarkup:        return readAfterMarkup();
    case State::Reference:          return readReference();
    case State::MarkupStart:        return readMarkupStart();
    case State::StartTagName:       return readStartTagName();
    case State::BetweenAttributes:  return readBetweenAttributes();
    case State::TagSlash:           return readTagSlash();
    case State::AttributeName:      return readAttributeName();
    case State::AfterAttributeName: return readAfterAttributeName();
    case State::BeforeValue:        return readBeforeValue();
    case State::QuotedValue:        return readQuotedValue();
    case State::UnquotedValue:      return readUnquotedValue();
    case State::UnquotedSlash:      return readUnquotedSlash();
    case State::EndTagStart:        return readEndTagStart();
    case State::EndTagName:         return readEndTagName();
    case State::AfterEndTagName:    return readAfterEndTagName();
    case State::EndTagRemainder:    return readEndTagRemainder();
    case State::SpecialMarkup:      return readSpecialMarkup();
    }
    // clang-format on
    return xmlFailure(CORVANE_ERR_XML_END_STATE);
}

inline Status XmlTokenizer::enter(State state) {
    state_ = state;
    return {};
}

/// Reads on in the state just entered, as the loop in feed() would, but without a round through it.
inline Status XmlTokenizer::proceed(Status (XmlTokenizer::*read)()) {
    // The read functions may peek at once, which needs a byte. If there is none, the state already
    // set lets feed() go on with the next piece.
    return input_.hasByte() ? (this->*read)() : Status();
}

// ---- Text and references ----

Status XmlTokenizer::readText() {
    const std::size_t runStart = input_.position();
    const std::string_view run = options_.charsetMode == CharsetMode::Japanese ? input_.takeRun(asciiTextBytes)
                                                                               : input_.takeRunUntil<'<', '&', '\n'>();
    if (!input_.hasByte()) {
        // The piece does not outlive this call of feed(), so the run has to be copied.
        text_.buffer() += run;
        return {};
    }
    const char c = input_.take();
    if (c == '<') {
        // The "<" has been taken already, hence the step back by one.
        markupStart_ = input_.position() - 1;
        state_ = State::MarkupStart;
        CORVANE_TRY(text_.deliverBeforeMarkup(options_.preserveWhitespace, run, runStart));
        return proceed(&XmlTokenizer::readMarkupStart);
    }
    text_.buffer() += run;
    if (c == '&')
        return beginReference();
    text_.buffer() += c;
    if (c == '\n')
        return text_.deliverLine();
    // What was decoded from a named encoding is UTF-8, whatever the charset mode.
    return enter(isShiftJisLead(c) && options_.inputEncoding == XmlEncoding::Bytes ? State::TrailByte : State::Text);
}

Status XmlTokenizer::readTrailByte() {
    // Taken without a look, because a trail byte can have the value of a lead byte. In 0x83 0x83
    // "<" the second byte would otherwise count as a lead and swallow the "<".
    text_.buffer() += input_.take();
    return enter(State::Text);
}

Status XmlTokenizer::readAfterMarkup() {
    const std::string_view run = input_.takeRun(xmlWhitespace);
    if (!input_.hasByte()) {
        text_.buffer() += run;
        return {};
    }
    state_ = State::Text;
    // Whitespace goes out separately when markup follows or when it need not be preserved.
    // Otherwise it stays in the buffer as the start of the text behind it.
    if (input_.peek() == '<' || !options_.preserveWhitespace)
        CORVANE_TRY(text_.deliverAfterMarkup(run));
    else
        text_.buffer() += run;
    return proceed(&XmlTokenizer::readText);
}

Status XmlTokenizer::beginReference() {
    referenceName_.clear();
    // One of Text, QuotedValue or UnquotedValue. This relies on callers setting state_ before they
    // read on through proceed().
    resumed_ = state_;
    return enter(State::Reference);
}

Status XmlTokenizer::readReference() {
    if (!input_.collect(nameBytes(), referenceName_))
        return {};
    if (!input_.skip('#'))
        return endReference(input_.skip(';'));
    // The state stays, so `&#65;` takes two rounds: the first adds "#", the second "65" and then
    // finds the ";".
    referenceName_ += '#';
    return {};
}

Status XmlTokenizer::endReference(bool closed) {
    // The old state is restored first because it decides below whether the result goes into the
    // text or into the attribute value.
    state_ = resumed_;
    CORVANE_TRY(text_.deliverAll());
    return sink_.reference(referenceName_, closed, state_ == State::Text ? text_.buffer() : attribute_->value);
}

Status XmlTokenizer::readMarkupStart() {
    tag_ = {};
    // An empty tagName_ tells collectTagName() that no part of the name came from an earlier
    // piece.
    tagName_.clear();
    if (nameStart().contains(input_.peek())) {
        state_ = State::StartTagName;
        return readStartTagName();
    }
    if (input_.skip('/')) {
        state_ = State::EndTagStart;
        return proceed(&XmlTokenizer::readEndTagStart);
    }
    if (special_.begin())
        return enter(State::SpecialMarkup);
    // A "<" that opens no markup is text, as in `a < b`. The byte behind it is still unread and is
    // handled as text too.
    text_.buffer() += '<';
    return enter(State::Text);
}

// Returns whether the name has ended within the piece. A name that lies whole in one piece stays a
// view into it. One split as `<ta` and `ble>` is joined in tagName_, and tag_ then points there.
bool XmlTokenizer::collectTagName() {
    const std::string_view run = input_.takeRun(nameBytes());
    if (tagName_.empty() && input_.hasByte()) {
        tag_ = run;
        return true;
    }
    tag_ = tagName_ += run;
    return input_.hasByte();
}

// ---- Start tags ----

Status XmlTokenizer::readStartTagName() {
    if (!collectTagName())
        return {};
    // Inside a script a start tag is text, so `i<n` gets its "<" and name back. End tags are still
    // recognized.
    if (inScript_) {
        append(text_.buffer(), {"<", tag_});
        return enter(State::Text);
    }
    const char c = input_.take();
    CORVANE_TRY(sink_.startTagName(tag_));
    if (c == '>')
        return endStartTag(false);
    if (c == '/')
        return enter(State::TagSlash);
    state_ = State::BetweenAttributes;
    return proceed(&XmlTokenizer::readBetweenAttributes);
}

Status XmlTokenizer::readBetweenAttributes() {
    if (!input_.skipWhitespace())
        return {};
    if (input_.skip('>'))
        return endStartTag(false);
    if (input_.skip('/'))
        return enter(State::TagSlash);
    attribute_ = &sink_.attributeSlot();
    attribute_->source.start = input_.position();
    attribute_->name.clear();
    attribute_->value.clear();
    // The first byte is taken whatever it is, so a name has at least one byte and each round moves
    // forward.
    attribute_->name += input_.take();
    state_ = State::AttributeName;
    return proceed(&XmlTokenizer::readAttributeName);
}

Status XmlTokenizer::readTagSlash() {
    // A slash without ">" behind it is dropped, and the attributes go on.
    return input_.skip('>') ? endStartTag(true) : enter(State::BetweenAttributes);
}

Status XmlTokenizer::endStartTag(bool isEmpty) {
    state_ = State::AfterMarkup;
    return sink_.startTag(tag_, isEmpty);
}

Status XmlTokenizer::readAttributeName() {
    if (!input_.collect(attributeNameBytes, attribute_->name))
        return {};
    // Holds the end of the name for now, because the whitespace behind it may run into the next
    // piece. Without a "=" the attribute ends there, with an empty value span.
    attribute_->valueSource.start = input_.position();
    state_ = State::AfterAttributeName;
    return readAfterAttributeName();
}

Status XmlTokenizer::readAfterAttributeName() {
    if (!input_.skipWhitespace())
        return {};
    const std::size_t nameEnd = attribute_->valueSource.start;
    if (!input_.skip('='))
        return endAttribute(nameEnd, nameEnd);
    state_ = State::BeforeValue;
    return proceed(&XmlTokenizer::readBeforeValue);
}

Status XmlTokenizer::readBeforeValue() {
    if (!input_.skipWhitespace())
        return {};
    quote_ = input_.peek();
    // Outside XML mode `a=>` goes on as an unquoted value, which the ">" ends at once as empty.
    if (quote_ == '>' && options_.xmlMode)
        return xmlFailure(CORVANE_ERR_XML_MARKUP);
    const bool quoted = input_.skip('"') || input_.skip('\'');
    attribute_->valueSource.start = input_.position();
    state_ = quoted ? State::QuotedValue : State::UnquotedValue;
    return proceed(quoted ? &XmlTokenizer::readQuotedValue : &XmlTokenizer::readUnquotedValue);
}

Status XmlTokenizer::readQuotedValue() {
    attribute_->value += quote_ == '"' ? input_.takeRunUntil<'"', '&'>() : input_.takeRunUntil<'\'', '&'>();
    if (!input_.hasByte())
        return {};
    // The value ends before the quote and the attribute behind it. For `a="bc"` at position 10 the
    // value spans 13 to 15 and the attribute 10 to 16.
    return input_.take() == '&' ? beginReference() : endAttribute(input_.position() - 1, input_.position());
}

Status XmlTokenizer::readUnquotedValue() {
    if (!input_.collect(unquotedBytes, attribute_->value))
        return {};
    if (input_.skip('&'))
        return beginReference();
    return input_.skip('/') ? enter(State::UnquotedSlash) : endAttribute(input_.position(), input_.position());
}

Status XmlTokenizer::readUnquotedSlash() {
    // The slash was taken before its meaning was known. In `a=b/c` it returns to the value; in
    // `a=b/>` the attribute ends one byte back, in front of it.
    if (input_.peek() != '>') {
        attribute_->value += '/';
        return enter(State::UnquotedValue);
    }
    CORVANE_TRY(endAttribute(input_.position() - 1, input_.position() - 1));
    // Has to come after endAttribute(), which sets BetweenAttributes. The next step then reads the
    // ">" and reports an empty element.
    return enter(State::TagSlash);
}

Status XmlTokenizer::endAttribute(std::size_t valueEnd, std::size_t end) {
    attribute_->valueSource.end = valueEnd;
    attribute_->source.end = end;
    state_ = State::BetweenAttributes;
    return sink_.attribute(*attribute_);
}

// ---- End tags ----

Status XmlTokenizer::readEndTagStart() {
    if (nameStart().contains(input_.peek())) {
        state_ = State::EndTagName;
        return readEndTagName();
    }
    text_.buffer() += "</";
    return enter(State::Text);
}

Status XmlTokenizer::readEndTagName() {
    if (!collectTagName())
        return {};
    state_ = State::AfterEndTagName;
    return readAfterEndTagName();
}

Status XmlTokenizer::readAfterEndTagName() {
    if (!input_.skipWhitespace())
        return {};
    // The tag is reported at the first byte behind its name and whitespace. For `</b x>` that is
    // the "x", and outside XML mode the rest up to ">" is skipped.
    state_ = input_.take() == '>' ? State::AfterMarkup : State::EndTagRemainder;
    return sink_.endTag(tag_);
}

Status XmlTokenizer::readEndTagRemainder() {
    if (options_.xmlMode)
        return xmlFailure(CORVANE_ERR_XML_MARKUP);
    return input_.take() == '>' ? enter(State::Text) : Status();
}

// ---- Other markup ----

Status XmlTokenizer::readSpecialMarkup() {
    CORVANE_TRY(special_.step());
    if (!special_.hasEnded())
        return {};
    // Whitespace behind a section is text, like the section itself.
    return enter(special_.wasSection() ? State::Text : State::AfterMarkup);
}

} // namespace corvane
