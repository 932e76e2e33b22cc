// How encrypted private keys get the key of their cipher from a pass phrase: a chain of digests, each taken over the
// one before it, the pass phrase and a salt.
#pragma once

#include "foundation/digests/digest.h"

#include <string>
#include <string_view>

namespace corvane {

enum class DerivationOrder {
    /// PEM keys with a DEK-Info header: the rule of OpenSSL's EVP_BytesToKey.
    PreviousFirst,
    /// SSH2 private key files.
    PasswordFirst,
};

struct DigestKeyDerivation {
    std::string_view password;
    std::string_view salt;
    DerivationOrder order = DerivationOrder::PreviousFirst;
    std::string (*digest)(std::string_view bytes) = Md5::of;
    /// How often the digest is applied for each link of the chain; once at least.
    int count = 1;

    /// The first bytes of the chain: the key, and behind it the IV of a format that derives one.
    std::string derive(std::size_t length) const;
};

} // namespace corvane
