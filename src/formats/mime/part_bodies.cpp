#include "formats/mime/part_bodies.h"

#include "foundation/codecs/base64_codec.h"
#include "foundation/codecs/quoted_printable_codec.h"
#include "foundation/files/temp_file.h"

#include <algorithm>

namespace corvane {
namespace {

Status checkIndex(const MimeMessage& message, int index) {
    const bool exists = index >= 0 && index < std::ssize(message.parts);
    return exists ? Status() : fail(CORVANE_ERR_MIME_PART_INDEX, "Invalid PartIdx");
}

Status unreadableMessage(const Status& cause) {
    return fileFailure(CORVANE_ERR_MIME_MESSAGE_FILE, "Can't read from Message file", cause.text());
}

Status copyBody(const MimeMessage& message, const Attachment& part, ByteSink& out) {
    if (!message.sourceIsFile) {
        const std::size_t offset = std::min(static_cast<std::size_t>(part.bodyOffset), message.source.size());
        MemorySource text(std::string_view(message.source).substr(offset, static_cast<std::size_t>(part.bodyLength)));
        return copyBytes(text, out);
    }
    FileSource file;
    // The file's own failure, without the codec's words, says why it cannot be opened.
    if (file.openRange(message.source, part.bodyOffset, part.bodyLength).failed())
        return unreadableMessage(FileHandle().openRead(message.source));
    const Status copied = copyBytes(file, out);
    return copied.code() == CORVANE_ERR_CODEC_READ ? unreadableMessage({}) : copied;
}

Status decodeBody(const MimeMessage& message, const Attachment& part, ByteSink& out) {
    const auto decodeWith = [&](Codec&& decoder) -> Status {
        CodecSink decoding(decoder, out);
        CORVANE_TRY(copyBody(message, part, decoding));
        return decoding.close();
    };
    const BadEscapes badEscapes = message.settings.ignoreInvalidQpEncoding ? BadEscapes::Keep : BadEscapes::Refuse;
    if (part.encoding == TransferEncoding::QuotedPrintable)
        return decodeWith(QuotedPrintableDecoder(badEscapes));
    if (part.encoding == TransferEncoding::Base64)
        return decodeWith(Base64Decoder());
    return copyBody(message, part, out);
}

} // namespace

Result<std::string> getPartText(const MimeMessage& message, int index) {
    CORVANE_TRY(checkIndex(message, index));
    std::string text;
    MemorySink out(text);
    CORVANE_TRY(copyBody(message, message.parts[index], out));
    return text;
}

Result<std::string_view> decodePart(MimeMessage& message, int index) {
    CORVANE_TRY(checkIndex(message, index));
    Attachment& part = message.parts[index];
    if (part.data.empty()) {
        std::string data;
        MemorySink out(data);
        CORVANE_TRY(decodeBody(message, part, out));
        part.data = std::move(data);
        part.dataSize = std::ssize(part.data);
    }
    return std::string_view(part.data);
}

Result<std::string> decodePartToFile(MimeMessage& message, int index) {
    CORVANE_TRY(checkIndex(message, index));
    Attachment& part = message.parts[index];
    if (part.decodedFile.empty()) {
        TempFile decoded;
        if (const Status created = decoded.create("mim2", message.settings.tempFilePath); created.failed())
            return fileFailure(CORVANE_ERR_MIME_TEMP_FILE, "Could not create a temporary file to decode the data",
                               created.text());
        FileSink out(std::move(decoded.file()));
        CORVANE_TRY(decodeBody(message, part, out));
        CORVANE_TRY(out.close());
        part.decodedFile = decoded.release();
        part.dataSize = out.size();
    }
    return part.decodedFile;
}

} // namespace corvane
