// The XML bodies of WebDAV requests (RFC 4918): propfind, propname, propertyupdate and lockinfo, and the Timeout
// header value of LOCK. They are one line, with the DAV namespace under the prefix the lists bind to it, else the
// default namespace. Names must be XML names; texts are escaped; property values are markup and go out as they are.
#pragma once

#include "formats/xml/multistatus/multistatus_reader.h"
#include "foundation/status.h"

#include <span>
#include <string>
#include <string_view>

namespace corvane {

struct DavBodyLists {
    std::span<const DavNamespace> namespaces;
    std::span<const DavProperty> properties;
};

enum class PropfindKind {
    /// The named properties, or all when there are none.
    Properties,
    Names,
};

Result<std::string> buildPropfind(const DavBodyLists& lists, PropfindKind kind);
/// Fails with CORVANE_ERR_DAV_NO_PROPERTY_OPERATIONS when no property has operation 1 (set) or 2 (remove).
Result<std::string> buildPropertyUpdate(const DavBodyLists& lists);

struct DavLockInfo {
    /// "DAV:exclusive" reads as "exclusive"; empty is RFC 4918's exclusive write lock.
    std::string_view scope;
    std::string_view type;
    std::string_view owner;
};

Result<std::string> buildLockInfo(std::span<const DavNamespace> namespaces, const DavLockInfo& lock);

/// 0 gives no header, -1 "Infinite", else "Second-" and the number.
std::string formatLockTimeout(int seconds);
/// The first value of a Timeout header, in any case: -1 for "Infinite", 0 when there is none.
int parseLockTimeout(std::string_view text);

} // namespace corvane
