#include "http/request/http_request.h"

namespace corvane {

std::string_view HttpRequest::method() const {
    static constexpr std::string_view verbs[] = {"GET", "POST", "HEAD", "PUT", "DELETE"};
    return verb.empty() ? verbs[static_cast<std::size_t>(action)] : verb;
}

void HttpRequest::addHeader(std::string_view name, std::string_view value) {
    if (!value.empty())
        headers.addHeader(name, value);
}

} // namespace corvane
