#include "foundation/codecs/file_codec/digest_codecs.h"

#include "foundation/codecs/codec_error.h"
#include "foundation/codecs/file_codec/chain.h"
#include "foundation/codecs/file_codec/text_codecs.h"
#include "foundation/digests/hmac.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <climits>

namespace corvane {
namespace {

constexpr std::size_t wholeDigest = std::string::npos;

template <typename Digest>
class DigestCodec final : public Codec {
public:
    explicit DigestCodec(Digest digest = {}, std::size_t length = wholeDigest) : digest_(digest), length_(length) {}

private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override {
        digest_.update(std::exchange(input, {}));
        if (isLast)
            out += digest_.finish().substr(0, length_);
        return {};
    }

    Digest digest_;
    std::size_t length_;
};

std::string keyBytes(std::string_view key) {
    if (!skipPrefix(key, "0x"))
        return std::string(key);
    std::string bytes;
    appendHexDecoded(bytes, key);
    return bytes;
}

template <typename Digest>
std::unique_ptr<Codec> makeHmac(std::string_view key, std::string_view separatorAndBits) {
    takeFront(separatorAndBits, 1);
    const int length = leadingInt(separatorAndBits) / CHAR_BIT;
    return std::make_unique<DigestCodec<Hmac<Digest>>>(Hmac<Digest>(keyBytes(key)), length > 0 ? length : wholeDigest);
}

} // namespace

std::unique_ptr<Codec> makeMd5HexCodec() {
    return chain(std::make_unique<DigestCodec<Md5>>(), std::make_unique<HexEncoder>());
}

std::unique_ptr<Codec> makeSha1HexCodec() {
    return chain(std::make_unique<DigestCodec<Sha1>>(), std::make_unique<HexEncoder>());
}

Result<std::unique_ptr<Codec>> makeHmacCodec(std::string_view algorithm, std::string_view key) {
    if (skipPrefix(algorithm, "SHA1"))
        return makeHmac<Sha1>(key, algorithm);
    if (skipPrefix(algorithm, "MD5"))
        return makeHmac<Md5>(key, algorithm);
    return codecFailure(CORVANE_ERR_HMAC_ALGORITHM);
}

} // namespace corvane
