// Reads JSON text, in pieces cut anywhere, as nested elements: the top-level container, each member of an object and
// each item of an array. It accepts more than RFC 8259: parentheses around the document, a comma before a closing
// bracket, keywords in any case, and any run of number characters. The top level must be an object or an array.
#pragma once

#include "foundation/status.h"
#include "foundation/text/ascii.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view jsonRootName = "json";

/// Receives what a JsonParser reads. Texts are as written and last for the call; offsets count the bytes fed.
class JsonSink {
public:
    /// The name is a member's without its quotes, jsonRootName, or empty for an item. The root starts at its bracket,
    /// any other element behind the bracket or comma before it.
    virtual void startElement(std::string_view name, std::size_t offset) = 0;
    /// A number, a keyword, or a string with its quotes.
    virtual void scalar(std::string_view text) = 0;
    virtual void endElement(std::size_t offset) = 0;
    /// An array has turned out to hold nothing but this whitespace, if any.
    virtual void emptyArray(std::string_view whitespace) = 0;
    virtual void whitespace(std::string_view text) = 0;

protected:
    ~JsonSink() = default;
};

class JsonParser {
public:
    explicit JsonParser(JsonSink& sink) : sink_(&sink) {}

    /// A NUL byte ends the input. After a failure every call fails.
    Status feed(std::string_view text);
    /// Fails unless the top-level container has closed or there was only whitespace.
    Status finish() const;

    /// How many bytes have been read.
    std::size_t position() const { return fed_ - rest_.size(); }

private:
    enum class State : std::uint8_t {
        ByteOrderMark,
        BeforeRoot,
        BeforeMember,
        InName,
        BeforeColon,
        BeforeFirstItem,
        BeforeItem,
        BeforeValue,
        InString,
        InNumber,
        InKeyword,
        AfterValue,
        AfterRoot,
        Failed
    };

    static Status verdict(bool valid);

    // Each of these reads a part of the input and gives the state that follows it. The start of a string, number or
    // keyword sets state_ and reads on, and a colon or comma right behind a token is taken with it: a round through
    // step() for each costs a jump that the processor seldom foresees.
    State step();
    State readStart();
    State readBetweenTokens();
    State readPunctuation(char c);
    State readItem(char c, std::string_view whitespace);
    State readValue(char c);
    State readString();
    /// A number or a keyword, as state_ says.
    State readWord();
    State readAfterRoot();
    State openContainer(char bracket);
    State closeContainer(char bracket);
    State beginEntry(State state);
    State beginString(State state);
    State endScalar(std::string_view text);
    /// Follows a value that is not the root.
    State afterValue();

    void reportWhitespace(std::string_view text);
    char takeByte();
    /// The token that ends after `length` more bytes.
    std::string_view takeToken(std::size_t length);
    /// The token of a run of `length` bytes, which ends at the first other byte; nothing when the piece ends first.
    std::optional<std::string_view> takeRun(std::size_t length);
    void keepUnfinishedToken();

    JsonSink* sink_;
    State state_ = State::ByteOrderMark;
    /// The unread part of the piece being fed.
    std::string_view rest_;
    std::size_t fed_ = 0;
    bool inputEnded_ = false;
    bool inParentheses_ = false;
    /// The closing bracket of each open container, innermost last.
    std::vector<char> closers_;
    /// Where the member or item being read starts.
    std::size_t entryOffset_ = 0;
    /// The next byte of a string cannot end it: it is the opening quote, or follows a backslash.
    bool literalNext_ = false;
    /// Only a token that spans pieces is copied: it gathers in the first of these and is handed out from the second.
    std::string unfinishedToken_;
    std::string joinedToken_;
};

} // namespace corvane
