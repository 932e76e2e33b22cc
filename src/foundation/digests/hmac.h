// Keyed digests (RFC 2104): Hmac<Md5> and Hmac<Sha1>.
#pragma once

#include "foundation/digests/digest.h"

namespace corvane {

// The result is the digest of the outer key block followed by the inner digest, which itself
// covers the inner key block and the message. Both key blocks go in at construction, so the key
// need not outlive it.
template <typename Digest>
class Hmac {
public:
    explicit Hmac(std::string_view key) {
        // The zeros fill up a shorter key. One of exactly 64 bytes is used as it is; only a longer
        // one is replaced by its digest.
        std::array<char, digestBlockSize> block{};
        if (key.size() > block.size())
            Digest::of(key).copy(block.data(), block.size());
        else
            key.copy(block.data(), block.size());
        addKey(inner_, block, innerPad);
        addKey(outer_, block, outerPad);
    }

    void update(std::string_view bytes) { inner_.update(bytes); }

    /// The raw code of all that update() was given. The object is used up.
    std::string finish() {
        outer_.update(inner_.finish());
        return outer_.finish();
    }

    static std::string of(std::string_view key, std::string_view bytes) {
        Hmac hmac(key);
        hmac.update(bytes);
        return hmac.finish();
    }

private:
    static constexpr char innerPad = 0x36;
    static constexpr char outerPad = 0x5C;

    // Takes the block by value, so the second pad meets the unchanged key.
    static void addKey(Digest& digest, std::array<char, digestBlockSize> block, char pad) {
        for (char& byte : block)
            byte ^= pad;
        digest.update({block.data(), block.size()});
    }

    Digest inner_;
    Digest outer_;
};

} // namespace corvane
