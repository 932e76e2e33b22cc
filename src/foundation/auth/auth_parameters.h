// The list of name=value pairs in an HTTP or SASL challenge (RFC 9110 section 11.2, RFC 2831 section 7.1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class AuthParameters {
public:
    /// Never fails: a list element without "=" is passed over.
    explicit AuthParameters(std::string_view text);

    /// The first value of that name, in any case, without its quotes and escapes; empty when there is none.
    std::string_view operator[](std::string_view name) const;

private:
    struct Parameter {
        std::string name;
        std::string value;
    };

    std::vector<Parameter> parameters_;
};

/// The quality of protection to take from a challenge's list: "auth" if it is there, else "auth-int", else nothing.
std::string_view chooseQop(std::string_view offered);

} // namespace corvane
