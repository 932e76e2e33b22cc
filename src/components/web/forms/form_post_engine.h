// Submits a form in one of the three ways that HTML knows. The request is built in memory.
#pragma once

#include "components/web/forms/form_engine.h"
#include "formats/mime/multipart_writer.h"

#include <cstdint>

namespace corvane {

enum class FormEncoding : std::uint8_t { UrlEncoded = 0, Multipart = 1, Query = 2 };

class FormPostEngine final : public FormEngine {
public:
    FormPostEngine() { setEncoding(FormEncoding::UrlEncoded); }

    FormEncoding encoding() const { return encoding_; }
    /// Also sets the content type. An unknown encoding is stored, and refused when the form is sent.
    void setEncoding(FormEncoding encoding);

private:
    Status sendForm() override;
    void onReset() override { setEncoding(FormEncoding::UrlEncoded); }

    std::string formText();
    Status postMultipart();
    Status post(std::string body);

    FormEncoding encoding_ = FormEncoding::UrlEncoded;
    BoundaryMaker boundaries_;
};

} // namespace corvane
