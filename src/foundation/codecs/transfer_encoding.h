// MIME's Content-Transfer-Encoding values (RFC 2045 section 6.1).
#pragma once

#include <string_view>

namespace corvane {

/// Hosts see these numbers.
enum class TransferEncoding { SevenBit, QuotedPrintable, Base64, EightBit, Binary, Unknown, Unlisted };

/// The encoding of that name, without regard to case; else Unlisted.
TransferEncoding transferEncodingIndex(std::string_view name);

/// Empty for a number that names no encoding.
std::string_view transferEncodingName(TransferEncoding encoding);

} // namespace corvane
