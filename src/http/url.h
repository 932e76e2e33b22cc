// Splitting URLs and resolving references against them (RFC 3986).
#pragma once

#include "foundation/status.h"

#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view plainScheme = "http";
inline constexpr std::string_view secureScheme = "https";
inline constexpr int plainPort = 80;
inline constexpr int securePort = 443;

/// 443 for "https", else 80.
int defaultPortOf(std::string_view scheme);

struct Url {
    bool isSecure() const;
    bool hasUserInformation() const { return !user.empty() || !password.empty(); }
    /// Whether scheme, server and port are the same.
    bool sameOriginAs(const Url& other) const;
    /// Fails unless there is a server and a port that can be connected to.
    Status checkServer() const;

    /// The server, with the port unless it is the scheme's own: the value of a Host header.
    std::string authority() const;
    /// The path as it may stand in a request line: without a fragment, blanks or control bytes.
    std::string requestTarget() const;

    std::string scheme;
    /// An IPv6 address stands here without its brackets.
    std::string server;
    int port = 0;
    /// With the query.
    std::string path;
    /// Percent-decoded.
    std::string user;
    std::string password;
};

enum class UrlEncoding { None, Path, PathAndQuery };

/// Splits a URL that the host gave. Its path stays as written. One that is to be encoded counts as raw text, in which
/// a "#" is a character like any other. What the text leaves out comes from `fallback`, but for the path.
Result<Url> splitUrl(std::string_view text, const Url& fallback, UrlEncoding encoding = UrlEncoding::None);

/// Adds to the query of a URL or a path, ahead of any fragment.
std::string withQuery(std::string_view url, std::string_view query);

/// Resolves a reference such as a Location (RFC 3986 section 5.2). The base's user information is not inherited.
Result<Url> resolveUrl(std::string_view reference, const Url& base, UrlEncoding encoding = UrlEncoding::None);

} // namespace corvane
