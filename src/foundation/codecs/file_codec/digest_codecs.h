// Encoders whose whole output is a digest of their input.
#pragma once

#include "foundation/codecs/codec.h"

#include <memory>

namespace corvane {

/// These write lower-case hex digits.
std::unique_ptr<Codec> makeMd5HexCodec();
std::unique_ptr<Codec> makeSha1HexCodec();

/// Writes raw bytes. The algorithm is "MD5" or "SHA1", which any separator and the number of bits to keep may follow,
/// as in "SHA1-96". A key that starts with "0x" is hexadecimal.
Result<std::unique_ptr<Codec>> makeHmacCodec(std::string_view algorithm, std::string_view key);

} // namespace corvane
