#include "components/web/oauth/token_reply.h"

#include "formats/json/json_document.h"
#include "foundation/text/ascii.h"
#include "foundation/text/utf8.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::string_view secretNames[] = {"access_token", "refresh_token", "id_token", "device_code",
                                            "client_secret"};

Status unexpectedResponse(std::string_view body) {
    const bool holdsSecret =
        std::ranges::any_of(secretNames, [body](std::string_view name) { return containsNoCase(body, name); });
    return fail(CORVANE_ERR_OAUTH_REPLY, concat({"Unexpected response: ", holdsSecret ? "" : body}));
}

} // namespace

Result<TokenReply> TokenReply::parse(std::string_view body) {
    const std::string_view text = trim(withoutByteOrderMark(body));
    JsonDocument document;
    document.setKeepText(false);
    document.setUnescape(true);
    if (!text.starts_with('{') || document.parse(text).failed())
        return unexpectedResponse(body);

    TokenReply reply;
    const JsonNode root = document.root();
    for (int i = 0; i < root.childCount(); ++i) {
        const JsonNode member = root.child(i);
        reply.members_.push_back({std::string(member.name()), std::string(member.text()), member.isNull()});
    }
    return reply;
}

std::optional<std::string_view> TokenReply::find(std::string_view name) const {
    std::optional<std::string_view> found;
    for (const Member& member : members_)
        if (!member.isNull && equalsNoCase(member.name, name))
            found = member.value;
    return found;
}

} // namespace corvane
