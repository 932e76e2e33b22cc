/*
 * Gathers the numbers of an RSA or DSA key under OpenSSL's parameter names and has OpenSSL make
 * the key. Callers add elements in the order of their format, call addRsaCrtValues once the
 * private exponent and both primes are in, and finish with publicKey or keyPair. A bad element
 * sets a flag that is not reset, so callers can add everything unchecked and test just the final
 * key for null.
 */
#include "transport/certificates/keys/key_elements.h"

#include <openssl/core_names.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <climits>

namespace corvane {
namespace {

/// The longest modulus that OpenSSL works with, and a sign byte.
constexpr std::size_t maxElementSize = OPENSSL_RSA_MAX_MODULUS_BITS / CHAR_BIT + 1;

// Sets the result to the exponent modulo (prime - 1). It subtracts from a copy, because the prime
// is itself an element of the key. A prime of 1 would give a modulus of 0, on which BN_mod fails.
bool setCrtExponent(BIGNUM* result, const BIGNUM* exponent, const BIGNUM* prime, BN_CTX* scratch) {
    const BigNumberPtr order(allocated(BN_dup(prime)));
    return BN_sub_word(order.get(), 1) && BN_mod(result, exponent, order.get(), scratch);
}

} // namespace

void KeyElements::add(const char* name, std::optional<std::string_view> bytes) {
    // The limit is 16384 / 8 + 1 = 2049 bytes, which also keeps the cast to int below exact.
    if (!bytes || bytes->empty() || bytes->size() > maxElementSize)
        spoiled_ = true;
    else
        allocated(BN_bin2bn(unsignedBytes(*bytes), static_cast<int>(bytes->size()), addNumber(name)));
}

// With p = 11, q = 3 and d = 7 the exponents are 7 mod 10 = 7 and 7 mod 2 = 1, and the coefficient
// is 4, as 3 * 4 = 12 leaves 1 modulo 11.
void KeyElements::addRsaCrtValues() {
    // These pointers stay valid while addNumber makes the vector grow, because its elements own
    // their numbers through pointers.
    const BIGNUM* const d = find(OSSL_PKEY_PARAM_RSA_D);
    const BIGNUM* const p = find(OSSL_PKEY_PARAM_RSA_FACTOR1);
    const BIGNUM* const q = find(OSSL_PKEY_PARAM_RSA_FACTOR2);
    const OpenSslPtr<BN_CTX, BN_CTX_free> scratch(allocated(BN_CTX_secure_new()));
    if (!(d && p && q && setCrtExponent(addNumber(OSSL_PKEY_PARAM_RSA_EXPONENT1), d, p, scratch.get()) &&
          setCrtExponent(addNumber(OSSL_PKEY_PARAM_RSA_EXPONENT2), d, q, scratch.get()) &&
          BN_mod_inverse(addNumber(OSSL_PKEY_PARAM_RSA_COEFFICIENT1), q, p, scratch.get())))
        spoiled_ = true;
}

KeyPtr KeyElements::publicKey(const char* algorithm) const {
    return makeKey(algorithm, EVP_PKEY_PUBLIC_KEY);
}

KeyPtr KeyElements::keyPair(const char* algorithm) const {
    KeyPtr key = makeKey(algorithm, EVP_PKEY_KEYPAIR);
    if (!key)
        return nullptr;
    const KeyContextPtr context(allocated(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr)));
    // Making a key does not prove that its two halves belong together, so the pair is checked
    // before it is given out.
    return EVP_PKEY_pairwise_check(context.get()) == 1 ? std::move(key) : nullptr;
}

BIGNUM* KeyElements::addNumber(const char* name) {
    // Private numbers pass through here too, hence the secure allocation. The new number is zero
    // until the caller fills it.
    elements_.push_back({name, BigNumberPtr(allocated(BN_secure_new()))});
    return elements_.back().number.get();
}

const BIGNUM* KeyElements::find(std::string_view name) const {
    for (const Element& element : elements_)
        if (element.name == name)
            return element.number.get();
    return nullptr;
}

KeyPtr KeyElements::makeKey(const char* algorithm, int selection) const {
    if (spoiled_)
        return nullptr;
    const OpenSslPtr<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(allocated(OSSL_PARAM_BLD_new()));
    // Zero is no valid value for these elements, whether it was read or computed.
    for (const Element& element : elements_)
        if (BN_is_zero(element.number.get()) ||
            !OSSL_PARAM_BLD_push_BN(builder.get(), element.name, element.number.get()))
            return nullptr;
    // This copies the numbers, but the parameters still point to the names, which therefore have
    // to outlive them.
    const OpenSslPtr<OSSL_PARAM, OSSL_PARAM_free> parameters(allocated(OSSL_PARAM_BLD_to_param(builder.get())));

    const KeyContextPtr context(EVP_PKEY_CTX_new_from_name(nullptr, algorithm, nullptr));
    // Stays null if the algorithm is unknown or the numbers are refused, and so does the result.
    EVP_PKEY* key = nullptr;
    if (context && EVP_PKEY_fromdata_init(context.get()) == 1)
        EVP_PKEY_fromdata(context.get(), &key, selection, parameters.get());
    return KeyPtr(key);
}

} // namespace corvane
