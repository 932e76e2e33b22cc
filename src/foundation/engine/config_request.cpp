/*
 * Splits a Config text into key, index and value, and reads the value as a number or a flag on
 * request. Without an equals sign the text is a query and the value stays empty.
 */
#include "foundation/engine/config_request.h"

#include "foundation/escapes/quoting.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

namespace corvane {

ConfigRequest ConfigRequest::parse(std::string_view text) {
    ConfigRequest request;
    // The first equals sign decides, so "a=b=c" has the value "b=c".
    const std::size_t equals = text.find('=');
    request.isQuery = equals == std::string_view::npos;
    if (!request.isQuery)
        request.value = withoutQuotes(trim(text.substr(equals + 1), " "));

    bool inBrackets = false;
    std::string indexText;
    // "Name[2]" gives the key "Name" and the index 2. Text in brackets counts only once they
    // close; until then the index stays -1.
    for (const char c : text.substr(0, equals)) {
        if (!inBrackets && (c == '(' || c == '[')) {
            inBrackets = true;
        } else if (inBrackets && (c == ')' || c == ']')) {
            inBrackets = false;
            request.index = leadingInt(indexText);
            request.indexText = indexText;
        } else {
            (inBrackets ? indexText : request.key) += c;
        }
    }
    return request;
}

bool ConfigRequest::is(std::string_view name) const {
    return equalsNoCase(key, name);
}

int ConfigRequest::valueAsInt() const {
    // Keeps the low 32 bits: 4294967297 gives 1.
    return static_cast<int>(valueAsInt64());
}

std::int64_t ConfigRequest::valueAsInt64() const {
    constexpr std::string_view hexPrefix = "0x";
    if (startsWithNoCase(value, hexPrefix))
        return leadingInt64(std::string_view(value).substr(hexPrefix.size()), Radix::Hex);
    return leadingInt64(value);
}

bool ConfigRequest::valueAsBool() const {
    return equalsNoCase(value, "true") || equalsNoCase(value, "yes") || value == "1";
}

} // namespace corvane
