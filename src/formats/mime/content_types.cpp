#include "formats/mime/content_types.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

struct FileType {
    std::string_view extension;
    std::string_view type;
};

constexpr FileType fileTypes[] = {
    {"avi", "video/avi"},
    {"bmp", "image/bmp"},
    {"com", "application/octet-stream"},
    {"css", "text/css"},
    {"doc", "application/msword"},
    {"exe", "application/octet-stream"},
    {"gif", "image/gif"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"jpeg", "image/jpeg"},
    {"jpg", "image/jpeg"},
    {"mid", "audio/midi"},
    {"midi", "audio/midi"},
    {"mjpg", "video/x-motion-jpeg"},
    {"mov", "video/quicktime"},
    {"mp2", "audio/mpeg"},
    {"mp3", "audio/mpeg"},
    {"mpeg", "video/mpeg"},
    {"mpg", "video/mpeg"},
    {"pdf", "application/pdf"},
    {"png", "image/png"},
    {"ppt", "application/mspowerpoint"},
    {"sgm", "text/sgml"},
    {"sgml", "text/sgml"},
    {"swf", "application/x-shockwave-flash"},
    {"tar", "application/x-tar"},
    {"tif", "image/tiff"},
    {"tiff", "image/tiff"},
    {"txt", "text/plain"},
    {"wav", "audio/wav"},
    {"wma", "audio/x-ms-wma"},
    {"wmv", "video/x-ms-wmv"},
    {"xml", "text/xml"},
    {"zip", "application/x-compressed"},
};

} // namespace

ContentKind contentKindOfData(std::string_view data) {
    static constexpr std::string_view del = "\x7F";
    static constexpr ByteSet textBytes = ByteSet::range(' ', '~') | ByteSet(del) | ByteSet("\t\r\n");
    if (textBytes.span(data) < data.size())
        return opaqueContent;
    return {"text/plain", contains(data, del) ? TransferEncoding::QuotedPrintable : TransferEncoding::SevenBit};
}

std::optional<ContentKind> contentKindOfPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    for (const auto& [extension, type] : fileTypes)
        if (equalsNoCase(path.substr(dot + 1), extension))
            return ContentKind{type, type.starts_with("text/") ? TransferEncoding::QuotedPrintable
                                                               : TransferEncoding::Base64};
    return std::nullopt;
}

std::string_view contentTypeOfPath(std::string_view path) {
    if (const std::optional<ContentKind> kind = contentKindOfPath(path))
        return kind->type;
    return contains(path, ".") ? "application/binary" : "";
}

} // namespace corvane
