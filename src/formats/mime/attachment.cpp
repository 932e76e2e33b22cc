#include "formats/mime/attachment.h"

#include "formats/mime/content_types.h"
#include "formats/mime/headers/header_folding.h"
#include "foundation/files/file_handle.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

bool isUntyped(const Attachment& part) {
    return part.encoding == TransferEncoding::SevenBit && part.contentType.empty();
}

void setKind(Attachment& part, ContentKind kind) {
    part.contentType = kind.type;
    part.encoding = kind.encoding;
}

void clearKind(Attachment& part) {
    setKind(part, {"", TransferEncoding::SevenBit});
}

void unbindFile(Attachment& part) {
    clearKind(part);
    part.name.clear();
    part.filename.clear();
    part.contentDisposition.clear();
    part.sourceFile.clear();
}

Result<std::int64_t> sizeOfFile(const std::string& path) {
    FileHandle file;
    CORVANE_TRY(file.openRead(path));
    return file.size();
}

std::string namedParameter(std::string_view name, std::string_view value, HeaderCharset charset) {
    return value.empty() ? "" : ";" + encodeHeaderParameter(name, value, charset);
}

std::string otherParameters(std::string_view params) {
    return params.empty() ? "" : "; " + onOneLine(params);
}

} // namespace

void Attachment::setData(std::string bytes) {
    if (!sourceFile.empty())
        unbindFile(*this);
    data = std::move(bytes);
    dataSize = std::ssize(data);
    if (isUntyped(*this))
        setKind(*this, contentKindOfData(data));
}

Status Attachment::setFile(const std::string& path) {
    const Result<std::int64_t> size = path.empty() ? Result<std::int64_t>(-1) : sizeOfFile(path);
    if (size.failed())
        return fileFailure(CORVANE_ERR_MIME_FILE_NOT_FOUND, "File not found", size.status().text());

    if (!data.empty())
        clearKind(*this);
    data.clear();
    sourceFile = path;
    dataSize = *size;
    if (path.empty()) {
        unbindFile(*this);
    } else if (isUntyped(*this)) {
        name = filename = baseName(path);
        contentDisposition = "attachment";
        setKind(*this, contentKindOfPath(name).value_or(opaqueContent));
    }
    return {};
}

std::string Attachment::headerBlock(HeaderCharset charset) const {
    if (!headers.empty())
        return headers;

    const std::string nameParameter = namedParameter("name", name, charset);
    std::string block;
    if (!contentType.empty())
        append(block,
               {"Content-Type: ", onOneLine(contentType), nameParameter, otherParameters(contentTypeParams), crlf});
    if (!contentId.empty())
        append(block, {"Content-Id: ", onOneLine(contentId), crlf});
    if (!contentDisposition.empty())
        append(block, {"Content-Disposition: ", onOneLine(contentDisposition), nameParameter,
                       namedParameter("filename", filename, charset), otherParameters(dispositionParams), crlf});
    const std::string_view encodingName = transferEncodingName(encoding);
    append(block, {"Content-Transfer-Encoding: ",
                   encodingName.empty() ? transferEncodingName(TransferEncoding::Unknown) : encodingName, crlf});
    return block;
}

} // namespace corvane
