/*
 * Computes MD4, MD5 and SHA-1 with one shared block loop and a transform for each. update()
 * gathers input in a 64-byte buffer and hands it to addBlock() whenever it is full; addBlock()
 * turns it into sixteen words, runs transform() and adds the result to the running state. finish()
 * sends the padding and the bit count through update() as well, so it changes the state and an
 * object can give only one digest.
 */
#include "foundation/digests/digest.h"

#include "foundation/escapes/hex.h"
#include "foundation/text/byte_order.h"

namespace corvane {
namespace {

using Word = std::uint32_t;

constexpr Word choose(Word selector, Word ifSet, Word ifClear) {
    return (selector & ifSet) | (~selector & ifClear);
}

constexpr Word majority(Word x, Word y, Word z) {
    return (x & y) | (x & z) | (y & z);
}

/// The first 32 bits of the fraction of |sin(1)|, |sin(2)| and so on.
constexpr std::array<Word, 64> md5Sines = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

template <typename Algorithm>
void addBlock(typename Algorithm::State& state, const char* block) {
    // The bytes 01 02 03 04 become 0x01020304 for SHA-1, but 0x04030201 for MD4 and MD5.
    constexpr auto read = Algorithm::byteOrder == std::endian::big ? readBigEndian<Word> : readLittleEndian<Word>;
    DigestWords words;
    for (std::size_t index = 0; index < words.size(); ++index)
        words[index] = read({block + index * sizeof(Word), sizeof(Word)});

    // transform() returns the mixed state without the old one. Adding the two, modulo 2^32, is
    // what keeps a block's steps from being run backwards.
    const auto transformed = Algorithm::transform(state, words);
    for (std::size_t index = 0; index < state.size(); ++index)
        state[index] += transformed[index];
}

void appendNumber(std::string& out, std::unsigned_integral auto number, std::endian byteOrder) {
    if (byteOrder == std::endian::big)
        appendBigEndian(out, number);
    else
        appendLittleEndian(out, number);
}

} // namespace

// The loops below are unrolled, so that the compiler settles their table look-ups and choices of round.

Md4Algorithm::State Md4Algorithm::transform(const State& state, const DigestWords& words) {
    static constexpr int shifts[3][4] = {{3, 7, 11, 19}, {3, 5, 9, 13}, {3, 9, 11, 15}};
    // The numbers 0 to 15 with their four bits reversed: 1 (0001) gives 8 (1000), and 3 (0011)
    // gives 12 (1100).
    static constexpr unsigned lastRoundOrder[] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    State next = state;
#pragma GCC unroll 48
    for (unsigned step = 0; step < 48; ++step) {
        const auto [a, b, c, d] = next;
        const unsigned round = step / 16;
        const unsigned index = step % 16;
        // Round two walks the block as a 4 by 4 table, column by column: index 1 reads word 4, and
        // index 6 reads 2 * 4 + 1 = 9.
        const Word mixed = round == 0   ? choose(b, c, d) + words[index]
                           : round == 1 ? majority(b, c, d) + words[index % 4 * 4 + index / 4] + 0x5A827999
                                        : (b ^ c ^ d) + words[lastRoundOrder[index]] + 0x6ED9EBA1;
        // One word is new in each step and the others move along a place, so four steps replace
        // the whole state.
        next = {d, std::rotl(a + mixed, shifts[round][step % 4]), b, c};
    }
    return next;
}

Md5Algorithm::State Md5Algorithm::transform(const State& state, const DigestWords& words) {
    static constexpr int shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    State next = state;
#pragma GCC unroll 64
    for (unsigned step = 0; step < 64; ++step) {
        const auto [a, b, c, d] = next;
        const unsigned round = step / 16;
        // The factors 5, 3 and 7 are odd, so each round reads all sixteen words once, in its own
        // order. Step 16 reads word 81 % 16 = 1, and step 17 word 6.
        const Word mixed = round == 0   ? choose(b, c, d) + words[step % 16]
                           : round == 1 ? choose(d, b, c) + words[(5 * step + 1) % 16]
                           : round == 2 ? (b ^ c ^ d) + words[(3 * step + 5) % 16]
                                        : (c ^ (b | ~d)) + words[7 * step % 16];
        next = {d, b + std::rotl(a + mixed + md5Sines[step], shifts[round][step % 4]), b, c};
    }
    return next;
}

Sha1Algorithm::State Sha1Algorithm::transform(const State& state, const DigestWords& words) {
    // A copy, because the steps from 16 on overwrite its words.
    DigestWords schedule = words;
    State next = state;
#pragma GCC unroll 80
    for (unsigned step = 0; step < 80; ++step) {
        const auto [a, b, c, d, e] = next;
        // A step looks back 16 words at most, so the schedule is a ring (RFC 3174 section 6.2).
        Word& word = schedule[step % 16];
        // The slot still holds the word of sixteen steps ago. Step 16 thus combines slots 13, 8, 2
        // and 0 and puts the result in slot 0.
        if (step >= 16)
            word =
                std::rotl(schedule[(step - 3) % 16] ^ schedule[(step - 8) % 16] ^ schedule[(step - 14) % 16] ^ word, 1);
        const unsigned round = step / 20;
        const Word mixed = round == 0   ? choose(b, c, d) + 0x5A827999
                           : round == 1 ? (b ^ c ^ d) + 0x6ED9EBA1
                           : round == 2 ? majority(b, c, d) + 0x8F1BBCDC
                                        : (b ^ c ^ d) + 0xCA62C1D6;
        next = {std::rotl(a, 5) + mixed + e + word, a, std::rotl(b, 30), c, d};
    }
    return next;
}

template <typename Algorithm>
void BlockDigest<Algorithm>::update(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t filled = length_ % digestBlockSize;
        // Takes what is left or what still fits, whichever is less, and at least one byte, so the
        // loop ends. With 60 bytes buffered, 10 more are taken as 4 and then 6.
        const std::size_t count = bytes.copy(block_.data() + filled, digestBlockSize - filled);
        bytes.remove_prefix(count);
        length_ += count;
        // The length has just grown, so a multiple of 64 means a full buffer here, not an empty
        // one.
        if (length_ % digestBlockSize == 0)
            addBlock<Algorithm>(state_, block_.data());
    }
}

template <typename Algorithm>
std::string BlockDigest<Algorithm>::finish() {
    static constexpr std::array<char, digestBlockSize> padding = {'\x80'};
    std::string bitCount;
    // Must come before the padding, since update() counts that in length_ too.
    appendNumber(bitCount, length_ * 8, Algorithm::byteOrder);
    // Pads by 1 to 64 bytes, so the 0x80 is always there and the count ends a block. A length of 3
    // takes 64 - 11 = 53 bytes; a length of 56 takes 64 and spills into another block.
    update({padding.data(), digestBlockSize - (length_ + bitCount.size()) % digestBlockSize});
    update(bitCount);

    std::string digest;
    for (const Word word : state_)
        appendNumber(digest, word, Algorithm::byteOrder);
    return digest;
}

// The member templates are defined in this file alone, so another algorithm needs its own line
// here.
template class BlockDigest<Md4Algorithm>;
template class BlockDigest<Md5Algorithm>;
template class BlockDigest<Sha1Algorithm>;

std::string md5HexOf(std::string_view bytes) {
    return encodeHex(Md5::of(bytes));
}

} // namespace corvane
