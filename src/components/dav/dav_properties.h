// The properties that the WebDAV and CalDAV components share: the lock, the Depth and the header lines of the DAV
// requests.
#pragma once

#include "components/dav/webdav/webdav_engine.h"
#include "components/frame/property.h"

namespace corvane::dav {

template <std::string DavLock::*field>
const std::string& lockText(WebDavEngine& engine) {
    return engine.lock.*field;
}

template <std::string DavLock::*field>
void setLockText(WebDavEngine& engine, std::string value) {
    engine.lock.*field = std::move(value);
}

template <std::string DavLock::*field>
inline constexpr auto lockRow = text<&lockText<field>, &setLockText<field>>();

inline constexpr auto lockOwner = lockRow<&DavLock::owner>;
inline constexpr auto lockScope = lockRow<&DavLock::scope>;
inline constexpr auto lockTimeout = integer<&WebDavEngine::lockTimeout, &WebDavEngine::setLockTimeout>();
inline constexpr auto lockToken = lockRow<&DavLock::token>;
inline constexpr auto lockType = lockRow<&DavLock::type>;
inline constexpr auto depth = integer<&WebDavEngine::depth>();
/// The DAV engine's own, which UNLOCK leaves out.
inline constexpr auto otherHeaders = text<&WebDavEngine::otherHeaders>();

} // namespace corvane::dav
