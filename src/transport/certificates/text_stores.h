// Reads the stores that are text. One that has no certificate gets a placeholder for its key.
#pragma once

#include "foundation/status.h"
#include "transport/certificates/credentials.h"

namespace corvane {

/// A PEM or SSH2 private key and any number of PEM certificates, the key's own first.
Result<Credentials> readPemStore(std::string_view text, std::string_view password);

/// A SubjectPublicKeyInfo, labelled "PUBLIC KEY" with or without "RSA" or "DSA" in front.
Result<Credentials> readPublicKeyStore(std::string_view text);

Result<Credentials> readSshPublicKeyStore(std::string_view text);

} // namespace corvane
