// Encodes or decodes a whole file, or data in memory, in any of the library's formats. Fill in the fields, then call
// runCodec().
#pragma once

#include "foundation/codecs/codec.h"
#include "foundation/codecs/file_codec/part_files.h"
#include "foundation/codecs/file_codec/uuencode.h"
#include "foundation/engine/engine_base.h"

#include <memory>
#include <string>

namespace corvane {

enum class CodecFormat {
    Uuencode,
    Base64,
    QuotedPrintable,
    Url,
    Iso2022Jp,
    Yenc,
    Md5,
    Sha1,
    Hex,
    Entities,
    Hmac,
    /// Gives no output.
    None,
    Utf7,
};

enum class CodecDirection { Decode = 1, Encode = 2 };

/// Its Config settings are MaxFileSize, HMACKey, HMACAlgorithm, UseModifiedUTF7 and Base64LineBreak.
class FileCodec final : public EngineBase {
public:
    /// The output made before a failure stays.
    Status runCodec(CodecDirection direction);

    CodecFormat format = CodecFormat::Uuencode;

    /// Each side is its file where one is named, and else its data. The encoded file may be numbered (see PartNames).
    /// Decoding yEnc leaves the name that it finds in `decodedFile`. Uudecoding adds it to one that is empty or ends in
    /// a separator.
    std::string decodedFile;
    std::string decodedData;
    std::string encodedFile;
    std::string encodedData;
    ExistingFile existingFile = ExistingFile::Refuse;
    ReadProgress progress;

    /// What uuencode's "begin" line is to say, or said.
    std::string fileName;
    std::string fileMode = "755";
    UuChecking uuChecking = UuChecking::Strict;

private:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    Status encode();
    Status decode();
    Status uudecodeToFile(ByteSource& source);
    void adoptUuHeader(const UuHeader& header);

    Result<std::unique_ptr<ByteSource>> openInput(CodecDirection direction) const;
    Result<std::unique_ptr<Codec>> makeEncoder(std::int64_t inputSize) const;
    Result<std::unique_ptr<Codec>> makeDecoder();
    std::unique_ptr<Codec> makeUtf7Codec(CodecDirection direction) const;
    bool convertsCleanly(CodecDirection direction, std::unique_ptr<Codec> codec) const;
    Status runInto(ByteSource& source, Codec& codec, ByteSink& sink) const;
    Status runInto(ByteSource& source, Codec& codec, std::string& data) const;

    PartNames partNames() const;
    PartLayout partLayout(std::int64_t inputSize) const;
    Base64Lines base64Lines() const { return base64LineBreak_ ? Base64Lines::Broken : Base64Lines::Unbroken; }

    int maxFileSize_ = 0;
    std::string hmacKey_;
    std::string hmacAlgorithm_ = "MD5";
    bool useModifiedUtf7_ = false;
    bool base64LineBreak_ = true;
};

} // namespace corvane
