// What posting a form and uploading files share: the form's variables, and sending them as the engine's one action.
#pragma once

#include "components/web/forms/form_variables.h"
#include "http/https_engine.h"

namespace corvane {

class FormEngine : public HttpsEngine {
public:
    FormVariables& formVariables() { return formVariables_; }
    void addFormVar(std::string name, std::string value);

    Status submit();
    Status submitTo(std::string_view url);
    Status reset();

protected:
    /// Within the action: builds the request and sends it to the current URL.
    virtual Status sendForm() = 0;
    virtual void onReset() = 0;

private:
    Status submitAction(std::optional<std::string_view> url);

    FormVariables formVariables_;
};

inline FormVariables& reach(FormEngine& engine, Collaborator<FormVariables>) {
    return engine.formVariables();
}

} // namespace corvane
