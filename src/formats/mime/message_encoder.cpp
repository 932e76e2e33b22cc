#include "formats/mime/message_encoder.h"

#include "formats/mime/headers/header_folding.h"
#include "foundation/codecs/base64_codec.h"
#include "foundation/codecs/quoted_printable_codec.h"
#include "foundation/escapes/quoting.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

std::string boundaryParameter(std::string_view boundary) {
    std::string parameter = "boundary=";
    appendQuoted(parameter, onOneLine(boundary));
    return parameter;
}

/// A related body also names the type of its root, which is its first part (RFC 2387 section 3.1).
std::string multipartParameters(std::string_view type, const std::vector<Attachment>& parts,
                                std::string_view boundary) {
    std::string parameters = boundaryParameter(boundary);
    if (!equalsNoCase(type, "multipart/related") || parts.empty())
        return parameters;
    std::string_view rootHeader = parts.front().contentType;
    const std::string_view rootType = trim(takeUntil(rootHeader, ';'));
    if (!rootType.empty()) {
        parameters += "; type=";
        appendQuoted(parameters, onOneLine(rootType));
    }
    return parameters;
}

std::string multipartTypeLine(std::string_view type, std::string_view parameters) {
    return concat({"Content-Type: ", onOneLine(type), "; ", parameters});
}

int countBodies(const std::vector<Attachment>& parts) {
    int count = 0;
    for (const Attachment& part : parts)
        count += part.parts.empty() ? 1 : countBodies(part.parts);
    return count;
}

class MessageEncoder {
public:
    MessageEncoder(MimeMessage& message, ByteSink& out)
        : message_(message), out_(out), bodyCount_(countBodies(message.parts)) {}

    Status run() {
        if (message_.boundary.empty())
            message_.boundary = message_.boundaries.next();
        if (message_.parts.size() > 1 || message_.settings.alwaysMultipart)
            return writeAsMultipart(message_.contentType, message_.parts);
        const Attachment& only = message_.parts.front();
        return only.parts.empty() ? writeAsSinglePart(only) : writeAsMultipart(only.contentType, only.parts);
    }

private:
    Status writeAsMultipart(std::string_view type, const std::vector<Attachment>& parts) {
        message_.contentType = std::string(type.empty() ? "multipart/mixed" : type);
        message_.contentTypeParams = multipartParameters(message_.contentType, parts, message_.boundary);
        CORVANE_TRY(writeHeaders(multipartTypeLine(message_.contentType, message_.contentTypeParams)));
        return writeParts(parts, message_.boundary);
    }

    Status writeAsSinglePart(const Attachment& part) {
        message_.contentType = part.contentType;
        message_.contentTypeParams = part.contentTypeParams;
        CORVANE_TRY(writeHeaders(headersOf(part)));
        return writeBody(part);
    }

    Status writeHeaders(std::string_view contentHeaders) {
        message_.messageHeaders = concat({"MIME-Version: 1.0\r\n", contentHeaders});
        if (!message_.settings.includeHeaders)
            return {};
        std::string block = message_.messageHeaders;
        terminateWithCrlf(block);
        return out_.write(concat({block, crlf}));
    }

    Status writeParts(const std::vector<Attachment>& parts, const std::string& boundary) {
        MultipartWriter writer(out_, boundary);
        for (const Attachment& part : parts) {
            if (part.parts.empty()) {
                CORVANE_TRY(writer.beginPart(headersOf(part)));
                CORVANE_TRY(writeBody(part));
            } else {
                const std::string inner = message_.boundaries.next();
                const std::string parameters = multipartParameters(part.contentType, part.parts, inner);
                CORVANE_TRY(writer.beginPart(concat({multipartTypeLine(part.contentType, parameters), crlf})));
                CORVANE_TRY(writeParts(part.parts, inner));
            }
        }
        return writer.finish();
    }

    std::string headersOf(const Attachment& part) const {
        return part.headerBlock({message_.settings.charsetMode, message_.settings.charset});
    }

    Status writeBody(const Attachment& part) {
        if (part.sourceFile.empty()) {
            MemorySource data(part.data);
            return encode(data, part.encoding);
        }
        FileSource file;
        CORVANE_TRY(file.open(part.sourceFile));
        return encode(file, part.encoding);
    }

    Status encode(ByteSource& body, TransferEncoding encoding) {
        const ReadProgress progress = progressOfBody(bodiesBegun_++);
        if (encoding == TransferEncoding::QuotedPrintable) {
            QuotedPrintableEncoder encoder;
            return transcode(body, encoder, out_, progress);
        }
        if (encoding == TransferEncoding::Base64) {
            Base64Encoder encoder;
            return transcode(body, encoder, out_, progress);
        }
        return copyBytes(body, out_, progress);
    }

    /// Every body has an equal share of the whole.
    ReadProgress progressOfBody(int index) const {
        if (!message_.onProgress)
            return {};
        const int start = index * wholePercent / bodyCount_;
        return {.step = wholePercent / bodyCount_,
                .report = [this, start](int percent) { message_.onProgress(start + percent / bodyCount_); }};
    }

    MimeMessage& message_;
    ByteSink& out_;
    int bodyCount_;
    int bodiesBegun_ = 0;
};

} // namespace

Status encodeMessage(MimeMessage& message, ByteSink& out) {
    if (!message.parts.empty())
        CORVANE_TRY(MessageEncoder(message, out).run());
    return out.close();
}

Status encodeMessageToFile(MimeMessage& message, const std::string& path) {
    if (message.parts.empty())
        return {};
    FileSink file;
    CORVANE_TRY(file.create(path, ExistingFile::Replace));
    return encodeMessage(message, file);
}

} // namespace corvane
