// Splits a text at any of a set of delimiter bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// Whether two delimiters in a row have an empty token between them.
enum class EmptyTokens { Skip, Keep };

/// It works on a copy of the text, so its tokens stay valid for as long as it lives, whatever an event does meanwhile.
class Tokenizer {
public:
    Tokenizer(std::string_view text, std::string_view delimiters, EmptyTokens emptyTokens = EmptyTokens::Skip)
        : text_(text), delimiters_(delimiters), emptyTokens_(emptyTokens) {}

    std::optional<std::string_view> nextToken();

    /// What follows the last token and its one delimiter.
    std::string_view rest() const { return std::string_view(text_).substr(position_); }
    bool atEnd() const { return rest().empty(); }

private:
    std::string text_;
    std::string delimiters_;
    EmptyTokens emptyTokens_;
    std::size_t position_ = 0;
};

} // namespace corvane
