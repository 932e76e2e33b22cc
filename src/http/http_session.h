// All that an HTTP engine keeps from one request to the next, apart from its connection: the host's choices, the URL,
// the credentials, the cookies and the last response.
#pragma once

#include "http/authenticator.h"
#include "http/cookie_jar.h"
#include "http/http_route.h"
#include "http/http_settings.h"
#include "http/request/http_request.h"
#include "http/response/http_response.h"
#include "http/url.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class HttpSession {
public:
    /// The URL as the host or a Location gave it.
    const std::string& urlText() const { return urlText_; }
    const Url& url() const { return url_; }
    /// Takes the URL apart. A user and password in it replace those that are set; the empty text clears all three.
    Status setUrl(std::string_view text);
    void redirectTo(std::string_view location, Url target);
    /// Extends the URL by a query that is encoded already.
    void addQuery(std::string_view query);
    /// Goes back to the URL that was set last, undoing redirectTo() and addQuery().
    void restoreUrl();

    // The parts of the URL can be set one by one, which leaves its text alone.
    void setUrlScheme(std::string_view scheme) { url_.scheme = scheme; }
    void setUrlServer(std::string_view server);
    void setUrlPort(int port);
    void setUrlPath(std::string_view path) { url_.path = path; }

    const std::string& postData() const;
    void setPostData(std::string bytes) { postData_ = std::make_shared<const std::string>(std::move(bytes)); }

    AuthScheme authScheme() const { return authenticator.scheme(); }
    void setAuthScheme(AuthScheme scheme) { chooseScheme(authenticator, scheme); }
    /// Makes both authorization values those of a first request.
    Status restartAuthentication();

    AuthScheme proxyAuthScheme() const { return proxy.authenticator.scheme(); }
    void setProxyAuthScheme(AuthScheme scheme) { chooseScheme(proxy.authenticator, scheme); }
    const std::string& proxyUser() const { return proxy.authenticator.user(); }
    Status setProxyUser(std::string_view user) { return proxy.authenticator.setUser(user); }
    const std::string& proxyPassword() const { return proxy.authenticator.password(); }
    Status setProxyPassword(std::string_view password) { return proxy.authenticator.setPassword(password); }
    const std::string& proxyAuthorization() const { return proxy.authenticator.value(); }
    void setProxyAuthorization(std::string_view value) { proxy.authenticator.supplyValue(value); }
    /// There is no system-wide proxy to detect, so either value leaves the object without one.
    void setProxyAutoDetect(bool on);

    /// The request that the properties describe: HTTPMethod, ContentType, PostData and AttachedFile.
    HttpRequest makeRequest(HttpAction action) const;
    /// Empties what belongs to a request, the credentials and the cookies. The settings stay.
    void resetRequestHeaders();

    HttpSettings settings;
    Authenticator authenticator{Authenticator::Peer::Server};
    HttpProxy proxy;
    CookieJar cookies;
    HttpResponse response;

    // The last request, while the settings ask for a record of it.
    std::string sentHeaders;
    std::string transferredRequest;

private:
    struct SavedUrl {
        std::string text;
        Url url;
    };

    static Url emptyUrl() { return {.scheme = std::string(secureScheme), .port = securePort}; }
    void clearUrl();
    void saveUrl();
    void chooseScheme(Authenticator& peer, AuthScheme scheme);

    std::string urlText_;
    Url url_ = emptyUrl();
    /// The URL that was set, once a redirect or a query has replaced it.
    std::optional<SavedUrl> savedUrl_;
    SharedBytes postData_;
};

} // namespace corvane
