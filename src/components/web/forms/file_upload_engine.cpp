#include "components/web/forms/file_upload_engine.h"

#include "components/web/forms/form_data_writer.h"
#include "formats/mime/content_types.h"
#include "foundation/codecs/codec_error.h"
#include "foundation/files/temp_file.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

constexpr std::string_view tempFileName = "wup";

std::string_view contentTypeOf(const FormVariable& variable) {
    return variable.contentType ? *variable.contentType : contentKindOfData(variable.value).type;
}

Status creationFailure(const TempFile& file, const Status& cause) {
    return file.ranOutOfNames() ? fail(CORVANE_ERR_UPLOAD_TEMP_FILE, "Can't create temp file.")
                                : codecFailure(CORVANE_ERR_CODEC_CREATE, cause);
}

} // namespace

void FileUploadEngine::addFileVar(std::string name, const std::string& path) {
    fileVariables_.items.push_back(
        {.name = std::move(name), .path = path, .contentType = std::string(contentTypeOfPath(path))});
}

ConfigReply FileUploadEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<FileUploadEngine> uploadSettings[] = {
        {"TempFilePath", setting<&FileUploadEngine::tempFilePath_>()},
        {"FormVarContentType", customSetting<&FileUploadEngine::configureFormVarContentType>()},
    };
    if (const auto* found = findSetting(uploadSettings, request))
        return found->apply(*this, request);
    return FormEngine::handleConfig(request);
}

ConfigReply FileUploadEngine::configureFormVarContentType(const ConfigRequest& request) {
    if (request.index < 0 || std::cmp_greater_equal(request.index, formVariables().count()))
        return fail(CORVANE_ERR_FORM_VAR_INDEX, badFormVarIndex);
    std::optional<std::string>& contentType = formVariables().at(request.index).contentType;
    if (request.isQuery)
        return contentType.value_or("");
    contentType = request.value;
    return std::string();
}

Status FileUploadEngine::sendForm() {
    if (formVariables().items.empty() && fileVariables_.items.empty())
        return missingAttachedFile();

    TempFile body;
    if (const Status created = body.create(tempFileName, tempFilePath_); created.failed())
        return creationFailure(body, created);
    const std::string boundary = boundaries_.next();
    CORVANE_TRY(writeBody(std::move(body.file()), boundary));

    // A request that is deferred outlives the file's name, but has it open by then.
    settings().contentType = concat({formDataContentType, "; boundary=", boundary});
    return sendRequest(
        {.action = HttpAction::Post, .contentType = settings().contentType, .attachedFile = body.path()});
}

Status FileUploadEngine::writeBody(FileHandle file, std::string boundary) {
    FileSink sink(std::move(file));
    FormDataWriter writer(sink, std::move(boundary));
    for (const FormVariable& variable : formVariables().items)
        CORVANE_TRY(writer.writeField(variable.name, variable.value, contentTypeOf(variable)));
    for (const FileVariable& variable : fileVariables_.items)
        CORVANE_TRY(writer.writeFile(variable));
    return writer.finish();
}

void FileUploadEngine::notifyStartTransfer(Direction direction) {
    fireUploadProgress(direction, 0);
    FormEngine::notifyStartTransfer(direction);
}

void FileUploadEngine::reportTransfer(const TransferProgress& progress) {
    fireUploadProgress(progress.direction, progress.percent);
    FormEngine::reportTransfer(progress);
}

void FileUploadEngine::notifyEndTransfer(Direction direction) {
    fireUploadProgress(direction, wholePercent);
    FormEngine::notifyEndTransfer(direction);
}

void FileUploadEngine::fireUploadProgress(Direction direction, int percent) {
    if (direction == Direction::Sending)
        fire(Event::UploadProgress, percent);
}

} // namespace corvane
