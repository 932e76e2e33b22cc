// Uploads form variables and files. The body goes through a temporary file, so that its length is known beforehand and
// a challenge or a redirect gets the same bytes again.
#pragma once

#include "components/web/forms/form_engine.h"
#include "formats/mime/multipart_writer.h"

namespace corvane {

class FileUploadEngine final : public FormEngine {
public:
    FileVariables& fileVariables() { return fileVariables_; }
    void addFileVar(std::string name, const std::string& path);

private:
    ConfigReply handleConfig(const ConfigRequest& request) override;
    ConfigReply configureFormVarContentType(const ConfigRequest& request);

    Status sendForm() override;
    void onReset() override { fileVariables_ = {}; }
    Status writeBody(FileHandle file, std::string boundary);

    void notifyStartTransfer(Direction direction) override;
    void reportTransfer(const TransferProgress& progress) override;
    void notifyEndTransfer(Direction direction) override;
    void fireUploadProgress(Direction direction, int percent);

    FileVariables fileVariables_;
    std::string tempFilePath_;
    BoundaryMaker boundaries_{"---------------------------boundary"};
};

inline FileVariables& reach(FileUploadEngine& engine, Collaborator<FileVariables>) {
    return engine.fileVariables();
}

} // namespace corvane
