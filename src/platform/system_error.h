// Translates between Linux's errno values and the system error codes that hosts see (see corvane/errors.h).
#pragma once

#include <string>

namespace corvane {

/// The host's code for an errno value; CORVANE_ERR_IO for one that has none.
int codeFromErrno(int errnoValue);

/// A code in brackets and the system's text for it: "[61] Connection refused".
std::string describeCode(int code);

} // namespace corvane
