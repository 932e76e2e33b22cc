// Stream compression with zlib (XEP-0138). Once it starts, every text the client sends is deflated at level 1 and
// flushed whole, so that each stanza leaves at once, and what arrives is inflated as it comes, one stream running on
// across the pieces.
#pragma once

#include "foundation/codecs/zlib_codec.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view compressionFeatureNamespace = "http://jabber.org/features/compress";
inline constexpr std::string_view compressionNamespace = "http://jabber.org/protocol/compress";

class XmppCompression {
public:
    bool active() const { return deflater_.has_value(); }
    /// Starts both streams afresh.
    void start();
    void stop();

    /// Appends the compressed text.
    Status compress(std::string_view text, std::string& out);
    /// Hands what the bytes inflate to, in blocks of at most Inflater::blockSize, so that a small input that unpacks
    /// to a huge one costs no more memory than one block. Fails with CORVANE_ERR_ZLIB_DATA on a corrupt stream, or
    /// with what `take` failed with.
    Status decompress(std::string_view bytes, const std::function<Status(std::string_view)>& take);

private:
    std::optional<Deflater> deflater_;
    std::optional<Inflater> inflater_;
};

} // namespace corvane
