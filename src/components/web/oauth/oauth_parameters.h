// The list behind the PARAM properties: what goes into the authorization URL, and the members of the last token reply.
#pragma once

#include "components/web/oauth/token_reply.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class OAuthParameters {
public:
    std::size_t count() const { return entries_.size(); }
    /// New entries are the host's. A negative count changes nothing.
    void setCount(int count);
    const std::string& name(int index) const { return entries_[index].name; }
    void setName(int index, std::string name) { edit(index).name = std::move(name); }
    const std::string& value(int index) const { return entries_[index].value; }
    void setValue(int index, std::string value) { edit(index).value = std::move(value); }

    /// Adds a request parameter of the host's, in place of any of that name.
    void add(std::string name, std::string value);
    /// Brings one of the engine's own up to date, unless the host has given one of that name. An empty one is left out.
    void setStandard(std::string_view name, std::string_view value);
    /// The request parameters, form-encoded.
    std::string query() const;

    /// Drops everything else.
    void showReply(const TokenReply& reply);
    /// Empty when the last reply had no such member.
    std::string_view replyValue(std::string_view name) const;

    void clear() { entries_.clear(); }

private:
    enum class Origin { Host, Engine, Reply, NullInReply };

    struct Entry {
        bool isRequest() const { return origin == Origin::Host || origin == Origin::Engine; }

        std::string name;
        std::string value;
        Origin origin = Origin::Host;
    };

    Entry& edit(int index);
    std::vector<Entry>::iterator findRequest(std::string_view name);

    std::vector<Entry> entries_;
};

} // namespace corvane
