// The fields that SSH2 key blobs are made of: big-endian numbers, counted strings and big numbers (RFC 4251 section 5).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// Reads fields off the front of bytes that must outlive it. A field that is cut short reads as nothing.
class SshKeyBuffer {
public:
    explicit SshKeyBuffer(std::string_view bytes) : rest_(bytes) {}

    std::optional<std::uint32_t> readUint32();
    std::optional<std::string_view> readString();
    /// A big number as private key files have it: counted in bits, and unsigned.
    std::optional<std::string_view> readMpint();

private:
    std::optional<std::string_view> take(std::uint64_t count);

    std::string_view rest_;
};

void appendSshString(std::string& out, std::string_view bytes);

} // namespace corvane
