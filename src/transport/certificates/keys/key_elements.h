// The numbers that an RSA or DSA key consists of, collected one by one to make the key.
#pragma once

#include "transport/certificates/openssl_types.h"

#include <optional>
#include <vector>

namespace corvane {

/// Elements go by OpenSSL's names for them (OSSL_PKEY_PARAM_...). One that is missing or absurdly long spoils the key.
class KeyElements {
public:
    /// `bytes` are an unsigned number, the most significant first.
    void add(const char* name, std::optional<std::string_view> bytes);
    /// Works out what RSA needs to sign quickly (RFC 8017 section 3.2) from the private exponent and the two primes.
    void addRsaCrtValues();

    /// Null when the elements make no key of that algorithm.
    KeyPtr publicKey(const char* algorithm) const;
    /// Null also when the private half does not belong to the public one.
    KeyPtr keyPair(const char* algorithm) const;

private:
    struct Element {
        const char* name;
        BigNumberPtr number;
    };

    BIGNUM* addNumber(const char* name);
    const BIGNUM* find(std::string_view name) const;
    KeyPtr makeKey(const char* algorithm, int selection) const;

    std::vector<Element> elements_;
    bool spoiled_ = false;
};

} // namespace corvane
