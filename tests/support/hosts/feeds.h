// Hosts of the feed components, and the feeds that their tests read.
#pragma once

#include "support/hosts/http.h"

#include <corvane/atom.h>
#include <corvane/rss.h>

#include <gtest/gtest.h>

namespace corvane::test {

class RssHost : public Host {
public:
    RssHost() : Host(CORVANE_EXPORTS(RORA)) { setConfigMethod(CORVANE_RSS_METHOD_CONFIG); }

    std::string data() const { return text(CORVANE_RSS_PROP_RSS_DATA); }
    Outcome read(const std::string& document) { return trySet(CORVANE_RSS_PROP_RSS_DATA, document); }

    /// Runs a method against a server that answers once, and gives what the server received.
    Outcome exchange(int method, const std::string& response, std::string* request = nullptr) {
        const ScriptedPeer server(answerWith(response, request));
        return call(method, urlOf(server, "/feed"));
    }

    std::vector<std::string> itemTitles() const {
        std::vector<std::string> titles;
        for (int i = 0; i < integer(CORVANE_RSS_PROP_ITEM_COUNT); ++i)
            titles.push_back(text(CORVANE_RSS_PROP_ITEM_TITLE, i));
        return titles;
    }
};

class AtomHost : public Host {
public:
    AtomHost() : Host(CORVANE_EXPORTS(ZuzaV)) { setConfigMethod(CORVANE_ATOM_METHOD_CONFIG); }

    std::string data() const { return bytes(CORVANE_ATOM_PROP_ATOM_DATA); }
    Outcome read(const std::string& document) { return trySet(CORVANE_ATOM_PROP_ATOM_DATA, document); }

    Outcome exchange(int method, const std::string& response, std::string* request = nullptr) {
        const ScriptedPeer server(answerWith(response, request));
        return call(method, urlOf(server, "/atom"));
    }

    std::vector<std::string> entryTitles() const {
        std::vector<std::string> titles;
        for (int i = 0; i < integer(CORVANE_ATOM_PROP_ENTRY_COUNT); ++i)
            titles.push_back(text(CORVANE_ATOM_PROP_ENTRY_TITLE, i));
        return titles;
    }
};

/// The body of a request that the scripted peer received.
inline std::string bodyOf(const std::string& request) {
    const std::size_t end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
}

} // namespace corvane::test
