#include "formats/json/json_parser.h"

#include "formats/json/json_escapes.h"
#include "foundation/text/utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace corvane {
namespace {

constexpr ByteSet whitespaceBytes(" \t\n\f\r");
constexpr ByteSet numberBytes = decimalDigits | ByteSet("+-.eE");
constexpr ByteSet wordEnds = whitespaceBytes | ByteSet(",]}");

/// How many bytes at the start of the text are number bytes. The digits are read eight at a time where the machine
/// reads words with the first byte lowest: numbers differ in length, and a loop over their bytes ends at a jump that
/// the processor seldom foresees.
std::size_t numberLength(std::string_view text) {
    std::size_t length = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101'0101'0101'0101;
        constexpr std::uint64_t highBits = ones << 7;
        for (std::uint64_t word = 0; text.size() - length >= sizeof(word); length += sizeof(word)) {
            std::memcpy(&word, text.data() + length, sizeof(word));
            // Below 0x80 no byte carries into the next: a byte gains its high bit from the first sum when it is '0'
            // or above, and from the second when it is above '9'.
            const std::uint64_t low = word & ~highBits;
            const std::uint64_t digits = (low + ones * (0x80 - '0')) & ~(low + ones * (0x80 - '9' - 1)) & ~word;
            if (const std::uint64_t others = ~digits & highBits; others != 0) {
                length += static_cast<std::size_t>(std::countr_zero(others)) / 8;
                break;
            }
        }
    }
    return length + numberBytes.span(text.substr(length));
}

/// Compared here rather than with equalsNoCase(), which is not inlined: a document may hold millions of keywords.
bool isKeyword(std::string_view word) {
    const auto is = [word](std::string_view keyword) {
        return word.size() == keyword.size() &&
               std::equal(word.begin(), word.end(), keyword.begin(), [](char c, char k) { return toLower(c) == k; });
    };
    return is("true") || is("false") || is("null");
}

} // namespace

// Inlining the many small steps into this loop saves a good part of the time.
[[gnu::flatten]] Status JsonParser::feed(std::string_view text) {
    // The input counts as ended meanwhile, so that nothing follows a step that an exception has left half done.
    if (!std::exchange(inputEnded_, true)) {
        rest_ = text.substr(0, text.find('\0'));
        const bool endsAtNul = rest_.size() < text.size();
        fed_ += rest_.size();
        while (!rest_.empty() && state_ != State::Failed)
            state_ = step();
        inputEnded_ = endsAtNul;
    }
    return verdict(state_ != State::Failed);
}

Status JsonParser::finish() const {
    const bool untouched = state_ == State::ByteOrderMark && (fed_ == 0 || fed_ == utf8ByteOrderMark.size());
    const bool blank = state_ == State::BeforeRoot && !inParentheses_;
    return verdict(untouched || blank || state_ == State::AfterRoot);
}

Status JsonParser::verdict(bool valid) {
    return valid ? Status() : fail(CORVANE_ERR_JSON_MARKUP, "Invalid JSON markup.");
}

JsonParser::State JsonParser::step() {
    switch (state_) {
    case State::ByteOrderMark:
        return readStart();
    case State::InName:
    case State::InString:
        return readString();
    case State::InNumber:
    case State::InKeyword:
        return readWord();
    case State::AfterRoot:
        return readAfterRoot();
    default:
        return readBetweenTokens();
    }
}

JsonParser::State JsonParser::readStart() {
    const std::size_t matched = position();
    if (matched < utf8ByteOrderMark.size() && rest_.front() == utf8ByteOrderMark[matched]) {
        takeByte();
        return State::ByteOrderMark;
    }
    if (matched != 0 && matched != utf8ByteOrderMark.size())
        return State::Failed;
    inParentheses_ = rest_.front() == '(';
    if (inParentheses_)
        takeByte();
    return State::BeforeRoot;
}

JsonParser::State JsonParser::readBetweenTokens() {
    // Most tokens follow the one before without a gap.
    if (unfinishedToken_.empty() && !whitespaceBytes.contains(rest_.front()))
        return state_ == State::BeforeFirstItem || state_ == State::BeforeItem ? readItem(rest_.front(), {})
                                                                               : readPunctuation(rest_.front());
    const auto whitespace = takeRun(whitespaceBytes.span(rest_));
    if (!whitespace)
        return state_;
    if (state_ == State::BeforeFirstItem || state_ == State::BeforeItem)
        return readItem(rest_.front(), *whitespace);
    reportWhitespace(*whitespace);
    return readPunctuation(rest_.front());
}

