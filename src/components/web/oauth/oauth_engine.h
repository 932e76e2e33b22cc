// The OAuth 2.0 client (RFC 6749): it runs the flow of the host's profile until it holds an access token. The listener
// for the browser's redirect shares the engine's wait loop, so one wait serves it and the HTTP connection.
#pragma once

#include "components/web/oauth/device_grant.h"
#include "components/web/oauth/oauth_client.h"
#include "components/web/oauth/redirect_listener.h"
#include "http/https_engine.h"
#include "platform/browser.h"

namespace corvane {

class OAuthEngine final : public HttpsEngine {
public:
    OAuthClient& client() { return client_; }
    DeviceGrant& deviceGrant() { return deviceGrant_; }
    RedirectListener& listener() { return listener_; }

    /// Gives the value of an Authorization header.
    Result<std::string> getAuthorization();
    /// Gives the URL that the user must open.
    Result<std::string> getAuthorizationUrl();
    /// Ends a request to the server, or else cuts short the wait for the user.
    void interruptFlow();
    Status resetState();

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

private:
    /// A reply that could be read, which may well have come with an error status.
    struct Answer {
        /// The request's failure, or else the one that the reply names.
        Status verdict() const;

        TokenReply reply;
        Status request;
    };

    Status obtainToken();
    Status runApplicationFlow();
    Status runWebServerFlow();
    Status runDeviceFlow();
    Status runBrowserFlow();
    Status prepareAuthorizationUrl();

    Status listenForRedirect();
    Status awaitRedirect();
    Status launchBrowser(std::string_view command, std::string_view url);

    Status exchangeCode();
    Status refresh();
    Result<std::string> requestDeviceCode();
    Status pollDeviceToken();
    Status pauseUntil(std::int64_t endMs);
    Result<Answer> post(const Result<TokenRequest>& form);

    template <typename Condition>
    Status waitForUser(Condition done);

    void setAuthorizationUrl(std::string url);

    OAuthClient client_;
    DeviceGrant deviceGrant_;
    RedirectListener listener_{waitLoop(), events()};
    BrowserLauncher browser_;

    std::string authorizationUrl_;
    /// The host has set the authorization URL, for the next flow only.
    bool urlIsGiven_ = false;
    bool reuseWebServer_ = true;
    bool posting_ = false;
    bool waitCutShort_ = false;
};

inline OAuthClient& reach(OAuthEngine& engine, Collaborator<OAuthClient>) {
    return engine.client();
}

inline OAuthParameters& reach(OAuthEngine& engine, Collaborator<OAuthParameters>) {
    return engine.client().parameters;
}

inline DeviceGrant& reach(OAuthEngine& engine, Collaborator<DeviceGrant>) {
    return engine.deviceGrant();
}

inline RedirectListener& reach(OAuthEngine& engine, Collaborator<RedirectListener>) {
    return engine.listener();
}

} // namespace corvane
