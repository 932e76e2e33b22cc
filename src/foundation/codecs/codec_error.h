// The texts that go with the codes of the codecs and their streams.
#pragma once

#include "foundation/status.h"

#include <string_view>

namespace corvane {

/// Empty for a code that has none.
std::string_view codecErrorText(int code);

inline Status codecFailure(corvane_error code) {
    return fail(code, codecErrorText(code));
}

/// The same, with the file and the reason that the file's own failure gives.
Status codecFailure(corvane_error code, const Status& cause);

} // namespace corvane
