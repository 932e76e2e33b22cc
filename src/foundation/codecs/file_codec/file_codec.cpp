#include "foundation/codecs/file_codec/file_codec.h"

#include "foundation/codecs/codec_error.h"
#include "foundation/codecs/file_codec/chain.h"
#include "foundation/codecs/file_codec/digest_codecs.h"
#include "foundation/codecs/file_codec/text_codecs.h"
#include "foundation/codecs/file_codec/yenc.h"
#include "foundation/codecs/japanese.h"
#include "foundation/codecs/quoted_printable_codec.h"
#include "foundation/codecs/utf7.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

class Discarder final : public Codec {
private:
    Status convert(std::string_view& input, bool /*isLast*/, std::string& /*out*/) override {
        input = {};
        return {};
    }
};

template <typename Kind, typename... Arguments>
std::unique_ptr<Codec> make(Arguments&&... arguments) {
    return std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
}

/// The line ends of the encoded text mean nothing. An encoded LF becomes CR LF in a file, but not in memory.
std::unique_ptr<Codec> makeUrlDecoder(bool toFile) {
    std::unique_ptr<Codec> decoder = chain(make<LineEndReplacer>(""), make<UrlDecoder>());
    return toFile ? chain(std::move(decoder), make<LineEndReplacer>(crlf)) : std::move(decoder);
}

FileKind inputKind(CodecFormat format, CodecDirection direction) {
    if (direction == CodecDirection::Encode)
        return format == CodecFormat::QuotedPrintable ? FileKind::Text : FileKind::Binary;
    return format == CodecFormat::Iso2022Jp ? FileKind::Binary : FileKind::Text;
}

template <typename Source, typename... Arguments>
Result<std::unique_ptr<ByteSource>> opened(std::unique_ptr<Source> source, const Arguments&... arguments) {
    CORVANE_TRY(source->open(arguments...));
    return {std::move(source)};
}

} // namespace

