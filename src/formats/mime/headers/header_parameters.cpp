/*
 * Reads the parameters of a header value and can rewrite extended and continued ones as plain
 * quoted ones. takePiece() cuts the text at the semicolons, and parseHeaderParameters() makes
 * views of the pieces. For rewriting, each view becomes a Section, groupSections() brings the
 * sections of one value together, and joinSections() sorts, decodes and converts them.
 */
#include "formats/mime/headers/header_parameters.h"

#include "formats/mime/headers/header_decoding.h"
#include "formats/mime/headers/header_fields.h"
#include "formats/mime/headers/header_folding.h"
#include "foundation/escapes/percent_encoding.h"
#include "foundation/escapes/quoting.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <algorithm>
#include <map>

namespace corvane {
namespace {

/// Takes off the text what stands before the first ";" outside quotes, and that ";".
std::string_view takePiece(std::string_view& text) {
    // Looks ahead on a copy, so that the piece can then be cut from `text` whole, with its quotes.
    // In a="x;y"; b=1 the first piece is a="x;y".
    std::string_view rest = text;
    while (!rest.empty() && rest.front() != ';') {
        if (rest.front() == '"')
            takeQuoted(rest);
        else
            rest.remove_prefix(1);
    }
    const std::string_view piece = takeFront(text, text.size() - rest.size());
    skipPrefix(text, ";");
    return piece;
}

/// Takes charset'language' off an extended value, if it is there, and gives the character set.
std::string_view takeCharset(std::string_view& value) {
    // Both apostrophes must be there, or a value such as "it's" would lose its start. Later ones
    // belong to the text.
    if (std::count(value.begin(), value.end(), '\'') < 2)
        return {};
    const std::string_view charset = takeUntil(value, '\'');
    takeUntil(value, '\'');
    return charset;
}

/// What one parameter adds to a value: name, name*, name*1 or name*1*.
struct Section {
    explicit Section(const HeaderParameter& parameter)
        : name(parameter.name), extended(name.ends_with('*')),
          value(parameter.value.starts_with('"') ? unquoteHeaderToken(parameter.value) : std::string(parameter.value)) {
        // The final star has to go first, or rfind() below would find it instead of the one before
        // the number. "title*1*" becomes "title*1", and then "title" with the number 1.
        if (extended)
            name.remove_suffix(1);
        // A name that begins with its only star is left whole, since nothing would remain of it.
        if (const std::size_t star = name.rfind('*'); star != std::string_view::npos && star > 0) {
            number = parseCount(name.substr(star + 1));
            if (number)
                name = name.substr(0, star);
        }
    }

    std::string_view name;
    bool extended;
    std::string value;
    std::optional<std::int64_t> number;
};

/// The sections of each value, in the order in which the values begin.
std::vector<std::vector<Section>> groupSections(std::string_view text) {
    std::vector<std::vector<Section>> groups;
    // Maps the lower-case name of a continued value to its group. Parameters without a number are
    // not entered, so each gets a group of its own, even when names repeat.
    std::map<std::string, std::size_t> continued;
    for (const HeaderParameter& parameter : parseHeaderParameters(text)) {
        Section section(parameter);
        const std::size_t index =
            section.number ? continued.emplace(toLower(section.name), groups.size()).first->second : groups.size();
        if (index == groups.size())
            groups.emplace_back();
        groups[index].push_back(std::move(section));
    }
    return groups;
}

std::string joinSections(std::vector<Section>& sections, int codePage) {
    // Sections may arrive in any order. Those with the same number keep the order they came in.
    std::stable_sort(sections.begin(), sections.end(),
                     [](const Section& left, const Section& right) { return left.number < right.number; });
    std::string bytes;
    std::string_view charset;
    for (const Section& section : sections) {
        std::string_view value = section.value;
        // Only the first section, or one without a number, names the character set. Apostrophes in
        // later sections are text.
        if (section.extended && section.number.value_or(0) == 0)
            charset = takeCharset(value);
        bytes += section.extended ? urlDecode(value, PlusSign::IsItself) : section.value;
    }
    // Conversion waits until all sections are joined, so a character cut in two between them comes
    // out whole.
    return convertToCodePage(std::move(bytes), charset, codePage);
}

} // namespace

std::vector<HeaderParameter> parseHeaderParameters(std::string_view text) {
    std::vector<HeaderParameter> parameters;
    while (!text.empty()) {
        std::string_view piece = trim(takePiece(text), headerWhitespace);
        if (!contains(piece, "="))
            continue;
        const std::size_t length = piece.size();
        const std::string_view name = trim(takeUntil(piece, '='), headerWhitespace);
        const std::string_view value = trim(piece, headerWhitespace);
        // The piece was trimmed before it was measured, so missing bytes can only have stood
        // beside the "=". "a = b" has 5 bytes against 1 + 1 + 1.
        parameters.push_back({name, value, name.size() + 1 + value.size() < length});
    }
    return parameters;
}

std::optional<HeaderParameter> findHeaderParameter(std::string_view text, std::string_view name) {
    for (const HeaderParameter& parameter : parseHeaderParameters(text))
        if (equalsNoCase(parameter.name, name))
            return parameter;
    return std::nullopt;
}

std::string decodeExtendedValue(std::string_view value, int codePage) {
    // The character set must come off before percent-decoding, which could bring in further
    // apostrophes. Without one, the decoded bytes are returned unconverted.
    const std::string_view charset = takeCharset(value);
    return convertToCodePage(urlDecode(value, PlusSign::IsItself), charset, codePage);
}

std::optional<std::string> rewriteExtendedParameters(std::string_view text, int codePage) {
    std::string list;
    bool changed = false;
    for (std::vector<Section>& sections : groupSections(text)) {
        // The front section speaks for its group, as a group holds either one section without a
        // number or only numbered ones.
        changed = changed || sections.front().extended || sections.front().number;
        append(list, {list.empty() ? "" : "; ", sections.front().name, "="});
        appendQuoted(list, joinSections(sections, codePage));
    }
    return changed ? std::optional(std::move(list)) : std::nullopt;
}

} // namespace corvane
