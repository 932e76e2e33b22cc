// The Data Encryption Standard (FIPS 46-3), for NTLM and older key files. OpenSSL 3 has it only in its legacy provider,
// which is not ours to load into the host.
#pragma once

#include <array>
#include <cstdint>

namespace corvane {

/// One key's schedule. Keys and blocks are their eight bytes read as a big-endian number.
class Des {
public:
    /// The lowest bit of each key byte is ignored. A salt, of 12 bits, makes it the variant that crypt(3) uses.
    explicit Des(std::uint64_t key, unsigned salt = 0);

    std::uint64_t encrypt(std::uint64_t block) const { return runRounds(block, false); }
    std::uint64_t decrypt(std::uint64_t block) const { return runRounds(block, true); }

private:
    std::uint64_t runRounds(std::uint64_t block, bool backwards) const;
    std::uint32_t scramble(std::uint32_t half, std::uint64_t roundKey) const;

    std::array<std::uint64_t, 16> roundKeys_{};
    /// The bits that change places between the halves of an expanded block.
    std::uint64_t saltMask_ = 0;
};

} // namespace corvane
