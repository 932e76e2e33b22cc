#include "components/web/oauth/oauth_parameters.h"

#include "foundation/containers/element_count.h"
#include "foundation/escapes/form_encoding.h"
#include "foundation/text/ascii.h"

#include <algorithm>

namespace corvane {

void OAuthParameters::setCount(int count) {
    setElementCount(entries_, count);
}

void OAuthParameters::add(std::string name, std::string value) {
    const auto found = findRequest(name);
    if (found == entries_.end()) {
        entries_.push_back({std::move(name), std::move(value), Origin::Host});
    } else {
        found->value = std::move(value);
        found->origin = Origin::Host;
    }
}

void OAuthParameters::setStandard(std::string_view name, std::string_view value) {
    const auto found = findRequest(name);
    if (found == entries_.end()) {
        if (!value.empty())
            entries_.push_back({std::string(name), std::string(value), Origin::Engine});
    } else if (found->origin == Origin::Engine) {
        if (value.empty())
            entries_.erase(found);
        else
            found->value = value;
    }
}

std::string OAuthParameters::query() const {
    std::string form;
    for (const Entry& entry : entries_)
        if (entry.isRequest())
            appendFormField(form, entry.name, entry.value);
    return form;
}

void OAuthParameters::showReply(const TokenReply& reply) {
    std::vector<Entry> entries;
    for (const TokenReply::Member& member : reply.members())
        entries.push_back({member.name, member.value, member.isNull ? Origin::NullInReply : Origin::Reply});
    entries_ = std::move(entries);
}

std::string_view OAuthParameters::replyValue(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (entry.origin == Origin::Reply && equalsNoCase(entry.name, name))
            return entry.value;
    return {};
}

/// What the host has changed is no longer the engine's to refresh.
OAuthParameters::Entry& OAuthParameters::edit(int index) {
    Entry& entry = entries_[index];
    entry.origin = entry.isRequest() ? Origin::Host : Origin::Reply;
    return entry;
}

std::vector<OAuthParameters::Entry>::iterator OAuthParameters::findRequest(std::string_view name) {
    return std::ranges::find_if(
        entries_, [name](const Entry& entry) { return entry.isRequest() && equalsNoCase(entry.name, name); });
}

} // namespace corvane
