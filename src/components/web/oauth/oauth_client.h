// Who the OAuth client is and what it has been granted, and the requests that follow from that. It sends nothing.
#pragma once

#include "components/web/oauth/oauth_parameters.h"
#include "components/web/oauth/token_reply.h"

#include <string>

namespace corvane {

/// The host may store any other number, which stands for no flow.
enum class ClientProfile : int { Application = 0, WebServer = 1, Device = 2, NoLaunch = 3, Browser = 4 };

/// Some servers still speak the draft that came before RFC 8628.
enum class DeviceDialect { Standard, Draft };

/// A form to post.
struct TokenRequest {
    std::string url;
    std::string body;
};

class OAuthClient {
public:
    /// Also brings the standard fields among the parameters up to date.
    Result<std::string> buildAuthorizationUrl();

    Result<TokenRequest> codeGrant() const;
    Result<TokenRequest> refreshGrant() const;
    Result<TokenRequest> deviceCodeRequest() const;
    Result<TokenRequest> devicePoll(DeviceDialect dialect) const;

    /// What the reply lacks stays as it is.
    void takeTokens(const TokenReply& reply);
    /// The value of an Authorization header (RFC 6750 section 2.1).
    Result<std::string> authorization() const;

    std::string_view tokenType() const;
    /// Any name but "Bearer" and "MAC" changes nothing.
    void setTokenType(std::string_view name);

    /// Forgets all that belongs to one authorization. The client's identity and its servers stay.
    void reset();

    ClientProfile profile = ClientProfile::Application;
    std::string clientId;
    std::string clientSecret;
    std::string serverAuthUrl;
    std::string serverTokenUrl;

    std::string scope;
    std::string returnUrl;
    OAuthParameters parameters;

    /// In the device flow, the device code.
    std::string authorizationCode;
    std::string accessToken;
    std::string refreshToken;

private:
    Status checkAuthEndpoint() const;
    Status checkTokenEndpoint() const;
    TokenRequest tokenRequest(std::string form, std::string_view grantType) const;

    bool macToken_ = false;
};

Status missingAccessToken();
Status missingAuthorizationCode();

} // namespace corvane
