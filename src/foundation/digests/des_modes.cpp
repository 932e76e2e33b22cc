#include "foundation/digests/des_modes.h"

#include "foundation/digests/des.h"
#include "foundation/text/byte_order.h"

#include <utility>

namespace corvane {
namespace {

using Block = std::uint64_t;

/// Encrypt, decrypt, encrypt. The first key stands in for missing ones, so that with only one this is plain DES.
class TripleDes {
public:
    explicit TripleDes(std::string_view key) : first_(keyAt(key, 0)), second_(keyAt(key, 8)), third_(keyAt(key, 16)) {}

    Block encrypt(Block block) const { return third_.encrypt(second_.decrypt(first_.encrypt(block))); }
    Block decrypt(Block block) const { return first_.decrypt(second_.encrypt(third_.decrypt(block))); }

private:
    static Block keyAt(std::string_view key, std::size_t offset) {
        return readBigEndian<Block>(offset < key.size() ? key.substr(offset) : key);
    }

    Des first_;
    Des second_;
    Des third_;
};

std::string mapBlocks(std::string_view data, auto map) {
    std::string result;
    result.reserve(data.size());
    for (; data.size() >= sizeof(Block); data.remove_prefix(sizeof(Block)))
        appendBigEndian(result, map(readBigEndian<Block>(data)));
    result += data;
    return result;
}

} // namespace

std::string desEcbEncrypt(std::string_view data, std::string_view key) {
    return mapBlocks(data, [des = TripleDes(key)](Block block) { return des.encrypt(block); });
}

std::string desEcbDecrypt(std::string_view data, std::string_view key) {
    return mapBlocks(data, [des = TripleDes(key)](Block block) { return des.decrypt(block); });
}

std::string desCbcEncrypt(std::string_view data, std::string_view key, std::string_view iv) {
    const TripleDes des(key);
    auto previous = readBigEndian<Block>(iv);
    return mapBlocks(data, [&](Block block) { return previous = des.encrypt(block ^ previous); });
}

std::string desCbcDecrypt(std::string_view data, std::string_view key, std::string_view iv) {
    const TripleDes des(key);
    auto previous = readBigEndian<Block>(iv);
    return mapBlocks(data, [&](Block block) { return des.decrypt(block) ^ std::exchange(previous, block); });
}

} // namespace corvane
