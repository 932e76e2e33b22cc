/*
 * A state machine for markup behind "<?" or "<!". The caller uses step() only after begin() has
 * returned true, and only while the input has a byte. Partial text stays in members between steps,
 * so the markup may be split between pieces at any byte. Reaching an end state stops the machine,
 * and a further step() fails until begin() starts it again.
 */
#include "formats/xml/reading/xml_special_markup.h"

#include "formats/xml/xml_error.h"

namespace corvane {
namespace {

// A declaration pauses at these four bytes: ">" ends it, and the others open a part in which ">"
// is plain text.
constexpr ByteSet declarationBytes = ~ByteSet(">\"'[");

bool removeSuffix(std::string& text, std::string_view suffix) {
    if (!text.ends_with(suffix))
        return false;
    text.resize(text.size() - suffix.size());
    return true;
}

} // namespace

bool XmlSpecialMarkup::begin() {
    if (input_.peek() != '?' && input_.peek() != '!')
        return false;
    state_ = input_.take() == '?' ? State::Instruction : State::AfterBang;
    token_.clear();
    return true;
}

Status XmlSpecialMarkup::step() {
    // clang-format off
    switch (state_) {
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
    case State::SectionEnded:
    case State::Ended:                break;
    }
    // clang-format on
    return xmlFailure(CORVANE_ERR_XML_END_STATE);
}

Status XmlSpecialMarkup::enter(State state) {
    state_ = state;
    return {};
}

Status XmlSpecialMarkup::readInstruction() {
    if (!input_.collectUntil('>', token_))
        return {};
    const char c = input_.take();
    if (!token_.empty()) {
        // In XML mode only "?>" ends an instruction: for `a>b?>` the first ">" joins the text, and
        // the sink gets `a>b`.
        if (options_.xmlMode && token_.back() != '?') {
            token_ += c;
            return {};
        }
        token_.pop_back();
    }
    state_ = State::Ended;
    return sink_.processingInstruction(token_);
}

Status XmlSpecialMarkup::readAfterBang() {
    // "<!>" ends here without any call to the sink.
    if (input_.skip('>'))
        return enter(State::Ended);
    if (!options_.htmlComments && input_.skip('['))
        return enter(State::SectionId);
    token_ += input_.take();
    return token_ == "-" ? enter(State::AfterBangDash) : beginDeclaration();
}

Status XmlSpecialMarkup::readAfterBangDash() {
    token_ += input_.take();
    // Two hyphens open a comment and leave token_ empty for its text. Otherwise both bytes stay as
    // the start of a declaration.
    if (!removeSuffix(token_, "--"))
        return beginDeclaration();
    return enter(options_.htmlComments ? State::HtmlComment : State::XmlComment);
}

Status XmlSpecialMarkup::readXmlComment() {
    return input_.collectUntil('-', token_) && input_.skip('-') ? enter(State::XmlCommentDash) : Status();
}

Status XmlSpecialMarkup::readXmlCommentDash() {
    // The hyphen before this byte was already taken, so it is put back as text. The current byte
    // stays unread for readXmlComment().
    if (!input_.skip('-')) {
        token_ += '-';
        return enter(State::XmlComment);
    }
    state_ = State::XmlCommentEnd;
    return sink_.comment(token_);
}

Status XmlSpecialMarkup::readXmlCommentEnd() {
    // The comment was reported at its "--", so anything but ">" here is an error, even though the
    // sink already has the text.
    return input_.skip('>') ? enter(State::Ended) : xmlFailure(CORVANE_ERR_XML_MARKUP);
}

Status XmlSpecialMarkup::readHtmlComment() {
    if (!input_.collectUntil('>', token_))
        return {};
    const char c = input_.take();
    // In "<!--->" the opening lends a hyphen to the end.
    if (token_ != "-" && !removeSuffix(token_, "--")) {
        token_ += c;
        return {};
    }
    state_ = State::Ended;
    return sink_.comment(token_);
}

Status XmlSpecialMarkup::beginDeclaration() {
    state_ = State::Declaration;
    return sink_.declarationBegins();
}

Status XmlSpecialMarkup::readDeclaration() {
    if (!input_.collect(declarationBytes, token_))
        return {};
    if (input_.skip('>')) {
        state_ = State::Ended;
        return sink_.declaration(token_);
    }
    token_ += input_.take();
    // A quote is closed by the same quote and "[" by "]", so the ">" in `"x>y"` does not end the
    // declaration.
    closer_ = token_.back() == '[' ? ']' : token_.back();
    return enter(State::DeclarationEnclosure);
}

Status XmlSpecialMarkup::readDeclarationEnclosure() {
    if (!input_.collectUntil(closer_, token_))
        return {};
    token_ += input_.take();
    return enter(State::Declaration);
}

Status XmlSpecialMarkup::readSectionId() {
    if (!input_.skipWhitespace())
        return {};
    // The id is gathered byte by byte without its whitespace, so `[ CDATA [` gives "CDATA".
    if (!input_.skip('[')) {
        token_ += input_.take();
        return {};
    }
    sectionText_.clear();
    return enter(State::SectionText);
}

Status XmlSpecialMarkup::readSectionText() {
    if (!input_.collectUntil('>', sectionText_))
        return {};
    // The ">" is added first so that the whole "]]>" can be compared, even when it was split
    // between pieces. In `x>y]]>` the first ">" remains part of the text.
    sectionText_ += input_.take();
    if (!removeSuffix(sectionText_, "]]>"))
        return {};
    state_ = State::SectionEnded;
    return sink_.section(token_, sectionText_);
}

} // namespace corvane
