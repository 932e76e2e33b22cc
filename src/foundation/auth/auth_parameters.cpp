#include "foundation/auth/auth_parameters.h"

#include "foundation/escapes/quoting.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

constexpr ByteSet whitespace(" \t\r\n");

std::string takeValue(std::string_view& text) {
    text.remove_prefix(whitespace.span(text));
    return text.starts_with('"') ? takeQuoted(text) : std::string(trim(takeUntil(text, ',')));
}

} // namespace

AuthParameters::AuthParameters(std::string_view text) {
    for (std::size_t end = 0; (end = text.find_first_of("=,")) != std::string_view::npos;) {
        const std::string_view name = trim(text.substr(0, end));
        const bool hasValue = text[end] == '=';
        text.remove_prefix(end + 1);
        if (hasValue)
            parameters_.push_back({std::string(name), takeValue(text)});
    }
}

std::string_view AuthParameters::operator[](std::string_view name) const {
    for (const Parameter& parameter : parameters_) {
        if (equalsNoCase(parameter.name, name))
            return parameter.value;
    }
    return {};
}

std::string_view chooseQop(std::string_view offered) {
    std::string_view fallback;
    while (!offered.empty()) {
        const std::string_view qop = trim(takeUntil(offered, ','));
        if (qop == "auth")
            return "auth";
        if (qop == "auth-int")
            fallback = "auth-int";
    }
    return fallback;
}

} // namespace corvane
