#include "components/web/oauth/oauth_engine.h"

#include "foundation/escapes/form_encoding.h"
#include "foundation/text/ascii.h"
#include "platform/clock.h"

namespace corvane {
namespace {

constexpr std::string_view authorizationPending = "authorization_pending";

Status refusal(std::string_view error) {
    return fail(CORVANE_ERR_OAUTH_REPLY, concat({"Error: ", error}));
}

} // namespace

Status OAuthEngine::Answer::verdict() const {
    const std::string_view error = reply.value("error");
    return request.failed() || error.empty() ? request : refusal(error);
}

Result<std::string> OAuthEngine::getAuthorization() {
    return performAction([this]() -> Result<std::string> {
        waitCutShort_ = false;
        CORVANE_TRY(obtainToken());
        return client_.authorization();
    });
}

Result<std::string> OAuthEngine::getAuthorizationUrl() {
    return performAction([this] {
        return client_.profile == ClientProfile::Device ? requestDeviceCode() : client_.buildAuthorizationUrl();
    });
}

void OAuthEngine::interruptFlow() {
    waitCutShort_ = true;
    if (posting_)
        interrupt();
}

Status OAuthEngine::resetState() {
    CORVANE_TRY(resetRequest());
    client_.reset();
    setAuthorizationUrl({});
    return {};
}

ConfigReply OAuthEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<OAuthEngine> settings[] = {
        {"AuthorizationTokenType", setting<&OAuthClient::tokenType, &OAuthClient::setTokenType>()},
        {"AuthorizationURL", setting<&OAuthEngine::authorizationUrl_, &OAuthEngine::setAuthorizationUrl>()},
        {"PollingInterval", setting<&DeviceGrant::pollingInterval>()},
        {"ReUseWebServer", numericFlag<&OAuthEngine::reuseWebServer_>()},
        {"WebServerFailedResponse", setting<&RedirectListener::failurePage>()},
        {"WebServerPort", setting<&RedirectListener::wantedPort>()},
        {"WebServerResponse", setting<&RedirectListener::successPage>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    if (request.isQuery && request.is("DeviceUserCode"))
        return std::string(client_.parameters.replyValue("user_code"));
    return HttpsEngine::handleConfig(request);
}

void OAuthEngine::setAuthorizationUrl(std::string url) {
    authorizationUrl_ = std::move(url);
    urlIsGiven_ = !authorizationUrl_.empty();
}

Status OAuthEngine::obtainToken() {
    if (!client_.refreshToken.empty())
        return refresh();
    if (!client_.accessToken.empty())
        return {};
    switch (client_.profile) {
    case ClientProfile::Application:
    case ClientProfile::NoLaunch:
        return runApplicationFlow();
    case ClientProfile::WebServer:
        return runWebServerFlow();
    case ClientProfile::Device:
        return runDeviceFlow();
    case ClientProfile::Browser:
        return runBrowserFlow();
    }
    return {};
}

Status OAuthEngine::runApplicationFlow() {
    if (client_.authorizationCode.empty()) {
        if (client_.returnUrl.empty())
            CORVANE_TRY(listenForRedirect());
        CORVANE_TRY(prepareAuthorizationUrl());
        CORVANE_TRY(awaitRedirect());
        if (!reuseWebServer_)
            listener_.stop();
    }
    return exchangeCode();
}

Status OAuthEngine::runWebServerFlow() {
    if (!client_.authorizationCode.empty())
        return exchangeCode();
    CORVANE_TRY(prepareAuthorizationUrl());
    return missingAuthorizationCode();
}

Status OAuthEngine::runDeviceFlow() {
    if (!client_.authorizationCode.empty())
        return pollDeviceToken();
    Result<std::string> verificationUrl = requestDeviceCode();
    CORVANE_TRY(verificationUrl);
    authorizationUrl_ = std::move(*verificationUrl);
    return fail(CORVANE_ERR_OAUTH_NO_CODE, "DeviceUserCode must be set before calling this method.");
}

Status OAuthEngine::runBrowserFlow() {
    if (client_.authorizationCode.empty())
        CORVANE_TRY(prepareAuthorizationUrl());
    return fail(CORVANE_ERR_OAUTH_NO_CODE, "GetAuthorization is not supported when ClientProfile is set to cfBrowser.");
}

Status OAuthEngine::prepareAuthorizationUrl() {
    if (std::exchange(urlIsGiven_, false))
        return {};
    Result<std::string> url = client_.buildAuthorizationUrl();
    CORVANE_TRY(url);
    authorizationUrl_ = std::move(*url);
    return {};
}

Status OAuthEngine::listenForRedirect() {
    if (!listener_.isListening())
        CORVANE_TRY(listener_.start());
    client_.returnUrl = "http://localhost:" + std::to_string(listener_.port());
    return {};
}

/// Ends when the condition holds or the host calls Interrupt. Traffic does not move the deadline.
template <typename Condition>
Status OAuthEngine::waitForUser(Condition done) {
    const ScopedValue fixedDeadline(waitLoop().timeout.absolute, true);
    const Status waited = waitUntil([&] { return waitCutShort_ || done(); });
    return waited.ok() ? waited : fail(CORVANE_ERR_OAUTH_WAIT, waited.text());
}

Status OAuthEngine::awaitRedirect() {
    // The host may show the page itself, and so bring the redirect before the event has returned.
    const std::string url = authorizationUrl_;
    RedirectListener::Expectation redirect(listener_, stateOfUrl(url), client_.authorizationCode);
    std::string command(client_.profile == ClientProfile::NoLaunch ? "" : defaultBrowserCommand);
    fire(Event::LaunchBrowser, url, InOut(command));

    const bool launches = !command.empty() && !events().abandoned();
    if (launches)
        CORVANE_TRY(launchBrowser(command, url));
    if (!redirect.isMet() && !listener_.isListening())
        return missingAuthorizationCode();

    const auto browserFailed = [&] { return launches && !redirect.isMet() && browser_.exitStatus().value_or(0) != 0; };
    waitLoop().timeout.armDeadline();
    CORVANE_TRY(waitForUser([&] { return redirect.isAnswered() || !listener_.isListening() || browserFailed(); }));
    if (browserFailed())
        return fail(CORVANE_ERR_OAUTH_BROWSER,
                    concat({"The browser ended with status ", std::to_string(*browser_.exitStatus()), "."}));
    return {};
}

Status OAuthEngine::launchBrowser(std::string_view command, std::string_view url) {
    const int error = browser_.launch(command, std::string(url));
    if (error == 0)
        return {};
    return fail(CORVANE_ERR_OAUTH_BROWSER, concat({"Can't start the browser: ", systemFailure(error).description()}));
}

Status OAuthEngine::exchangeCode() {
    const Result<Answer> answer = post(client_.codeGrant());
    CORVANE_TRY(answer);
    client_.takeTokens(answer->reply);
    return answer->verdict();
}

Status OAuthEngine::refresh() {
    const Result<Answer> answer = post(client_.refreshGrant());
    CORVANE_TRY(answer);
    // The token that is held must not pass for a fresh one.
    if (answer->verdict().ok() && answer->reply.value("access_token").empty())
        return missingAccessToken();
    client_.takeTokens(answer->reply);
    return answer->verdict();
}

Result<std::string> OAuthEngine::requestDeviceCode() {
    const Result<Answer> answer = post(client_.deviceCodeRequest());
    CORVANE_TRY(answer);
    client_.takeTokens(answer->reply);
    CORVANE_TRY(answer->verdict());
    std::string verificationUrl = deviceGrant_.begin(answer->reply);
    client_.authorizationCode = deviceGrant_.deviceCode();
    return verificationUrl;
}

Status OAuthEngine::pollDeviceToken() {
    deviceGrant_.resume(client_.authorizationCode);
    const Result<TokenRequest> poll = client_.devicePoll(deviceGrant_.dialect());
    CORVANE_TRY(poll);
    while (!waitCutShort_ && !deviceGrant_.hasExpired() && client_.accessToken.empty()) {
        CORVANE_TRY(pauseUntil(deviceGrant_.endOfPause()));
        const Result<Answer> answer = post(poll);
        CORVANE_TRY(answer);
        client_.takeTokens(answer->reply);

        // The error decides, since a server says "pending" with the status 400.
        const std::string_view error = answer->reply.value("error");
        if (equalsNoCase(error, "slow_down"))
            deviceGrant_.slowDown();
        else if (!equalsNoCase(error, authorizationPending))
            return error.empty() ? answer->request : refusal(error);
    }
    return refusal(authorizationPending);
}

Status OAuthEngine::pauseUntil(std::int64_t endMs) {
    waitLoop().timeout.clearDeadline();
    return waitForUser([endMs] { return millisecondClock() >= endMs; });
}

/// Whatever the server has said, even when that cannot be read, takes the place of the parameters.
Result<OAuthEngine::Answer> OAuthEngine::post(const Result<TokenRequest>& form) {
    CORVANE_TRY(form);
    session().setPostData(form->body);
    settings().contentType = formContentType;
    HttpRequest request = session().makeRequest(HttpAction::Post);
    request.localFile.emplace();
    request.secret = true;
    request.mayBeDeferred = false;

    const ScopedValue posting(posting_, true);
    CORVANE_TRY(setUrl(form->url));
    const Status sent = sendRequest(std::move(request));
    const std::string& body = response().transferredData;
    if (sent.failed() && (body.empty() || sent.code() == CORVANE_ERR_INTERRUPTED))
        return sent;

    client_.parameters.clear();
    Result<TokenReply> reply = TokenReply::parse(body);
    CORVANE_TRY(reply);
    client_.parameters.showReply(*reply);
    return Answer{std::move(*reply), sent};
}

} // namespace corvane
