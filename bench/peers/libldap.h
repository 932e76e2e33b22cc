// An OpenLDAP client handle (libldap), bound once, which searches as a host of that library does: ldap_search_ext,
// then ldap_result for each message, reading every value of every entry. A call that fails throws.
#pragma once

#include "harness/measure.h"

#include <ldap.h>

#include <memory>
#include <string>

namespace corvane::bench {

class LibLdap {
public:
    /// Binds to the plain port with a simple bind.
    LibLdap(int port, const std::string& dn, const std::string& password);

    /// Searches the children of `base`, asking for pages of `pageSize` entries (RFC 2696) when it is positive, and
    /// adds the DN, the attribute names and the values of each entry to `entries`.
    void search(const std::string& base, const std::string& filter, int pageSize, Checksum& entries);

private:
    /// Gives the cookie of the next page, "" after the last.
    std::string readResults(int messageId, Checksum& entries);

    struct Unbind {
        void operator()(LDAP* handle) const { ldap_unbind_ext_s(handle, nullptr, nullptr); }
    };
    std::unique_ptr<LDAP, Unbind> handle_;
};

} // namespace corvane::bench
