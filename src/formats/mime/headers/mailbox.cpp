/*
 * Reads mailboxes out of header text and writes them back. Parsing and splitting both walk the
 * text token by token, which keeps separators inside quotes, comments and brackets from being
 * taken for real ones. parseMailbox() sorts the tokens into the pieces of MailboxPieces and then
 * picks name and address from them in a fixed order of preference. The name keeps its backslashes,
 * and displayName() and format() deal with them when it is shown or written.
 */
#include "formats/mime/headers/mailbox.h"

#include "formats/mime/headers/address_tokens.h"
#include "formats/mime/headers/header_folding.h"
#include "foundation/text/ascii.h"

#include <optional>

namespace corvane {
namespace {

/// What one address text is made of. Of several comments or brackets the first counts.
struct MailboxPieces {
    MailboxPieces(std::string_view text, CharsetMode mode) {
        while (!text.empty()) {
            const AddressToken token = takeAddressToken(text, mode);
            if (token.kind == AddressToken::Kind::Bracketed)
                bracketed = bracketed.value_or(token.content);
            else if (token.kind == AddressToken::Kind::Comment)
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
    void addToPhrase(const AddressToken& token, std::string_view following) {
        const bool isQuoted = token.kind == AddressToken::Kind::Quoted;
        // A quoted string next to a dot or in front of "@" belongs to the address and keeps its
        // quotes: in "a b"@c it goes to `bare`, in "Ann" a@c to `quotedName`.
        const bool inLocalPart = following.starts_with('@') || following.starts_with('.') || bare.ends_with('.');
        phrase += isQuoted ? token.content : token.text;
        if (isQuoted && !inLocalPart)
            quotedName += token.content;
        else
            bare += token.text;
        bareIsAddress = bareIsAddress || token.startsDomain();
    }
};

// Gives the first text that is more than white space, trimmed, or an empty string. The order of
// the arguments is thus the order of preference.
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
        const std::string_view unit = takeQuotedCharacter(rest, mode);
        // The name a\"b is shown as a"b. A backslash with nothing behind it is a unit of one byte
        // and stays.
        shown += unit.size() > 1 && unit.front() == '\\' ? unit.substr(1) : unit;
    }
    return shown;
}

std::string Mailbox::format(CharsetMode mode) const {
    if (name.empty())
        return address;
    std::string text = "\"";
    for (std::string_view rest = name; !rest.empty();) {
        const std::string_view unit = takeQuotedCharacter(rest, mode);
        // A pair such as \" arrives as one unit and passes unchanged, so a parsed name is not
        // escaped twice. Just a quote or backslash that stands alone gets a backslash.
        if (unit == "\"" || unit == "\\")
            text += '\\';
        text += unit;
    }
    return concat({text, "\" <", address, ">"});
}

Mailbox parseMailbox(std::string_view text, CharsetMode mode) {
    // The pieces keep views into this string, so it has to live as long as they do.
    const std::string line = onOneLine(unfoldHeaderText(text));
    const MailboxPieces pieces(line, mode);
    if (pieces.bracketed)
        return {firstNotBlank({pieces.phrase, pieces.comment, *pieces.bracketed}), firstNotBlank({*pieces.bracketed})};
    if (pieces.bareIsAddress)
        return {firstNotBlank({pieces.quotedName, pieces.comment}), firstNotBlank({pieces.bare})};
    // "Ann (a@b)" gives the name Ann and the address a@b.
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
        // The separator has already been taken off `text`, so the next piece starts right behind
        // it.
        start = text.data();
        hasAddress = false;
    };
    while (!text.empty()) {
        const AddressToken token = takeAddressToken(text, mode);
        hasAddress = hasAddress || token.startsDomain() || token.kind == AddressToken::Kind::Bracketed;
        // A colon ends a label only while the piece holds no address yet.
        const bool endsLabel = token.text == ":" && !hasAddress;
        if (endsLabel || token.text == "," || token.text == ";")
            endPiece(token.text.data(), endsLabel);
    }
    endPiece(text.data(), false);
    return pieces;
}

} // namespace corvane
