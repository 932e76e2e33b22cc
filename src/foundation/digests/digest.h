// The message digests that older protocols and file formats are built on: MD4 (RFC 1320), MD5 (RFC 1321) and SHA-1
// (RFC 3174). They are our own so that they work whichever providers the host's OpenSSL has loaded.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::size_t digestBlockSize = 64;

/// What the three share: the input is cut into blocks, and the last is padded and ends with the length.
template <typename Algorithm>
class BlockDigest {
public:
    void update(std::string_view bytes);
    /// The raw digest of all that update() was given. The object is used up.
    std::string finish();

    static std::string of(std::string_view bytes) {
        BlockDigest digest;
        digest.update(bytes);
        return digest.finish();
    }

private:
    typename Algorithm::State state_ = Algorithm::initialState;
    std::array<char, digestBlockSize> block_{};
    std::uint64_t length_ = 0;
};

/// A block as the numbers that an algorithm works on.
using DigestWords = std::array<std::uint32_t, digestBlockSize / 4>;

struct Md4Algorithm {
    using State = std::array<std::uint32_t, 4>;
    static constexpr State initialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    static constexpr std::endian byteOrder = std::endian::little;
    static State transform(const State& state, const DigestWords& words);
};

struct Md5Algorithm {
    using State = Md4Algorithm::State;
    static constexpr State initialState = Md4Algorithm::initialState;
    static constexpr std::endian byteOrder = std::endian::little;
    static State transform(const State& state, const DigestWords& words);
};

struct Sha1Algorithm {
    using State = std::array<std::uint32_t, 5>;
    static constexpr State initialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    static constexpr std::endian byteOrder = std::endian::big;
    static State transform(const State& state, const DigestWords& words);
};

using Md4 = BlockDigest<Md4Algorithm>;
using Md5 = BlockDigest<Md5Algorithm>;
using Sha1 = BlockDigest<Sha1Algorithm>;

/// The MD5 digest as 32 lower-case hex digits.
std::string md5HexOf(std::string_view bytes);

} // namespace corvane
