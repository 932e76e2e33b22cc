/*
 * Wraps caller-owned bytes in read-only BIOs and gives OpenSSL's PEM reader its password.
 */
#include "transport/certificates/memory_bio.h"

#include <algorithm>
#include <climits>

namespace corvane {

BioPtr readerOf(std::string_view bytes) {
    const auto length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    // BIO_new_mem_buf refuses a null pointer, which an empty view may hold.
    return BioPtr(allocated(BIO_new_mem_buf(bytes.empty() ? "" : bytes.data(), length)));
}

int supplyPassword(char* buffer, int size, int /*writing*/, void* password) {
    if (!password)
        return 0;
    return static_cast<int>(static_cast<const std::string_view*>(password)->copy(buffer, size - 1));
}

} // namespace corvane
