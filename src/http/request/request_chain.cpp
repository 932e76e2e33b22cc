#include "http/request/request_chain.h"

#include "foundation/text/ascii.h"
#include "http/response/response_parser.h"
#include "transport/protocols/http_status.h"

namespace corvane {
namespace {

Status refusal(const HttpResponse& response) {
    return statusFailure(response.statusCode, response.statusText);
}

bool isUpgradeToTls(const Url& from, const Url& to) {
    return !from.isSecure() && from.port == plainPort && to.isSecure() && to.port == securePort &&
           equalsNoCase(from.server, to.server);
}

/// What the request's credentials URL leaves out is the session URL's. One that does not split takes them nowhere.
Url credentialsOrigin(const HttpRequest& request, const HttpSession& session) {
    if (request.credentialsUrl.empty())
        return session.url();
    Result<Url> url = splitUrl(request.credentialsUrl, session.url());
    return url.ok() ? std::move(*url) : Url{};
}

} // namespace

RequestChain::RequestChain(HttpSession& session, const EventChannel& events, HttpRequest request, RequestBody body)
    : session_(session), events_(events), request_(std::move(request)), body_(std::move(body)),
      credentialsOrigin_(credentialsOrigin(request_, session)), url_(session.url()) {
    if (isOnForeignServer())
        standIn(AuthScheme::None);
}

Status RequestChain::planRoute() {
    Result<HttpRoute> route = HttpRoute::to(url_, session_.proxy, session_.settings.usePlatformHttpClient);
    CORVANE_TRY(route);
    route_ = std::move(*route);
    return {};
}

Result<RequestHead> RequestChain::composeHead() const {
    const bool toProxy = route_.kind == HttpRoute::Kind::PlainProxy;
    const bool asksForAbsoluteForm = session_.settings.absoluteUri && route_.kind != HttpRoute::Kind::Platform;
    const std::optional<std::string> cookies = cookieValue();
    if (!cookies)
        return invalidHeaderCharacter();
    HeadDetails details{.absoluteForm = toProxy || asksForAbsoluteForm,
                        .foreignServer = isOnForeignServer(),
                        .authorization = authenticator().value(),
                        .cookies = *cookies};
    if (toProxy)
        details.proxyAuthorization = session_.proxyAuthorization();
    if (!sendsChunks())
        details.bodyLength = sendsBody() ? body_.length() : 0;
    return RequestHead::compose(request_, url_, session_.settings, details);
}

Result<RequestHead> RequestChain::takeHead() {
    if (hasNewCookieText())
        cookieText_ = std::exchange(session_.settings.cookieHeaderText, {});
    heldBodyBack_ = holdsBodyBack();
    return composeHead();
}

bool RequestChain::hasNewCookieText() const {
    return !session_.settings.cookieHeaderText.empty() && route_.kind != HttpRoute::Kind::Platform &&
           !isOnForeignServer();
}

std::optional<std::string> RequestChain::cookieValue() const {
    if (hasNewCookieText())
        return session_.settings.cookieHeaderText;
    return cookieText_.empty() ? session_.cookies.headerValue(url_, url_.isSecure() && route_.secure) : cookieText_;
}

bool RequestChain::sendsChunks() const {
    return body_.length() != 0 && !holdsBodyBack() && session_.settings.useChunkedEncoding &&
           route_.kind != HttpRoute::Kind::Platform;
}

bool RequestChain::awaitsServerChallenge() const {
    return authenticator().needsChallenge() && !attempts_.serverAnswered;
}

bool RequestChain::awaitsProxyChallenge() const {
    return route_.kind == HttpRoute::Kind::PlainProxy && session_.proxy.authenticator.needsChallenge() &&
           !attempts_.proxyAnswered;
}

/// A request that is sure to be refused need not carry its body.
bool RequestChain::holdsBodyBack() const {
    if (body_.length() == 0 || attempts_.bodyReleased)
        return false;
    if (!session_.settings.postDataAfterNegotiate && route_.kind != HttpRoute::Kind::Platform)
        return false;
    return awaitsServerChallenge() || (awaitsProxyChallenge() && session_.proxy.authenticator.bindsToConnection());
}

bool RequestChain::isOnForeignServer() const {
    return !url_.sameOriginAs(credentialsOrigin_) && !isUpgradeToTls(credentialsOrigin_, url_);
}

Result<RequestChain::Verdict> RequestChain::judgeResponse() {
    const HttpResponse& response = session_.response;
    if (heldBodyBack_ && (!response.isRefusal() || turnsIntoGet(response.statusCode))) {
        // No challenge has come, and no later request would carry the body.
        attempts_.bodyReleased = true;
    } else if (!response.isRefusal()) {
        return Verdict::Done;
    } else if (response.statusCode == http_status::proxyAuthenticationRequired && awaitsProxyChallenge()) {
        attempts_.proxyAnswered = true;
        CORVANE_TRY(answerChallenge(session_.proxy.authenticator, "Proxy-Authenticate"));
    } else if (response.statusCode == http_status::unauthorized && awaitsServerChallenge()) {
        attempts_.serverAnswered = attempts_.bodyReleased = true;
        CORVANE_TRY(answerChallenge(authenticator(), "WWW-Authenticate"));
    } else if (mayRedirect()) {
        CORVANE_TRY(followRedirect());
    } else {
        return refusal(response);
    }
    return Verdict::Repeat;
}

Status RequestChain::answerChallenge(Authenticator& authenticator, std::string_view headerName) {
    for (const HeaderList::Field& header : session_.response.headers.fields())
        if (equalsNoCase(header.name, headerName))
            authenticator.takeChallenge(header.value);

    DigestSubject subject{.method = std::string(request_.method()), .uri = url_.requestTarget()};
    if (authenticator.wantsBodyHash()) {
        Result<std::string> hash = body_.md5Hex();
        CORVANE_TRY(hash);
        subject.bodyHash = std::move(*hash);
    }
    return authenticator.answer(std::move(subject));
}

bool RequestChain::mayRedirect() const {
    const RedirectPolicy policy = session_.settings.followRedirects;
    const bool changesResource = request_.action == HttpAction::Put || request_.action == HttpAction::Delete;
    return session_.response.isRedirect() && policy != RedirectPolicy::Never &&
           (policy == RedirectPolicy::Always || !changesResource);
}

Status RequestChain::followRedirect() {
    const HttpSettings& settings = session_.settings;
    const HttpResponse& response = session_.response;
    const std::string& location = response.redirectLocation;
    CORVANE_TRY(checkRedirectLimits(location));
    Result<Url> target = resolveUrl(location, url_, settings.urlEncoding(settings.encodeRedirectLocation));
    CORVANE_TRY(target);

    bool accept = settings.followRedirects == RedirectPolicy::Always ||
                  (settings.followRedirects == RedirectPolicy::SameScheme && equalsNoCase(target->scheme, url_.scheme));
    session_.redirectTo(location, std::move(*target));
    if (settings.followRedirects != RedirectPolicy::Always)
        CORVANE_TRY(session_.authenticator.setCredentials({}, {}));

    events_.fire(Event::Redirect, location, InOut(accept));
    if (!accept)
        return refusal(response);
    if (turnsIntoGet(response.statusCode)) {
        request_.action = HttpAction::Get;
        request_.verb.clear();
        body_ = {};
    }
    return enterRedirectTarget();
}

Status RequestChain::checkRedirectLimits(std::string_view location) {
    if (location == session_.urlText() && !session_.settings.allowIdenticalRedirectUrl)
        return fail(CORVANE_ERR_HTTP_PROTOCOL, "Attempting to redirect to identical URL.  Aborting connection.");
    if (redirects_ >= session_.settings.maxRedirectAttempts)
        return fail(CORVANE_ERR_TOO_MANY_REDIRECTS, "There were too many redirects.");
    ++redirects_;
    return {};
}

bool RequestChain::turnsIntoGet(int statusCode) const {
    const std::string_view method = request_.method();
    return (statusCode == http_status::seeOther && method != "HEAD") ||
           (statusCode == http_status::found && method == "POST" && session_.settings.getOn302Redirect);
}

/// The URL is read back from the session, because the host may have set another during the Redirect event.
Status RequestChain::enterRedirectTarget() {
    url_ = session_.url();
    attempts_ = {};
    cookieText_.clear();
    guest_.reset();
    CORVANE_TRY(session_.restartAuthentication());

    const bool bringsCredentials = url_.hasUserInformation() && !session_.authenticator.isSupplied();
    if (!bringsCredentials && !isOnForeignServer())
        return {};
    return standIn(bringsCredentials ? session_.authScheme() : AuthScheme::None)
        .setCredentials(url_.user, url_.password);
}

Authenticator& RequestChain::standIn(AuthScheme scheme) {
    guest_.emplace(Authenticator::Peer::Server);
    guest_->setScheme(scheme);
    return *guest_;
}

} // namespace corvane
