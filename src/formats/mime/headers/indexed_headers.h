// Reading and rewriting the fields of a header block by their position.
#pragma once

#include "foundation/status.h"

#include <string>
#include <string_view>

namespace corvane {

int headerCount(std::string_view block);
/// These two give an empty text for a field that does not exist. The value includes the parameters.
std::string_view headerName(std::string_view block, int index);
std::string headerValue(std::string_view block, int index);

/// These two keep the field's parameters, and write the fields up to it in their plain form. They fail with
/// CORVANE_ERR_INVALID_INDEX.
Status setHeaderName(std::string& block, int index, std::string_view name);
Status setHeaderValue(std::string& block, int index, std::string_view value);

/// Drops the last fields, or adds empty ones.
void setHeaderCount(std::string& block, int count);

} // namespace corvane
