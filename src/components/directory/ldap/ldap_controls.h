// LDAP controls (RFC 4511 section 4.1.11): the paged-results control (RFC 2696), the server-side-sort control
// (RFC 2891), and the text in which a host gives and reads lists of controls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view pagedResultsOid = "1.2.840.113556.1.4.319";
inline constexpr std::string_view sortRequestOid = "1.2.840.113556.1.4.473";

struct LdapControl {
    std::string oid;
    /// Empty for none.
    std::string value;

    bool operator==(const LdapControl&) const = default;
};

/// One Control SEQUENCE, with criticality FALSE.
std::string encodeControl(std::string_view oid, std::string_view value);
/// Empty for a page size of 0.
std::string pagedResultsControl(int pageSize, std::string_view cookie);
/// Keys apart by single blanks, each "-" for reverse order, the attribute, and "/" and an ordering rule. Empty for an
/// empty specification.
std::string sortControl(std::string_view specification);

/// Pairs of OID and value in hexadecimal, "-" for no value, apart by blanks, tabs or line ends.
std::vector<LdapControl> controlsFromText(std::string_view text);
std::string controlsToText(const std::vector<LdapControl>& controls);

} // namespace corvane
