// Names and values as application/x-www-form-urlencoded, the form of a posted body and of a URL's query.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view formContentType = "application/x-www-form-urlencoded";

struct FormField {
    std::string name;
    std::string value;
};

/// Appends "name=value", after a "&" unless the form is empty. A blank becomes %20, never "+".
void appendFormField(std::string& form, std::string_view name, std::string_view value);

/// Splits the form and only then decodes it. A field without "=" has the empty value.
std::vector<FormField> decodeForm(std::string_view form);

} // namespace corvane