JsonParser::State JsonParser::readPunctuation(char c) {
    switch (state_) {
    case State::BeforeRoot:
        if (c != '{' && c != '[')
            return State::Failed;
        sink_->startElement(jsonRootName, position());
        return openContainer(c);
    case State::BeforeMember:
        return c == '"' ? beginString(State::InName) : closeContainer(c);
    case State::BeforeColon:
        return takeByte() == ':' ? State::BeforeValue : State::Failed;
    case State::BeforeValue:
        return readValue(c);
    default:
        if (c != ',')
            return closeContainer(c);
        return beginEntry(closers_.back() == '}' ? State::BeforeMember : State::BeforeItem);
    }
}

/// Whether a bracket or comma starts an item shows only at the next token, yet the whitespace between them is the
/// item's.
JsonParser::State JsonParser::readItem(char c, std::string_view whitespace) {
    if (c != ']') {
        sink_->startElement({}, entryOffset_);
        reportWhitespace(whitespace);
        return readValue(c);
    }
    if (state_ == State::BeforeFirstItem)
        sink_->emptyArray(whitespace);
    else
        reportWhitespace(whitespace);
    return closeContainer(c);
}

JsonParser::State JsonParser::readValue(char c) {
    if (c == '"')
        return beginString(State::InString);
    if (c == '{' || c == '[')
        return openContainer(c);
    state_ = numberBytes.contains(c) ? State::InNumber : State::InKeyword;
    return readWord();
}

JsonParser::State JsonParser::readString() {
    std::size_t length = std::exchange(literalNext_, false) ? 1 : 0;
    while (length < rest_.size()) {
        length += plainJsonStringLength(rest_.substr(length));
        if (length == rest_.size() || rest_[length] == '"')
            break;
        length += 2; // A backslash and the byte that it protects.
    }
    if (length >= rest_.size()) {
        literalNext_ = length > rest_.size();
        keepUnfinishedToken();
        return state_;
    }

    const std::string_view quoted = takeToken(length + 1);
    if (state_ == State::InString)
        return endScalar(quoted);
    sink_->startElement(quoted.substr(1, quoted.size() - 2), entryOffset_);
    // The colon most often follows at once.
    if (!rest_.empty() && rest_.front() == ':') {
        takeByte();
        return State::BeforeValue;
    }
    return State::BeforeColon;
}

JsonParser::State JsonParser::readWord() {
    const auto word = takeRun(state_ == State::InNumber ? numberLength(rest_) : asciiLetters.span(rest_));
    if (!word)
        return state_;
    if (!wordEnds.contains(rest_.front()) || (state_ == State::InKeyword && !isKeyword(*word)))
        return State::Failed;
    return endScalar(*word);
}

JsonParser::State JsonParser::readAfterRoot() {
    const char c = takeByte();
    const bool accepted = whitespaceBytes.contains(c) || (c == ')' && std::exchange(inParentheses_, false));
    return accepted ? State::AfterRoot : State::Failed;
}

JsonParser::State JsonParser::openContainer(char bracket) {
    const bool object = bracket == '{';
    closers_.push_back(object ? '}' : ']');
    return beginEntry(object ? State::BeforeMember : State::BeforeFirstItem);
}

JsonParser::State JsonParser::closeContainer(char bracket) {
    if (bracket != closers_.back())
        return State::Failed;
    takeByte();
    closers_.pop_back();
    sink_->endElement(position());
    return closers_.empty() ? State::AfterRoot : afterValue();
}

JsonParser::State JsonParser::beginEntry(State state) {
    takeByte();
    entryOffset_ = position();
    return state;
}

JsonParser::State JsonParser::beginString(State state) {
    literalNext_ = true;
    state_ = state;
    return readString();
}

JsonParser::State JsonParser::endScalar(std::string_view text) {
    sink_->scalar(text);
    sink_->endElement(position());
    return afterValue();
}

JsonParser::State JsonParser::afterValue() {
    // The comma before the next entry most often follows at once.
    if (!rest_.empty() && rest_.front() == ',')
        return beginEntry(closers_.back() == '}' ? State::BeforeMember : State::BeforeItem);
    return State::AfterValue;
}

void JsonParser::reportWhitespace(std::string_view text) {
    if (!text.empty())
        sink_->whitespace(text);
}

char JsonParser::takeByte() {
    const char c = rest_.front();
    rest_.remove_prefix(1);
    return c;
}

std::string_view JsonParser::takeToken(std::size_t length) {
    const std::string_view tail = rest_.substr(0, length);
    rest_.remove_prefix(length);
    if (unfinishedToken_.empty())
        return tail;
    joinedToken_.swap(unfinishedToken_);
    unfinishedToken_.clear();
    return joinedToken_ += tail;
}

std::optional<std::string_view> JsonParser::takeRun(std::size_t length) {
    if (length < rest_.size())
        return takeToken(length);
    keepUnfinishedToken();
    return std::nullopt;
}

void JsonParser::keepUnfinishedToken() {
    unfinishedToken_ += std::exchange(rest_, {});
}

} // namespace corvane
