#include "components/web/forms/form_data_writer.h"

#include "formats/mime/content_types.h"
#include "foundation/codecs/codec.h"
#include "foundation/escapes/percent_encoding.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

constexpr ByteSet lineSafeBytes = ~ByteSet(crlf);
constexpr ByteSet nameSafeBytes = lineSafeBytes.without("\"");

/// Escapes as browsers do, since servers disagree about backslashes (RFC 7578 section 4.2). A backslash at the end is
/// escaped as well: most servers read it with the closing quote as a quote, and the name would take in what follows.
std::string parameter(std::string_view name, std::string_view value) {
    const bool endsInBackslash = value.ends_with('\\');
    if (endsInBackslash)
        value.remove_suffix(1);
    std::string text = concat({" ", name, "=\""});
    appendUrlEncoded(text, value, nameSafeBytes);
    text += endsInBackslash ? "%5C\"" : "\"";
    return text;
}

} // namespace

Status FormDataWriter::writeField(std::string_view name, std::string_view value, std::string_view contentType) {
    MemorySource body(value);
    return writePart(parameter("name", name), contentType, body);
}

Status FormDataWriter::writeFile(const FileVariable& file) {
    std::string parameters = parameter("name", file.name) + ';';
    if (!file.path.empty())
        parameters += parameter("filename", baseName(file.path));
    const std::string_view contentType = file.contentType.empty() ? opaqueContent.type : file.contentType;

    if (!file.data.empty() || file.path.empty()) {
        MemorySource body(file.data);
        return writePart(parameters, contentType, body);
    }
    FileSource body;
    CORVANE_TRY(body.open(file.path));
    return writePart(parameters, contentType, body);
}

Status FormDataWriter::finish() {
    CORVANE_TRY(parts_.finish());
    return out_.close();
}

Status FormDataWriter::writePart(std::string_view parameters, std::string_view contentType, ByteSource& body) {
    std::string headers = concat({"Content-Disposition: form-data;", parameters, crlf});
    if (!contentType.empty()) {
        headers += "Content-Type: ";
        appendUrlEncoded(headers, contentType, lineSafeBytes);
        headers += crlf;
    }
    CORVANE_TRY(parts_.beginPart(headers));
    return copyBytes(body, out_);
}

} // namespace corvane
