// One response of an IMAP server (RFC 3501 section 7), read once into a tree of values. The bytes come as lines and,
// where a line ends in "{n}", the n octets of a literal; a literal that goes straight to a sink stands in the tree as
// an empty string. Nothing here knows a socket, so the reader is tested and fuzzed on its own.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct ImapValue {
    enum class Kind { Atom, String, List };

    Kind kind = Kind::Atom;
    /// The atom, or the string's octets unquoted.
    std::string text;
    std::vector<ImapValue> items;

    bool isList() const { return kind == Kind::List; }
    /// The atom NIL, in any case.
    bool isNil() const;
    /// The text of an atom or a string; "" for NIL and for a list.
    std::string_view string() const;
    /// Item `index` of a list; nullptr for an atom, a string or an index past the end.
    const ImapValue* item(std::size_t index) const;
    /// The text of that item; "" where item() finds none.
    std::string_view stringAt(std::size_t index) const;
    /// The value written back in IMAP's form: strings quoted, lists in parentheses.
    std::string rendered() const;
};

/// The literal that a line announces: only a final "{digits}" counts. Fails for a count that does not fit 63 bits.
Result<std::optional<std::uint64_t>> announcedLiteral(std::string_view line);

/// Gathers the pieces of one response, then reads them into values.
class ImapResponse {
public:
    /// Adds a line, without its CR LF.
    void addLine(std::string_view line) { lines_.emplace_back(line); }
    /// The octets of the literal that the last line announced.
    void addLiteral(std::string literal) { literals_.push_back(std::move(literal)); }

    /// The first line, as it came.
    const std::string& firstLine() const { return lines_.front(); }
    /// All lines so far, "{n}" included, the literals not; what the trace shows.
    const std::vector<std::string>& lines() const { return lines_; }

    /// The values, top level first: "*", a number, the keyword, and what follows. Lists nested deeper than a
    /// hundred levels stay in one atom as they came.
    std::vector<ImapValue> parse() const;

private:
    std::vector<std::string> lines_;
    std::vector<std::string> literals_;
};

/// What the values of an untagged response say. A response "* 5 EXISTS" has the number 5 and the keyword EXISTS.
struct UntaggedResponse {
    std::optional<std::uint32_t> number;
    /// In upper case.
    std::string keyword;
    /// The values after the keyword.
    std::vector<ImapValue> values;
};

/// nullopt for a response whose first line does not begin with "* ".
std::optional<UntaggedResponse> readUntagged(const ImapResponse& response);

} // namespace corvane
