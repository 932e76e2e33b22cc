/*
 * Takes counted fields off the front of a key blob as views into the caller's bytes; after one
 * that is cut short the rest is dropped, so each later read gives nothing too.
 */
#include "transport/certificates/keys/ssh_key_buffer.h"

#include "foundation/text/ascii.h"
#include "foundation/text/byte_order.h"

#include <climits>

namespace corvane {

std::optional<std::uint32_t> SshKeyBuffer::readUint32() {
    const auto bytes = take(sizeof(std::uint32_t));
    return bytes ? std::optional(readBigEndian<std::uint32_t>(*bytes)) : std::nullopt;
}

std::optional<std::string_view> SshKeyBuffer::readString() {
    const auto count = readUint32();
    return count ? take(*count) : std::nullopt;
}

std::optional<std::string_view> SshKeyBuffer::readMpint() {
    const auto bits = readUint32();
    // Rounds up to whole bytes: 17 bits take (17 + 7) / 8 = 3. In 32 bits a count near the maximum
    // would wrap to a small one.
    return bits ? take((std::uint64_t{*bits} + CHAR_BIT - 1) / CHAR_BIT) : std::nullopt;
}

std::optional<std::string_view> SshKeyBuffer::take(std::uint64_t count) {
    if (count <= rest_.size())
        return takeFront(rest_, count);
    // Whatever follows a bad count is not a field.
    rest_ = {};
    return std::nullopt;
}

void appendSshString(std::string& out, std::string_view bytes) {
    // The form that readString takes apart: "abc" becomes 00 00 00 03 61 62 63.
    appendBigEndian(out, static_cast<std::uint32_t>(bytes.size()));
    out += bytes;
}

} // namespace corvane
