#include "formats/ber/search_filter.h"

#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"

#include <string>
#include <vector>

namespace corvane {
namespace {

enum FilterTag : unsigned char {
    andTag = 0xA0,
    orTag = 0xA1,
    notTag = 0xA2,
    equalityTag = 0xA3,
    substringsTag = 0xA4,
    greaterOrEqualTag = 0xA5,
    lessOrEqualTag = 0xA6,
    presentTag = 0x87,
    approxTag = 0xA8,
    extensibleTag = 0xA9,
};

constexpr unsigned char octetString = 0x04;
constexpr unsigned char sequence = 0x30;

Status badFilter() {
    return fail(CORVANE_ERR_LDAP_FILTER, "Error in search filter.");
}

bool isFilterSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// A value with its escapes decoded, and beside it which of its bytes stand for themselves: only those can be the
/// wildcard.
struct Value {
    std::string bytes;
    std::vector<bool> literal;

    bool isWildcard(std::size_t i) const { return literal[i] && bytes[i] == '*'; }
};

Result<Value> decodeValue(std::string_view text) {
    Value value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            value.bytes += text[i];
            value.literal.push_back(true);
            continue;
        }
        if (i + 1 == text.size())
            return badFilter();
        if (const std::optional<char> byte = hexPairValue(text.substr(i + 1))) {
            value.bytes += *byte;
            i += 2;
        } else if (hexDigitValue(text[i + 1])) {
            return badFilter();
        } else {
            // RFC 4515 asks for the hex form, but "\)" and its kin are common and plain in meaning.
            value.bytes += text[++i];
        }
        value.literal.push_back(false);
    }
    return value;
}

class FilterParser {
public:
    FilterParser(std::string_view text, BerWriter& out) : text_(text), out_(out) {}

    Status parse() {
        skipSpaces();
        if (atEnd())
            return badFilter();
        if (text_[position_] == '(') {
            CORVANE_TRY(parenthesised(1));
            skipSpaces();
            return atEnd() ? Status() : badFilter();
        }
        // A bare item, such as cn=Smith, takes the whole text.
        if (text_[position_] == ')')
            return badFilter();
        const std::string_view item = text_.substr(position_);
        position_ = text_.size();
        return compileItem(item);
    }

private:
    bool atEnd() const { return position_ >= text_.size(); }

    void skipSpaces() {
        while (!atEnd() && isFilterSpace(text_[position_]))
            ++position_;
    }

    /// At a "(": one parenthesised filter, through its ")".
    Status parenthesised(int depth) {
        if (depth > maxFilterDepth)
            return badFilter();
        ++position_;
        if (atEnd())
            return badFilter();
        switch (text_[position_]) {
        case '&':
            return group(andTag, depth);
        case '|':
            return group(orTag, depth);
        case '!':
            return group(notTag, depth);
        default:
            return item();
        }
    }

    Status group(unsigned char tag, int depth) {
        ++position_;
        const BerWriter::Scope scope = out_.open(tag);
        int members = 0;
        for (;;) {
            skipSpaces();
            if (atEnd() || (text_[position_] != '(' && text_[position_] != ')'))
                return badFilter();
            if (text_[position_] == ')')
                break;
            CORVANE_TRY(parenthesised(depth + 1));
            ++members;
        }
        ++position_;
        if (tag == notTag && members != 1)
            return badFilter();
        out_.close(scope);
        return {};
    }

    /// From after the "(" to the ")" that matches it. Parentheses inside count, unless a backslash escapes them.
    Status item() {
        const std::size_t start = position_;
        int level = 1;
        for (; !atEnd(); ++position_) {
            const char c = text_[position_];
            if (c == '\\')
                ++position_;
            else if (c == '(')
                ++level;
            else if (c == ')' && --level == 0)
                break;
        }
        if (atEnd())
            return badFilter();
        const std::string_view content = text_.substr(start, position_ - start);
        ++position_;
        return compileItem(content);
    }

