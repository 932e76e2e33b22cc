#include "http/http_session.h"

#include "foundation/text/ascii.h"

namespace corvane {

Status HttpSession::setUrl(std::string_view text) {
    if (text.empty()) {
        clearUrl();
        return authenticator.setCredentials({}, {});
    }

    Url fallback = emptyUrl();
    fallback.server = url_.server;
    Result<Url> url = splitUrl(text, fallback, settings.urlEncoding(settings.encodeUrl));
    CORVANE_TRY(url);
    if (url->port != url_.port || !equalsNoCase(url->server, url_.server))
        cookies.prune();
    urlText_ = text;
    url_ = std::move(*url);
    savedUrl_.reset();

    if (url_.hasUserInformation())
        CORVANE_TRY(authenticator.setCredentials(url_.user, url_.password));
    return restartAuthentication();
}

void HttpSession::redirectTo(std::string_view location, Url target) {
    saveUrl();
    urlText_ = location;
    url_ = std::move(target);
}

void HttpSession::addQuery(std::string_view query) {
    saveUrl();
    urlText_ = withQuery(urlText_, query);
    url_.path = withQuery(url_.path, query);
}

void HttpSession::saveUrl() {
    if (!savedUrl_)
        savedUrl_ = SavedUrl{urlText_, url_};
}

void HttpSession::restoreUrl() {
    if (!savedUrl_)
        return;
    urlText_ = std::move(savedUrl_->text);
    url_ = std::move(savedUrl_->url);
    savedUrl_.reset();
}

void HttpSession::clearUrl() {
    urlText_.clear();
    url_ = emptyUrl();
    savedUrl_.reset();
}

void HttpSession::setUrlServer(std::string_view server) {
    if (!equalsNoCase(server, url_.server))
        cookies.prune();
    url_.server = server;
}

void HttpSession::setUrlPort(int port) {
    if (std::exchange(url_.port, port) != port)
        cookies.prune();
}

const std::string& HttpSession::postData() const {
    static const std::string none;
    return postData_ ? *postData_ : none;
}

void HttpSession::chooseScheme(Authenticator& peer, AuthScheme scheme) {
    peer.setScheme(scheme);
    if (peer.bindsToConnection())
        settings.keepAlive = true;
}

Status HttpSession::restartAuthentication() {
    CORVANE_TRY(authenticator.restart());
    return proxy.authenticator.restart();
}

void HttpSession::setProxyAutoDetect(bool on) {
    proxy.autoDetect = on;
    proxy.server.clear();
    proxy.port = defaultPortOf(url_.scheme);
}

HttpRequest HttpSession::makeRequest(HttpAction action) const {
    return {.action = action,
            .verb = settings.httpMethod,
            .contentType = settings.contentType,
            .data = postData_,
            .attachedFile = settings.attachedFile};
}

void HttpSession::resetRequestHeaders() {
    clearUrl();
    postData_.reset();
    authenticator.clear();
    proxy.authenticator.clear();
    for (std::string* text :
         {&settings.contentType, &settings.accept, &settings.from, &settings.ifModifiedSince, &settings.referer,
          &settings.pragma, &settings.otherHeaders, &settings.attachedFile, &settings.localFile})
        text->clear();
    settings.getOn302Redirect = false;
    cookies.clear();
    response = {.transferredHeaders = std::move(response.transferredHeaders),
                .bytesTransferred = response.bytesTransferred};
}

} // namespace corvane
