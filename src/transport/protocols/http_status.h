// The HTTP status codes that the client treats specially (RFC 9110 section 15).
#pragma once

namespace corvane::http_status {

inline constexpr int switchingProtocols = 101;
inline constexpr int ok = 200;
inline constexpr int accepted = 202;
inline constexpr int noContent = 204;
inline constexpr int found = 302;
inline constexpr int seeOther = 303;
inline constexpr int notModified = 304;
inline constexpr int useProxy = 305;
inline constexpr int unauthorized = 401;
inline constexpr int proxyAuthenticationRequired = 407;

constexpr bool isInterim(int code) {
    return code / 100 == 1 && code != switchingProtocols;
}

constexpr bool isSuccess(int code) {
    return code / 100 == 2;
}

constexpr bool isRedirect(int code) {
    return code / 100 == 3 && code != notModified && code != useProxy;
}

} // namespace corvane::http_status
