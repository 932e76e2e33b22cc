// The properties and methods that the form and upload components share, beside those of HTTP.
#pragma once

#include "components/https/http_properties.h"
#include "components/web/forms/form_engine.h"

namespace corvane::form {

/// One text field of a VariableList's records, as an array.
template <typename List, auto field>
constexpr auto fieldText(IndexRule rule) {
    return text<&List::template get<field>, &List::template set<field>>().template indexed<&List::count>(rule);
}

inline constexpr IndexRule varIndex{.text = badFormVarIndex, .clearsCode = true};

inline constexpr auto varCount = integer<&FormVariables::count, &FormVariables::setCount>();
inline constexpr auto varName = fieldText<FormVariables, &FormVariable::name>(varIndex);
inline constexpr auto varValue = fieldText<FormVariables, &FormVariable::value>(varIndex);

inline constexpr auto addVar = method<&FormEngine::addFormVar>();
inline constexpr auto reset = method<&FormEngine::reset>();
inline constexpr auto submit = method<&FormEngine::submit>();
inline constexpr auto submitTo = method<&FormEngine::submitTo>();

} // namespace corvane::form