    Status compileItem(std::string_view item) {
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            return badFilter();
        std::string_view attribute = item.substr(0, equals);
        Result<Value> value = decodeValue(item.substr(equals + 1));
        CORVANE_TRY(value);
        const char last = attribute.empty() ? '\0' : attribute.back();
        switch (last) {
        case '~':
            return assertion(approxTag, attribute.substr(0, attribute.size() - 1), value->bytes);
        case '<':
            return assertion(lessOrEqualTag, attribute.substr(0, attribute.size() - 1), value->bytes);
        case '>':
            return assertion(greaterOrEqualTag, attribute.substr(0, attribute.size() - 1), value->bytes);
        case ':':
            return extensible(attribute.substr(0, attribute.size() - 1), value->bytes);
        default:
            break;
        }
        std::size_t wildcards = 0;
        for (std::size_t i = 0; i < value->bytes.size(); ++i)
            wildcards += value->isWildcard(i) ? 1 : 0;
        if (wildcards == 0)
            return assertion(equalityTag, attribute, value->bytes);
        if (value->bytes.size() == 1) {
            out_.element(presentTag, attribute);
            return {};
        }
        return substrings(attribute, *value);
    }

    Status assertion(unsigned char tag, std::string_view attribute, std::string_view value) {
        const BerWriter::Scope scope = out_.open(tag);
        out_.element(octetString, attribute);
        out_.element(octetString, value);
        out_.close(scope);
        return {};
    }

    /// RFC 4511 section 4.5.1.7.2: initial, any and final pieces between the wildcards; empty ones are left out.
    Status substrings(std::string_view attribute, const Value& value) {
        BerWriter pieces;
        std::size_t start = 0;
        bool initial = true;
        for (std::size_t i = 0; i <= value.bytes.size(); ++i) {
            const bool ends = i == value.bytes.size();
            if (!ends && !value.isWildcard(i))
                continue;
            const std::string_view piece = std::string_view(value.bytes).substr(start, i - start);
            if (!piece.empty())
                pieces.element(initial ? 0x80 : ends ? 0x82 : 0x81, piece);
            initial = false;
            start = i + 1;
        }
        if (pieces.empty())
            return badFilter();
        const BerWriter::Scope scope = out_.open(substringsTag);
        out_.element(octetString, attribute);
        const auto list = out_.open(sequence);
        out_.raw(pieces.bytes());
        out_.close(list);
        out_.close(scope);
        return {};
    }

    /// type, ":dn" and a matching rule, each optional, between colons (RFC 4515 section 3). The whole is compared
    /// in lower case.
    Status extensible(std::string_view attributePart, std::string_view value) {
        const std::string lowered = toLower(attributePart);
        std::vector<std::string_view> segments;
        std::string_view rest = lowered;
        for (;;) {
            const std::size_t colon = rest.find(':');
            segments.push_back(rest.substr(0, colon));
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
        std::string_view type = segments.front();
        bool dnAttributes = false;
        std::size_t ruleFrom = 1;
        if (segments.size() > 1 && segments[1] == "dn") {
            dnAttributes = true;
            ruleFrom = 2;
        }
        std::string rule;
        for (std::size_t i = ruleFrom; i < segments.size(); ++i)
            append(rule, {i == ruleFrom ? "" : ":", segments[i]});
        const BerWriter::Scope scope = out_.open(extensibleTag);
        if (!rule.empty())
            out_.element(0x81, rule);
        if (!type.empty())
            out_.element(0x82, type);
        out_.element(0x83, value);
        out_.boolean(0x84, dnAttributes);
        out_.close(scope);
        return {};
    }

    std::string_view text_;
    std::size_t position_ = 0;
    BerWriter& out_;
};

} // namespace

Status compileSearchFilter(std::string_view text, BerWriter& out) {
    BerWriter filter;
    CORVANE_TRY(FilterParser(text, filter).parse());
    out.raw(filter.bytes());
    return {};
}

} // namespace corvane
