#include "formats/mime/headers/mailbox.h"

#include "formats/mime/headers/header_folding.h"
#include "formats/mime/headers/local_text.h"
#include "foundation/text/ascii.h"

#include <optional>

namespace corvane {
namespace {

/// Takes one character off the text, or a backslash with the character that it quotes.
std::string_view takeUnit(std::string_view& text, CharsetMode mode) {
    const bool isPair = text.size() > 1 && text.front() == '\\';
    const std::string_view unit =
        text.substr(0, isPair ? 1 + characterLength(text.substr(1), mode) : characterLength(text, mode));
    text.remove_prefix(unit.size());
    return unit;
}

struct Token {
    enum Kind { Character, Quoted, Comment, Bracketed, DomainLiteral };

    Kind kind;
    std::string_view text;
    /// The text without the bytes that enclose it.
    std::string_view content;
};

/// Takes off the text what its first byte opens. What is never closed runs to the end.
Token takeEnclosed(std::string_view& text, Token::Kind kind, char closer, CharsetMode mode) {
    const std::string_view start = text;
    text.remove_prefix(1);
    std::size_t depth = 1;
    bool quoted = false;
    while (depth > 0 && !text.empty()) {
        const char c = takeUnit(text, mode).front();
        if (c == closer && !quoted)
            --depth;
        else if (c == '(' && kind == Token::Comment)
            ++depth;
        else if (c == '"' && kind == Token::Bracketed)
            quoted = !quoted;
    }
    const std::string_view whole = start.substr(0, start.size() - text.size());
    return {kind, whole, whole.substr(1, whole.size() - (depth == 0 ? 2 : 1))};
}

Token takeToken(std::string_view& text, CharsetMode mode) {
    if (text.front() == '"')
        return takeEnclosed(text, Token::Quoted, '"', mode);
    if (text.front() == '(')
        return takeEnclosed(text, Token::Comment, ')', mode);
    if (text.front() == '<')
        return takeEnclosed(text, Token::Bracketed, '>', mode);
    if (text.starts_with("@["))
        return takeEnclosed(text, Token::DomainLiteral, ']', mode);
    const std::string_view character = text.substr(0, characterLength(text, mode));
    text.remove_prefix(character.size());
    return {Token::Character, character, character};
}

bool isAtSign(const Token& token) {
    return token.text.front() == '@';
}

/// What one address text is made of. Of several comments or brackets the first counts.
struct MailboxPieces {
    MailboxPieces(std::string_view text, CharsetMode mode) {
        while (!text.empty()) {
            const Token token = takeToken(text, mode);
            if (token.kind == Token::Bracketed)
                bracketed = bracketed.value_or(token.content);
            else if (token.kind == Token::Comment)
                comment = comment.empty() ? token.content : comment;
            else
                addToPhrase(token, text);
        }
    }

    std::optional<std::string_view> bracketed;
    std::string_view comment;
    /// All that stands outside brackets and comments, without its quotes.
    std::string phrase;
    /// The same in two halves: the quoted strings that are no part of an address, and the rest as written.
    std::string quotedName;
    std::string bare;
    bool bareIsAddress = false;

private:
    void addToPhrase(const Token& token, std::string_view following) {
        const bool isQuoted = token.kind == Token::Quoted;
        const bool inLocalPart = following.starts_with('@') || following.starts_with('.') || bare.ends_with('.');
        phrase += isQuoted ? token.content : token.text;
        if (isQuoted && !inLocalPart)
            quotedName += token.content;
        else
            bare += token.text;
        bareIsAddress = bareIsAddress || isAtSign(token);
    }
};

std::string firstNotBlank(std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts)
        if (!trim(text, headerWhitespace).empty())
            return std::string(trim(text, headerWhitespace));
    return {};
}

} // namespace

std::string Mailbox::displayName(CharsetMode mode) const {
    std::string shown;
    for (std::string_view rest = name; !rest.empty();) {
        const std::string_view unit = takeUnit(rest, mode);
        shown += unit.size() > 1 && unit.front() == '\\' ? unit.substr(1) : unit;
    }
    return shown;
}

std::string Mailbox::format(CharsetMode mode) const {
    if (name.empty())
        return address;
    std::string text = "\"";
    for (std::string_view rest = name; !rest.empty();) {
        const std::string_view unit = takeUnit(rest, mode);
        if (unit == "\"" || unit == "\\")
            text += '\\';
        text += unit;
    }
    return concat({text, "\" <", address, ">"});
}

Mailbox parseMailbox(std::string_view text, CharsetMode mode) {
    const std::string line = onOneLine(unfoldHeaderText(text));
    const MailboxPieces pieces(line, mode);
    if (pieces.bracketed)
        return {firstNotBlank({pieces.phrase, pieces.comment, *pieces.bracketed}), firstNotBlank({*pieces.bracketed})};
    if (pieces.bareIsAddress)
        return {firstNotBlank({pieces.quotedName, pieces.comment}), firstNotBlank({pieces.bare})};
    if (contains(pieces.comment, "@"))
        return {firstNotBlank({pieces.phrase}), firstNotBlank({pieces.comment})};
    return {firstNotBlank({pieces.phrase, pieces.comment}), {}};
}

std::vector<AddressPiece> splitAddressList(std::string_view text, CharsetMode mode) {
    std::vector<AddressPiece> pieces;
    const char* start = text.data();
    bool hasAddress = false;
    const auto endPiece = [&](const char* end, bool isGroupLabel) {
        if (const std::string_view piece = trim({start, end}, headerWhitespace); !piece.empty())
            pieces.push_back({piece, isGroupLabel});
        start = text.data();
        hasAddress = false;
    };
    while (!text.empty()) {
        const Token token = takeToken(text, mode);
        hasAddress = hasAddress || isAtSign(token) || token.kind == Token::Bracketed;
        const bool endsLabel = token.text == ":" && !hasAddress;
        if (endsLabel || token.text == "," || token.text == ";")
            endPiece(token.text.data(), endsLabel);
    }
    endPiece(text.data(), false);
    return pieces;
}

} // namespace corvane
