// Every stream codec gives the same however its input is cut, and what a lossless one encodes decodes to the input.
#include "foundation/codecs/file_codec/text_codecs.h"
#include "foundation/codecs/file_codec/uuencode.h"
#include "foundation/codecs/file_codec/yenc.h"
#include "foundation/codecs/japanese.h"
#include "foundation/codecs/quoted_printable_codec.h"
#include "foundation/codecs/utf7.h"
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"

using namespace corvane;
using fuzz::require;

namespace {

// Holds a view of the input, which must outlive it, and the size of the pieces. A run in pieces is
// compared with one over the whole in through; requireAnyCut wants no more than that, while
// requireRoundTrip decodes what through returned.
struct Sample {
    std::string_view bytes;
    std::size_t pieceSize;

    template <typename Kind>
    Result<std::string> through(auto&&... arguments) const {
        // The arguments are not forwarded, since a second codec is built from them below.
        Result<std::string> whole = convertWhole(Kind(arguments...), bytes);
        Kind codec(arguments...);
        std::string out;
        Status status;
        for (std::string_view rest = bytes; status.ok() && !rest.empty();)
            status = codec.update(takeFront(rest, pieceSize), out);
        if (status.ok())
            status = codec.finish(out);
        // Once the codes are equal, success holds for both runs and *whole can be read. After a
        // failure the output so far is not compared.
        require(status.code() == whole.status().code() && (status.failed() || out == *whole), "pieces do not show");
        return whole;
    }

    void requireRoundTrip(const Result<std::string>& encoded, Codec&& decoder) const {
        require(encoded.ok(), "it can be encoded");
        const Result<std::string> decoded = convertWhole(std::move(decoder), *encoded);
        require(decoded.ok() && *decoded == bytes, "decoding undoes encoding");
    }

    template <typename Kind>
    void requireAnyCut(auto&&... arguments) const {
        // A codec may refuse the input; that both runs agree has been checked by now.
        through<Kind>(arguments...).status().ignore();
    }
};

} // namespace

CORVANE_FUZZ(input) {
    // Sizes run from 1 to 16, a byte of 31 giving 16. With 0 the rest would never get shorter and
    // the loop in through would not end.
    const std::size_t pieceSize = 1 + fuzz::takeByte(input) % 16;
    const Sample sample{input, pieceSize};
    const auto anyHeader = [](const UuHeader&) { return Status(); };
    std::string name;

    sample.requireAnyCut<Base64Decoder>();
    sample.requireAnyCut<QuotedPrintableEncoder>();
    sample.requireAnyCut<QuotedPrintableDecoder>(BadEscapes::Refuse);
    sample.requireAnyCut<QuotedPrintableDecoder>(BadEscapes::Keep);
    sample.requireAnyCut<Iso2022JpEncoder>();
    sample.requireAnyCut<Iso2022JpDecoder>();
    sample.requireAnyCut<UrlDecoder>();
    sample.requireAnyCut<HexDecoder>();
    sample.requireAnyCut<EntityEncoder>();
    sample.requireAnyCut<EntityDecoder>();
    sample.requireAnyCut<UuDecoder>(UuChecking::Strict, anyHeader);
    sample.requireAnyCut<UuDecoder>(UuChecking::Lenient, anyHeader);
    sample.requireAnyCut<YencDecoder>(name);
    // The name was passed on by reference, so it shows what the decoder wrote there.
    require(name != ".." && !contains(name, "/"), "a file name stays in its folder");

    sample.requireRoundTrip(sample.through<Base64Encoder>(), Base64Decoder());
    sample.requireRoundTrip(sample.through<UuEncoder>(UuHeader{"644", "a"}), UuDecoder(UuChecking::Strict, anyHeader));
    sample.requireRoundTrip(sample.through<YencEncoder>(std::ssize(input), "a"), YencDecoder(name));
    for (const Utf7Form form : {Utf7Form::Plain, Utf7Form::Modified}) {
        sample.requireAnyCut<Utf7Decoder>(form, utf8Charset);
        // In Latin-1 each byte is a character, so input that is not valid UTF-8 can still be
        // encoded.
        if (input.find('\0') == std::string_view::npos)
            sample.requireRoundTrip(sample.through<Utf7Encoder>(form, latin1Charset), Utf7Decoder(form, latin1Charset));
    }
}
