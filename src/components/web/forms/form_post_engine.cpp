#include "components/web/forms/form_post_engine.h"

#include "components/web/forms/form_data_writer.h"
#include "foundation/escapes/form_encoding.h"
#include "foundation/text/ascii.h"

namespace corvane {

void FormPostEngine::setEncoding(FormEncoding encoding) {
    switch (encoding) {
    case FormEncoding::UrlEncoded:
        settings().contentType = formContentType;
        break;
    case FormEncoding::Multipart:
        settings().contentType = formDataContentType;
        break;
    case FormEncoding::Query:
        settings().contentType.clear();
        break;
    }
    encoding_ = encoding;
}

Status FormPostEngine::sendForm() {
    switch (encoding_) {
    case FormEncoding::UrlEncoded:
        return post(formText());
    case FormEncoding::Multipart:
        return postMultipart();
    case FormEncoding::Query:
        session().addQuery(formText());
        return sendRequest({.action = HttpAction::Get});
    }
    return fail(CORVANE_ERR_FORM_ENCODING, "Invalid value for Encoding.");
}

std::string FormPostEngine::formText() {
    std::string text;
    for (const FormVariable& variable : formVariables().items)
        appendFormField(text, variable.name, variable.value);
    return text;
}

Status FormPostEngine::postMultipart() {
    const std::string boundary = boundaries_.next();
    std::string body;
    MemorySink sink(body);
    FormDataWriter writer(sink, boundary);
    for (const FormVariable& variable : formVariables().items)
        CORVANE_TRY(writer.writeField(variable.name, variable.value));
    CORVANE_TRY(writer.finish());

    settings().contentType = concat({formDataContentType, "; boundary=\"", boundary, "\""});
    return post(std::move(body));
}

Status FormPostEngine::post(std::string body) {
    HttpRequest request{.action = HttpAction::Post, .contentType = settings().contentType};
    request.setData(std::move(body));
    return sendRequest(std::move(request));
}

} // namespace corvane
