/*
 * Joins fields into a form and splits it again, leaving the escapes to the percent-encoding
 * functions. Because splitting comes before decoding, a "%26" in a value becomes "&" without
 * starting a new field.
 */
#include "foundation/escapes/form_encoding.h"

#include "foundation/escapes/percent_encoding.h"

namespace corvane {

void appendFormField(std::string& form, std::string_view name, std::string_view value) {
    if (!form.empty())
        form += '&';
    appendUrlEncoded(form, name, formSafeBytes);
    form += '=';
    appendUrlEncoded(form, value, formSafeBytes);
}

std::vector<FormField> decodeForm(std::string_view form) {
    std::vector<FormField> fields;
    while (!form.empty()) {
        std::string_view field = takeUntil(form, '&');
        // Stray separators, as in "a=1&&b=2", yield no field.
        if (field.empty())
            continue;
        const std::string_view name = takeUntil(field, '=');
        fields.push_back({urlDecode(name), urlDecode(field)});
    }
    return fields;
}

} // namespace corvane