ConfigReply FileCodec::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<FileCodec> settings[] = {
        {"MaxFileSize", setting<&FileCodec::maxFileSize_>()},
        {"HMACKey", setting<&FileCodec::hmacKey_>()},
        {"HMACAlgorithm", setting<&FileCodec::hmacAlgorithm_>()},
        {"UseModifiedUTF7", numericFlag<&FileCodec::useModifiedUtf7_>()},
        {"Base64LineBreak", numericFlag<&FileCodec::base64LineBreak_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return EngineBase::handleConfig(request);
}

Status FileCodec::runCodec(CodecDirection direction) {
    return direction == CodecDirection::Encode ? encode() : decode();
}

Status FileCodec::encode() {
    const auto source = openInput(CodecDirection::Encode);
    CORVANE_TRY(source);
    const std::int64_t inputSize = (*source)->size();
    if (format == CodecFormat::Uuencode && fileName.empty())
        fileName = baseName(decodedFile);
    const auto encoder = makeEncoder(inputSize);
    CORVANE_TRY(encoder);

    if (encodedFile.empty()) {
        maxFileSize_ = 0;
        return runInto(**source, **encoder, encodedData);
    }
    PartFileSink parts(partNames(), partLayout(inputSize), existingFile);
    CORVANE_TRY(parts.create());
    return runInto(**source, **encoder, parts);
}

Status FileCodec::decode() {
    const auto source = openInput(CodecDirection::Decode);
    CORVANE_TRY(source);
    if (format == CodecFormat::Uuencode && !decodedFile.empty())
        return uudecodeToFile(**source);
    const auto decoder = makeDecoder();
    CORVANE_TRY(decoder);

    if (decodedFile.empty())
        return runInto(**source, **decoder, decodedData);
    FileSink file;
    CORVANE_TRY(file.create(decodedFile, existingFile));
    return runInto(**source, **decoder, file);
}

Status FileCodec::uudecodeToFile(ByteSource& source) {
    FileSink file;
    UuDecoder decoder(uuChecking, [&](const UuHeader& header) {
        adoptUuHeader(header);
        return baseName(decodedFile).empty() ? codecFailure(CORVANE_ERR_CODEC_CREATE)
                                             : file.create(decodedFile, existingFile);
    });
    return runInto(source, decoder, file);
}

void FileCodec::adoptUuHeader(const UuHeader& header) {
    fileMode = header.mode;
    fileName = header.name;
    if (baseName(decodedFile).empty())
        decodedFile += safeFileName(header.name);
}

Result<std::unique_ptr<ByteSource>> FileCodec::openInput(CodecDirection direction) const {
    const bool encoding = direction == CodecDirection::Encode;
    if ((encoding ? decodedFile : encodedFile).empty())
        return {std::make_unique<MemorySource>(encoding ? decodedData : encodedData)};

    const FileKind kind = inputKind(format, direction);
    if (encoding)
        return opened(std::make_unique<FileSource>(), decodedFile, kind);
    return opened(std::make_unique<PartFileSource>(partNames(), kind));
}

Result<std::unique_ptr<Codec>> FileCodec::makeEncoder(std::int64_t inputSize) const {
    switch (format) {
    case CodecFormat::Uuencode:
        if (fileName.empty())
            return codecFailure(CORVANE_ERR_UU_NO_NAME);
        return make<UuEncoder>(UuHeader{fileMode, fileName});
    case CodecFormat::Base64:
        return make<Base64Encoder>(base64Lines());
    case CodecFormat::QuotedPrintable:
        return make<QuotedPrintableEncoder>();
    case CodecFormat::Url:
        return make<UrlEncoder>();
    case CodecFormat::Iso2022Jp:
        return make<Iso2022JpEncoder>();
    case CodecFormat::Yenc:
        return make<YencEncoder>(inputSize, encodedFile);
    case CodecFormat::Md5:
        return makeMd5HexCodec();
    case CodecFormat::Sha1:
        return makeSha1HexCodec();
    case CodecFormat::Hex:
        return make<HexEncoder>();
    case CodecFormat::Entities:
        return chain(make<EntityEncoder>(), make<LineEndReplacer>(crlf));
    case CodecFormat::Hmac:
        return makeHmacCodec(hmacAlgorithm_, hmacKey_);
    case CodecFormat::None:
        return make<Discarder>();
    case CodecFormat::Utf7:
        return makeUtf7Codec(CodecDirection::Encode);
    }
    return codecFailure(CORVANE_ERR_CODEC_FORMAT);
}

Result<std::unique_ptr<Codec>> FileCodec::makeDecoder() {
    switch (format) {
    case CodecFormat::Uuencode:
        return make<UuDecoder>(uuChecking, [this](const UuHeader& header) {
            adoptUuHeader(header);
            return Status();
        });
    case CodecFormat::Base64:
        return make<Base64Decoder>();
    case CodecFormat::QuotedPrintable:
        return make<QuotedPrintableDecoder>();
    case CodecFormat::Url:
        return makeUrlDecoder(!decodedFile.empty());
    case CodecFormat::Iso2022Jp:
        return make<Iso2022JpDecoder>();
    case CodecFormat::Yenc:
        return make<YencDecoder>(decodedFile);
    case CodecFormat::Hex:
        return make<HexDecoder>();
    case CodecFormat::Entities:
        return chain(make<LineEndReplacer>("\n"), make<EntityDecoder>());
    case CodecFormat::None:
        return make<Discarder>();
    case CodecFormat::Utf7:
        return makeUtf7Codec(CodecDirection::Decode);
    case CodecFormat::Md5:
    case CodecFormat::Sha1:
    case CodecFormat::Hmac:
        return codecFailure(CORVANE_ERR_CODEC_CANNOT_DECODE);
    }
    return codecFailure(CORVANE_ERR_CODEC_FORMAT);
}

std::unique_ptr<Codec> FileCodec::makeUtf7Codec(CodecDirection direction) const {
    const bool encoding = direction == CodecDirection::Encode;
    const Utf7Form form = useModifiedUtf7_ ? Utf7Form::Modified : Utf7Form::Plain;
    const auto makeFor = [&](std::string_view charset) {
        return encoding ? make<Utf7Encoder>(form, charset) : make<Utf7Decoder>(form, charset);
    };
    if (const std::string_view charset = charsetOfCodePage(codePage()); !charset.empty())
        return makeFor(charset);

    // Only the whole text can tell which set it needs, so it is read twice rather than held in memory.
    const std::string_view preferred = encoding ? utf8Charset : latin1Charset;
    const std::string_view fallback = encoding ? latin1Charset : utf8Charset;
    return makeFor(convertsCleanly(direction, makeFor(preferred)) ? preferred : fallback);
}

bool FileCodec::convertsCleanly(CodecDirection direction, std::unique_ptr<Codec> codec) const {
    const auto source = openInput(direction);
    std::string nothing;
    MemorySink sink(nothing);
    return source.ok() && transcode(**source, *chain(std::move(codec), make<Discarder>()), sink).ok();
}

Status FileCodec::runInto(ByteSource& source, Codec& codec, ByteSink& sink) const {
    const Status converted = transcode(source, codec, sink, progress);
    const Status closed = sink.close();
    return converted.failed() ? converted : closed;
}

Status FileCodec::runInto(ByteSource& source, Codec& codec, std::string& data) const {
    data.clear();
    MemorySink sink(data);
    return runInto(source, codec, sink);
}

PartNames FileCodec::partNames() const {
    if (format == CodecFormat::Uuencode)
        return {encodedFile, ".UUE"};
    return {encodedFile, format == CodecFormat::Base64 ? ".B64" : ".Q_P"};
}

PartLayout FileCodec::partLayout(std::int64_t inputSize) const {
    if (format == CodecFormat::Uuencode)
        return uuLayout(maxFileSize_, fileName, inputSize);
    if (format == CodecFormat::Base64)
        return base64Layout(maxFileSize_, base64Lines());
    return format == CodecFormat::QuotedPrintable ? quotedPrintableLayout(maxFileSize_) : PartLayout();
}

} // namespace corvane
