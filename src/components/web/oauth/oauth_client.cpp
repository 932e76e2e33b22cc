#include "components/web/oauth/oauth_client.h"

#include "foundation/escapes/form_encoding.h"
#include "foundation/escapes/percent_encoding.h"

namespace corvane {
namespace {

constexpr std::string_view bearerType = "Bearer";
constexpr std::string_view macType = "MAC";

// As they stand in a body.
constexpr std::string_view deviceGrantType = "urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Adevice_code";
constexpr std::string_view draftDeviceGrantType = "http://oauth.net/grant_type/device/1.0";

Status missing(corvane_error code, std::string_view property) {
    return fail(code, concat({"The ", property, " property must be set before calling this method."}));
}

std::string formOf(std::string_view name, std::string_view value) {
    std::string form;
    appendFormField(form, name, value);
    return form;
}

} // namespace

Result<std::string> OAuthClient::buildAuthorizationUrl() {
    CORVANE_TRY(checkAuthEndpoint());
    parameters.setStandard("client_id", clientId);
    parameters.setStandard("response_type", profile == ClientProfile::Browser ? "token" : "code");
    parameters.setStandard("redirect_uri", returnUrl);
    parameters.setStandard("scope", scope);
    return concat({serverAuthUrl, contains(serverAuthUrl, "?") ? "&" : "?", parameters.query()});
}

Result<TokenRequest> OAuthClient::codeGrant() const {
    CORVANE_TRY(checkTokenEndpoint());
    if (authorizationCode.empty())
        return fail(CORVANE_ERR_OAUTH_NO_CODE, "No AuthorizationCode specified.");
    std::string form = formOf("code", authorizationCode);
    appendFormField(form, "redirect_uri", returnUrl);
    return tokenRequest(std::move(form), "authorization_code");
}

Result<TokenRequest> OAuthClient::refreshGrant() const {
    CORVANE_TRY(checkTokenEndpoint());
    return tokenRequest(formOf("refresh_token", refreshToken), "refresh_token");
}

Result<TokenRequest> OAuthClient::deviceCodeRequest() const {
    CORVANE_TRY(checkAuthEndpoint());
    std::string form = formOf("client_id", clientId);
    if (!scope.empty())
        appendFormField(form, "scope", scope);
    return TokenRequest{serverAuthUrl, std::move(form)};
}

Result<TokenRequest> OAuthClient::devicePoll(DeviceDialect dialect) const {
    CORVANE_TRY(checkTokenEndpoint());
    if (dialect == DeviceDialect::Draft)
        return tokenRequest(formOf("code", authorizationCode), draftDeviceGrantType);
    return tokenRequest(formOf("device_code", authorizationCode), deviceGrantType);
}

void OAuthClient::takeTokens(const TokenReply& reply) {
    // The refresh token goes first: the server may have revoked the old one, and it can replace the other.
    if (const auto token = reply.find("refresh_token"))
        refreshToken = *token;
    if (const auto token = reply.find("access_token"))
        accessToken = *token;
    setTokenType(reply.value("token_type"));
}

Result<std::string> OAuthClient::authorization() const {
    if (accessToken.empty())
        return missingAccessToken();
    if (macToken_)
        return fail(CORVANE_ERR_OAUTH_TOKEN_TYPE, "Unsupported token type. Only the Bearer token type is allowed.");
    std::string value = concat({bearerType, " "});
    // Any other byte of a token could end the header that the host puts it in.
    appendUrlEncoded(value, accessToken, visibleBytes);
    return value;
}

std::string_view OAuthClient::tokenType() const {
    return macToken_ ? macType : bearerType;
}

void OAuthClient::setTokenType(std::string_view name) {
    if (equalsNoCase(name, bearerType))
        macToken_ = false;
    else if (equalsNoCase(name, macType))
        macToken_ = true;
}

void OAuthClient::reset() {
    for (std::string* text : {&scope, &returnUrl, &authorizationCode, &accessToken, &refreshToken})
        text->clear();
    parameters.clear();
}

Status OAuthClient::checkAuthEndpoint() const {
    if (serverAuthUrl.empty())
        return missing(CORVANE_ERR_OAUTH_NO_AUTH_URL, "ServerAuthURL");
    return clientId.empty() ? missing(CORVANE_ERR_OAUTH_NO_CLIENT_ID, "ClientId") : Status();
}

Status OAuthClient::checkTokenEndpoint() const {
    if (clientId.empty())
        return missing(CORVANE_ERR_OAUTH_NO_CLIENT_ID, "ClientId");
    if (clientSecret.empty())
        return missing(CORVANE_ERR_OAUTH_NO_CLIENT_SECRET, "ClientSecret");
    return serverTokenUrl.empty() ? missing(CORVANE_ERR_OAUTH_NO_TOKEN_URL, "ServerTokenURL") : Status();
}

TokenRequest OAuthClient::tokenRequest(std::string form, std::string_view grantType) const {
    appendFormField(form, "client_id", clientId);
    appendFormField(form, "client_secret", clientSecret);
    append(form, {"&grant_type=", grantType});
    return {serverTokenUrl, std::move(form)};
}

Status missingAccessToken() {
    return fail(CORVANE_ERR_OAUTH_NO_TOKEN, "The server did not return an access token.");
}

Status missingAuthorizationCode() {
    return missing(CORVANE_ERR_OAUTH_NO_CODE, "AuthorizationCode");
}

} // namespace corvane
