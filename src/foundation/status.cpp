#include "foundation/status.h"

#include "platform/system_error.h"

namespace corvane {

Status::Status(int code, std::string_view text) : code_(code) {
    if (!text.empty())
        text_ = std::make_shared<const std::string>(text);
}

std::string Status::description() const {
    // The host reads the text up to its first NUL, which a peer's reply may begin with.
    if (text_ && text_->front() != '\0')
        return *text_;
    switch (code_) {
    case CORVANE_OK:
        return "OK";
    case CORVANE_ERR_OUT_OF_MEMORY:
        return "Out of memory.";
    case CORVANE_ERR_INTERRUPTED:
        return "Interrupted.";
    default:
        return describeCode(code_);
    }
}

Status systemFailure(int errnoValue) {
    return {errnoValue == 0 ? CORVANE_ERR_IO : codeFromErrno(errnoValue), {}};
}

} // namespace corvane
