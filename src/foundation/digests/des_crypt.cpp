#include "foundation/digests/des_crypt.h"

#include "foundation/digests/des.h"
#include "foundation/text/byte_order.h"

namespace corvane {
namespace {

constexpr std::string_view alphabet = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int bitsPerCharacter = 6;
constexpr int bitsPerBlock = 64;
constexpr std::size_t saltLength = 2;
constexpr int encryptions = 25;

unsigned valueOf(char c) {
    const std::size_t value = alphabet.find(c);
    return value == std::string_view::npos ? 0 : static_cast<unsigned>(value);
}

} // namespace

std::string desCrypt(std::string_view password, std::string_view salt) {
    std::string text(salt);
    text.resize(saltLength, '.');
    // The shift moves each character's seven bits off the parity bit, and its eighth onto the neighbour's.
    const Des des(readBigEndian<std::uint64_t>(password) << 1, valueOf(text[0]) | valueOf(text[1]) << bitsPerCharacter);

    std::uint64_t block = 0;
    for (int count = 0; count < encryptions; ++count)
        block = des.encrypt(block);
    for (int written = 0; written < bitsPerBlock; written += bitsPerCharacter)
        text += alphabet[block << written >> (bitsPerBlock - bitsPerCharacter)];
    return text;
}

} // namespace corvane
