// One call's way from its first request, through challenges and redirects, to the response that counts. It writes each
// request's head and judges each response; it knows no connection.
#pragma once

#include "foundation/engine/events.h"
#include "http/http_session.h"
#include "http/request/request_body.h"
#include "http/request/request_head.h"

#include <optional>
#include <string>

namespace corvane {

class RequestChain {
public:
    enum class Verdict { Done, Repeat };

    /// Starts at the session's URL, without the host's credentials when they are meant for another server.
    RequestChain(HttpSession& session, const EventChannel& events, HttpRequest request, RequestBody body);

    const HttpRequest& request() const { return request_; }
    const Url& url() const { return url_; }
    RequestBody& body() { return body_; }

    /// Works out the route of the next request. What follows is about that request.
    Status planRoute();
    const HttpRoute& route() const { return route_; }
    Result<RequestHead> composeHead() const;
    /// The same when it is about to be sent, which uses up the HttpCookies setting.
    Result<RequestHead> takeHead();
    bool sendsBody() const { return body_.isGiven() && !holdsBodyBack(); }
    bool sendsChunks() const;
    /// Whether the head taken last went without its body, whatever the host has set since.
    bool heldBodyBack() const { return heldBodyBack_; }

    /// Takes the session's response as the answer to that request. A failure is the outcome of the call.
    Result<Verdict> judgeResponse();

private:
    /// What starts afresh at each URL.
    struct Attempts {
        bool serverAnswered = false;
        bool proxyAnswered = false;
        bool bodyReleased = false;
    };

    const Authenticator& authenticator() const { return guest_ ? *guest_ : session_.authenticator; }
    Authenticator& authenticator() { return guest_ ? *guest_ : session_.authenticator; }
    bool awaitsServerChallenge() const;
    bool awaitsProxyChallenge() const;
    bool holdsBodyBack() const;
    bool isOnForeignServer() const;
    bool hasNewCookieText() const;
    std::optional<std::string> cookieValue() const;

    Status answerChallenge(Authenticator& authenticator, std::string_view headerName);
    bool mayRedirect() const;
    Status followRedirect();
    Status checkRedirectLimits(std::string_view location);
    bool turnsIntoGet(int statusCode) const;
    Status enterRedirectTarget();
    /// Puts a guest in the place of the session's credentials.
    Authenticator& standIn(AuthScheme scheme);

    HttpSession& session_;
    const EventChannel& events_;
    HttpRequest request_;
    RequestBody body_;
    /// The URL that the host's credentials are meant for: the request's credentials URL, else the one asked for.
    Url credentialsOrigin_;
    Url url_;
    HttpRoute route_;
    /// The HttpCookies text, once sent. It serves the repeats at that URL too.
    std::string cookieText_;
    /// Takes the place of the session's credentials at a redirect's target.
    std::optional<Authenticator> guest_;
    Attempts attempts_;
    int redirects_ = 0;
    bool heldBodyBack_ = false;
};

} // namespace corvane
