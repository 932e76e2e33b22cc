// What an authorization server answers to a token or device-code request: one JSON object (RFC 6749 section 5).
#pragma once

#include "foundation/status.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class TokenReply {
public:
    struct Member {
        std::string name;
        /// Without quotes and escapes. Empty for an object or an array.
        std::string value;
        bool isNull = false;
    };

    /// Fails unless the body is a whole JSON object. The text quotes the body only when that holds no secret.
    static Result<TokenReply> parse(std::string_view body);

    const std::vector<Member>& members() const { return members_; }
    /// The last member of that name, in any case. A null one counts as absent.
    std::optional<std::string_view> find(std::string_view name) const;
    /// The same, with the empty text for an absent one.
    std::string_view value(std::string_view name) const { return find(name).value_or(std::string_view()); }

private:
    std::vector<Member> members_;
};

} // namespace corvane
