// Lets OpenSSL read from and write to texts in memory.
#pragma once

#include "transport/certificates/openssl_types.h"

#include <optional>
#include <string>

namespace corvane {

/// Reads the bytes in place, so they must outlive it.
BioPtr readerOf(std::string_view bytes);

/// What `write` puts into the BIO that it is given, unless it returns 0 or less.
std::optional<std::string> writtenBy(const auto& write) {
    const BioPtr bio(allocated(BIO_new(BIO_s_mem())));
    if (write(bio.get()) <= 0) {
        throwIfOpenSslLackedMemory();
        return std::nullopt;
    }
    char* bytes = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &bytes);
    return std::string(bytes, bytes + length);
}

/// The password callback for every PEM read, since without one OpenSSL would ask on the host's terminal. `password`
/// points to a std::string_view, or is null for the empty password.
int supplyPassword(char* buffer, int size, int writing, void* password);

} // namespace corvane
