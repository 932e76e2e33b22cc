// The failures of reading XML and of following paths, with their texts.
#pragma once

#include "foundation/status.h"

namespace corvane {

/// The failure with the standard text of its code.
Status xmlFailure(corvane_error code);
/// The same, with the name or prefix at fault at the end of the text.
Status xmlFailure(corvane_error code, std::string_view culprit);

/// Fails unless the name may be written: a local name, with or without a prefix.
Status checkXmlName(std::string_view name);

} // namespace corvane
