// A multipart/form-data body (RFC 7578), written part by part to a sink. No name or type can break out of its header.
#pragma once

#include "components/web/forms/form_variables.h"
#include "formats/mime/multipart_writer.h"
#include "foundation/codecs/byte_source.h"

namespace corvane {

inline constexpr std::string_view formDataContentType = "multipart/form-data";

class FormDataWriter {
public:
    FormDataWriter(ByteSink& out, std::string boundary) : out_(out), parts_(out, std::move(boundary)) {}

    /// With an empty type the part has no Content-Type line.
    Status writeField(std::string_view name, std::string_view value, std::string_view contentType = {});
    Status writeFile(const FileVariable& file);
    /// Writes the closing delimiter and closes the sink.
    Status finish();

private:
    Status writePart(std::string_view parameters, std::string_view contentType, ByteSource& body);

    ByteSink& out_;
    MultipartWriter parts_;
};

} // namespace corvane
