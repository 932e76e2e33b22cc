// Hosts of the REST and the JSON component.
#pragma once

#include "support/hosts/http.h"

#include <corvane/json.h>
#include <corvane/rest.h>

#include <gtest/gtest.h>

namespace corvane::test {

inline const Outcome badJson{CORVANE_ERR_JSON_MARKUP, "Invalid JSON markup."};

class DocumentHost : public Host {
public:
    using Host::Host;

    /// Calls a method with the URL of a server that gives this answer.
    Outcome receive(int method, const std::string& contentType, const std::string& body,
                    const std::string& status = "200 OK") {
        const ScriptedPeer server(answerWith(httpResponse(status + "\r\nContent-Type: " + contentType, body)));
        return call(method, urlOf(server));
    }

    /// From now on, writes each of these events into log() as `describe` gives it.
    void record(std::initializer_list<int> numbers, const std::function<std::string(const HostEvent&)>& describe) {
        for (const int number : numbers)
            on(number, [this, describe](const HostEvent& event) { log_.push_back(describe(event)); });
    }
    const std::vector<std::string>& log() const { return log_; }

protected:
    bool ask(int method, std::string text) const {
        void* params[] = {text.data(), nullptr};
        EXPECT_EQ(exports().run(handle(), method, 1, params, nullptr), CORVANE_OK);
        return params[1] != nullptr;
    }

private:
    std::vector<std::string> log_;
};

class RestHost : public DocumentHost {
public:
    RestHost() : DocumentHost(CORVANE_EXPORTS(RADAZ)) { setConfigMethod(CORVANE_REST_METHOD_CONFIG); }

    Outcome getXml(const std::string& body) { return receive(CORVANE_REST_METHOD_GET, "text/xml", body); }
    Outcome getJson(const std::string& body) { return receive(CORVANE_REST_METHOD_GET, "application/json", body); }
    Outcome select(const std::string& path) { return trySet(CORVANE_REST_PROP_XPATH, path); }
    bool has(const std::string& path) const { return ask(CORVANE_REST_METHOD_HAS_XPATH, path); }

    std::string textAt(const std::string& path) {
        set(CORVANE_REST_PROP_XPATH, path);
        return text(CORVANE_REST_PROP_XTEXT);
    }
};

class JsonHost : public DocumentHost {
public:
    JsonHost() : DocumentHost(CORVANE_EXPORTS(RAROZ)) { setConfigMethod(CORVANE_JSON_METHOD_CONFIG); }

    Outcome input(const std::string& json) { return call(CORVANE_JSON_METHOD_INPUT, json); }
    Outcome select(const std::string& path) { return trySet(CORVANE_JSON_PROP_XPATH, path); }
    bool has(const std::string& path) const { return ask(CORVANE_JSON_METHOD_HAS_XPATH, path); }

    std::string textAt(const std::string& path) {
        set(CORVANE_JSON_PROP_XPATH, path);
        return text(CORVANE_JSON_PROP_XTEXT);
    }
};

} // namespace corvane::test
