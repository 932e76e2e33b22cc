// Reads a store that is text: a private key and any number of PEM certificates, the key's own first.
#pragma once

#include "foundation/status.h"
#include "transport/certificates/credentials.h"

namespace corvane {

Result<Credentials> readPemStore(std::string_view text, std::string_view password);

} // namespace corvane
