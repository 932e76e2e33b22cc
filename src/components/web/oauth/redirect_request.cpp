#include "components/web/oauth/redirect_request.h"

#include "foundation/escapes/form_encoding.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

constexpr std::string_view stateField = "state";

void readQuery(RedirectRequest& request) {
    for (FormField& field : decodeForm(request.query)) {
        if (field.value.empty())
            continue;
        if (equalsNoCase(field.name, "code"))
            request.code = std::move(field.value);
        else if (equalsNoCase(field.name, "error"))
            request.error = std::move(field.value);
        else if (field.name == stateField)
            request.state = std::move(field.value);
    }
}

} // namespace

RedirectHead::State RedirectHead::feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (text_.size() == maxSize)
            return State::TooLong;
        text_ += c;
        if (text_.ends_with("\n\r\n") || text_.ends_with("\n\n"))
            return State::Complete;
    }
    return State::Incomplete;
}

RedirectRequest RedirectRequest::parse(std::string_view head) {
    RedirectRequest request;
    std::string_view line = takeUntil(head, '\n');
    request.isGet = skipPrefix(line, "GET ");
    if (!request.isGet || !contains(line, " "))
        return request;

    std::string_view target = takeUntil(line, ' ');
    if (target.starts_with('?')) {
        request.path = target;
        return request;
    }
    request.path = takeUntil(target, '?');
    request.query = target;
    readQuery(request);
    return request;
}

std::string stateOfUrl(std::string_view url) {
    std::string_view query = takeUntil(url, '#');
    takeUntil(query, '?');
    std::string state;
    for (FormField& field : decodeForm(query))
        if (field.name == stateField && !field.value.empty())
            state = std::move(field.value);
    return state;
}

std::string composeRedirectResponse(std::string_view headers, std::string_view page) {
    std::string response = concat({headers.starts_with("HTTP/") ? "" : "HTTP/1.1 200 OK\r\n", headers});
    if (!response.ends_with(crlf))
        response += crlf;
    if (!contains(headers, "Content-Length"))
        append(response, {"Content-Length: ", std::to_string(page.size()), crlf});
    append(response, {crlf, page});
    return response;
}

} // namespace corvane
