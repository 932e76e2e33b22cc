// A host of the OAuth component, with a client's identity filled in.
#pragma once

#include "support/hosts/host.h"

#include <corvane/oauth.h>

#include <string>

namespace corvane::test {

inline const Outcome noCodeSpecified{CORVANE_ERR_OAUTH_NO_CODE, "No AuthorizationCode specified."};
inline const Outcome codeMustBeSet{CORVANE_ERR_OAUTH_NO_CODE,
                                   "The AuthorizationCode property must be set before calling this method."};
inline const Outcome userCodeMustBeSet{CORVANE_ERR_OAUTH_NO_CODE,
                                       "DeviceUserCode must be set before calling this method."};

class OAuthHost : public Host {
public:
    /// The endpoints are /authorize, or /device for that profile, and /token.
    explicit OAuthHost(corvane_oauth_profile profile, const std::string& server = "https://server.example")
        : Host(CORVANE_EXPORTS(OAuth)) {
        setConfigMethod(CORVANE_OAUTH_METHOD_CONFIG);
        set(CORVANE_OAUTH_PROP_CLIENT_PROFILE, profile);
        set(CORVANE_OAUTH_PROP_CLIENT_ID, "app");
        set(CORVANE_OAUTH_PROP_CLIENT_SECRET, "s3cret &=+");
        set(CORVANE_OAUTH_PROP_SERVER_AUTH_URL,
            server + (profile == CORVANE_OAUTH_PROFILE_DEVICE ? "/device" : "/authorize"));
        set(CORVANE_OAUTH_PROP_SERVER_TOKEN_URL, server + "/token");
    }

    Outcome authorize() { return call(CORVANE_OAUTH_METHOD_GET_AUTHORIZATION); }
    Outcome addParam(const std::string& name, const std::string& value) {
        return call(CORVANE_OAUTH_METHOD_ADD_PARAM, name, value);
    }

    /// The answer of GET_AUTHORIZATION or GET_AUTHORIZATION_URL, or else the failure's code and text.
    std::string header() { return answerOf(CORVANE_OAUTH_METHOD_GET_AUTHORIZATION); }
    std::string url() { return answerOf(CORVANE_OAUTH_METHOD_GET_AUTHORIZATION_URL); }

    /// As "name=value;" for each.
    std::string parameters() const {
        std::string list;
        for (int i = 0; i < integer(CORVANE_OAUTH_PROP_PARAM_COUNT); ++i)
            list += text(CORVANE_OAUTH_PROP_PARAM_NAME, i) + "=" + text(CORVANE_OAUTH_PROP_PARAM_VALUE, i) + ";";
        return list;
    }

    /// The port in RETURN_URL.
    int listenerPort() const {
        const std::string returnUrl = text(CORVANE_OAUTH_PROP_RETURN_URL);
        return std::stoi(returnUrl.substr(returnUrl.rfind(':') + 1));
    }

    void launchWith(const std::string& program) {
        browser_ = program;
        on(CORVANE_OAUTH_EVENT_LAUNCH_BROWSER, [this](const HostEvent& event) { event.answer(1, browser_.c_str()); });
    }

private:
    std::string answerOf(int method) {
        const Outcome outcome = call(method);
        return outcome == success ? answer() : outcome.description();
    }

    std::string browser_;
};

} // namespace corvane::test
