#include "foundation/digests/des.h"

#include <bit>
#include <span>

namespace corvane {
namespace {

// The tables of FIPS 46-3. A permutation lists, for each bit of its result, the input bit that goes there; bits count
// from 1 at the most significant.

// clang-format off
constexpr std::uint8_t initialPermutation[] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17,  9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7,
};

constexpr std::uint8_t roundPermutation[] = {
    16, 7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2, 8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25,
};

constexpr std::uint8_t permutedChoice1[] = {
    57, 49, 41, 33, 25, 17,  9,  1, 58, 50, 42, 34, 26, 18,
    10,  2, 59, 51, 43, 35, 27, 19, 11,  3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15,  7, 62, 54, 46, 38, 30, 22,
    14,  6, 61, 53, 45, 37, 29, 21, 13,  5, 28, 20, 12,  4,
};

constexpr std::uint8_t permutedChoice2[] = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10,
    23, 19, 12,  4, 26,  8, 16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};

constexpr unsigned keyShifts[] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

/// S1 to S8: four rows each, with one hex digit for each column.
constexpr std::uint64_t substitutions[8][4] = {
    {0xE4D12FB83A6C5907, 0x0F74E2D1A6CB9538, 0x41E8D62BFC973A50, 0xFC8249175B3EA06D},
    {0xF18E6B34972DC05A, 0x3D47F28EC01A69B5, 0x0E7BA4D158C6932F, 0xD8A13F42B67C05E9},
    {0xA09E63F51DC7B428, 0xD709346A285ECBF1, 0xD6498F30B12C5AE7, 0x1AD069874FE3B52C},
    {0x7DE3069A1285BC4F, 0xD8B56F03472C1AE9, 0xA690CB7DF13E5284, 0x3F06A1D8945BC72E},
    {0x2C417AB6853FD0E9, 0xEB2C47D150FA3986, 0x421BAD78F9C5630E, 0xB8C71E2D6F09A453},
    {0xC1AF92680D34E75B, 0xAF427C9561DE0B38, 0x9EF528C3704A1DB6, 0x432C95FABE17608D},
    {0x4B2EF08D3C975A61, 0xD0B7491AE35C2F86, 0x14BDC37EAF680592, 0x6BD814A7950FE23C},
    {0xD2846FB1A93E50C7, 0x1FD8A374C56B0E92, 0x7B419CE206ADF358, 0x21E74A8DFC90356B},
};
// clang-format on

constexpr auto finalPermutation = [] {
    std::array<std::uint8_t, 64> inverse{};
    for (std::uint8_t bit = 1; bit <= inverse.size(); ++bit)
        inverse[initialPermutation[bit - 1] - 1] = bit;
    return inverse;
}();

constexpr std::uint64_t permute(std::uint64_t bits, unsigned width, std::span<const std::uint8_t> table) {
    std::uint64_t result = 0;
    for (const unsigned source : table)
        result = result << 1 | (bits >> (width - source) & 1);
    return result;
}

/// What each S-box gives for each six bits, already in the places to which the round's permutation moves it.
constexpr auto permutedSubstitutions = [] {
    std::array<std::array<std::uint32_t, 64>, 8> boxes{};
    for (unsigned box = 0; box < 8; ++box) {
        for (unsigned input = 0; input < 64; ++input) {
            const unsigned row = (input >> 4 & 2) | (input & 1);
            const unsigned column = input >> 1 & 0xF;
            const std::uint64_t output = substitutions[box][row] >> (60 - 4 * column) & 0xF;
            boxes[box][input] = static_cast<std::uint32_t>(permute(output << (28 - 4 * box), 32, roundPermutation));
        }
    }
    return boxes;
}();

/// Makes 48 bits of 32: every four, with the neighbour on each side.
std::uint64_t expand(std::uint32_t half) {
    std::uint64_t expanded = 0;
    for (int group = 0; group < 8; ++group)
        expanded = expanded << 6 | (std::rotl(half, 4 * group + 5) & 0x3F);
    return expanded;
}

std::uint64_t rotateKeyHalves(std::uint64_t key, unsigned shift) {
    constexpr std::uint64_t halfMask = 0xFFFFFFF;
    const auto rotate = [shift](std::uint64_t half) { return (half << shift | half >> (28 - shift)) & halfMask; };
    return rotate(key >> 28) << 28 | rotate(key & halfMask);
}

} // namespace

Des::Des(std::uint64_t key, unsigned salt) {
    std::uint64_t halves = permute(key, 64, permutedChoice1);
    for (std::size_t round = 0; round < roundKeys_.size(); ++round) {
        halves = rotateKeyHalves(halves, keyShifts[round]);
        roundKeys_[round] = permute(halves, 56, permutedChoice2);
    }
    for (unsigned bit = 0; bit < 12; ++bit)
        saltMask_ |= (salt >> bit & 1) << (23 - bit);
}

std::uint64_t Des::runRounds(std::uint64_t block, bool backwards) const {
    block = permute(block, 64, initialPermutation);
    for (std::size_t round = 0; round < roundKeys_.size(); ++round) {
        const std::uint64_t roundKey = roundKeys_[backwards ? roundKeys_.size() - 1 - round : round];
        block = std::rotl(block, 32) ^ scramble(static_cast<std::uint32_t>(block), roundKey);
    }
    return permute(std::rotl(block, 32), 64, finalPermutation);
}

std::uint32_t Des::scramble(std::uint32_t half, std::uint64_t roundKey) const {
    const std::uint64_t expanded = expand(half);
    const std::uint64_t exchanged = (expanded >> 24 ^ expanded) & saltMask_;
    const std::uint64_t input = expanded ^ (exchanged << 24 | exchanged) ^ roundKey;

    std::uint32_t output = 0;
    for (unsigned box = 0; box < 8; ++box)
        output |= permutedSubstitutions[box][input >> (42 - 6 * box) & 0x3F];
    return output;
}

} // namespace corvane
