// The media type and transfer encoding that suit a file or a piece of data.
#pragma once

#include "foundation/codecs/transfer_encoding.h"

#include <optional>
#include <string_view>

namespace corvane {

struct ContentKind {
    std::string_view type;
    TransferEncoding encoding;
};

inline constexpr ContentKind opaqueContent{"application/octet-stream", TransferEncoding::Base64};

/// Plain text, or opaque content when a byte is neither printable ASCII nor white space.
ContentKind contentKindOfData(std::string_view data);
/// By what follows the last "."; nothing when that is not a known extension.
std::optional<ContentKind> contentKindOfPath(std::string_view path);

/// The type that a host is shown for a file: "application/binary" for an unknown extension, and empty without a ".".
std::string_view contentTypeOfPath(std::string_view path);

} // namespace corvane
