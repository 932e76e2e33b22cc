#include "components/web/forms/form_engine.h"

namespace corvane {

void FormEngine::addFormVar(std::string name, std::string value) {
    formVariables_.items.push_back({.name = std::move(name), .value = std::move(value)});
}

Status FormEngine::submit() {
    return submitAction(std::nullopt);
}

Status FormEngine::submitTo(std::string_view url) {
    return submitAction(url);
}

Status FormEngine::reset() {
    CORVANE_TRY(resetRequest());
    formVariables_ = {};
    onReset();
    return {};
}

Status FormEngine::submitAction(std::optional<std::string_view> url) {
    return performAction([&] {
        session().response.clear();
        if (url)
            CORVANE_TRY(setUrl(*url));
        else
            session().restoreUrl(); // The form and the password are not meant for the target of the last redirect.
        return sendForm();
    });
}

} // namespace corvane
