// Keys as text: base64 between a begin and an end line, after any header lines. Both PEM (RFC 1421) and SSH2 key files
// (RFC 4716) have this form.
#pragma once

#include "foundation/digests/key_derivation.h"
#include "foundation/status.h"

namespace corvane {

/// The bytes of the first block whose begin line holds the marker, decrypted if a DEK-Info header names triple DES.
/// Data without the marker is the key itself: as it stands when it is binary, and else as base64.
Result<std::string> decodePemKey(std::string_view data, std::string_view marker, std::string_view password = {});

/// Whether key files mean three-key DES in CBC mode by that name.
bool isTripleDes(std::string_view cipher);

/// Decrypts with that cipher. A wrong password only gives wrong bytes.
std::string decryptPrivateKey(std::string_view bytes, const DigestKeyDerivation& derivation, std::string_view iv);

} // namespace corvane
