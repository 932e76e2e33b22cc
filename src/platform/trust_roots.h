// The system's trusted roots. Reading them takes tens of milliseconds, so a process does it once, on first need.
#pragma once

#include <openssl/types.h>

namespace corvane {

/// Repeats a verification that found no trusted root, now against the system's. Gives X509_V_OK or the reason.
int verifyWithSystemRoots(X509_STORE_CTX& attempt) noexcept;

} // namespace corvane
