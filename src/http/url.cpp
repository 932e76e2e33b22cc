#include "http/url.h"

#include "foundation/escapes/percent_encoding.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"
#include "foundation/text/uri_scheme.h"
#include "platform/socket_address.h"

#include <optional>

namespace corvane {
namespace {

constexpr auto npos = std::string_view::npos;

constexpr ByteSet pathSafeBytes = lettersAndDigits | ByteSet("&*-./@_");
constexpr ByteSet querySafeBytes = pathSafeBytes.without("/") | ByteSet("=");
constexpr ByteSet targetSafeBytes = ~(ByteSet::range(0, ' ') | ByteSet("\x7F"));

Status invalidPort() {
    return fail(CORVANE_ERR_HTTP_NO_SERVER, "Invalid port specified in URL");
}

std::string_view before(std::string_view text, char end) {
    return text.substr(0, text.find(end));
}

std::optional<std::string_view> takeAuthority(std::string_view& text) {
    if (!skipPrefix(text, "//"))
        return std::nullopt;
    return takeFront(text, text.find_first_of("/?#"));
}

Status readAuthority(std::string_view authority, Url& url) {
    if (const std::size_t at = authority.rfind('@'); at != npos) {
        // RFC 3986 section 3.2.1. The parts are cut before they are decoded, so that an escaped ":" stays in its part.
        std::string_view userInformation = authority.substr(0, at);
        url.user = urlDecode(takeUntil(userInformation, ':'), PlusSign::IsItself);
        url.password = urlDecode(userInformation, PlusSign::IsItself);
        authority.remove_prefix(at + 1);
    }

    std::string_view server;
    if (authority.starts_with('[') && contains(authority, "]")) {
        server = takeUntil(authority, ']').substr(1);
        takeUntil(authority, ':');
    } else {
        server = takeUntil(authority, ':');
    }
    if (!server.empty())
        url.server = server;

    skipPrefix(authority, "+");
    const std::string_view number = authority.substr(0, decimalDigits.span(authority));
    const auto port = number.empty() ? std::optional<std::int64_t>(0) : parseCount(number);
    if (!port || *port > highestPort || authority.starts_with('-'))
        return invalidPort();
    url.port = *port != 0 ? static_cast<int>(*port) : defaultPortOf(url.scheme);
    return {};
}

/// Takes scheme and authority off the text. The URL has no path yet.
Result<Url> takeOrigin(std::string_view& text, const Url& fallback) {
    Url url{.scheme = fallback.scheme, .server = fallback.server, .port = fallback.port};
    if (const std::string_view scheme = takeScheme(text); !scheme.empty()) {
        url.scheme = scheme;
        url.port = defaultPortOf(scheme);
    }
    if (const auto authority = takeAuthority(text))
        CORVANE_TRY(readAuthority(*authority, url));
    return url;
}

/// RFC 3986 section 5.2.4. The result starts with a "/", whether the path does or not.
std::string withoutDotSegments(std::string_view path) {
    skipPrefix(path, "/");
    std::string kept;
    for (bool last = false; !last;) {
        last = !contains(path, "/");
        const std::string_view segment = takeUntil(path, '/');
        if (segment == ".." && !kept.empty())
            kept.erase(kept.rfind('/'));
        if (segment != "." && segment != "..")
            append(kept, {"/", segment});
        else if (last)
            kept += '/';
    }
    return kept;
}

std::string mergePaths(std::string_view reference, std::string_view base) {
    if (reference.empty())
        return std::string(base);
    const std::string_view path = before(reference, '?');
    const std::string_view query = reference.substr(path.size());
    const std::string_view basePath = before(base, '?');
    if (path.empty())
        return concat({basePath, query});
    const std::string_view folder = path.starts_with('/') ? "" : basePath.substr(0, basePath.rfind('/') + 1);
    return withoutDotSegments(concat({folder, path})).append(query);
}

std::string encodePath(std::string_view pathAndQuery, UrlEncoding encoding) {
    std::string encoded = pathAndQuery.starts_with('/') ? "" : "/";
    if (encoding == UrlEncoding::None)
        return encoded.append(pathAndQuery);

    std::string_view query = pathAndQuery;
    appendUrlEncoded(encoded, takeUntil(query, '?'), pathSafeBytes);
    if (!query.empty())
        encoded += '?';
    if (encoding == UrlEncoding::PathAndQuery)
        appendUrlEncoded(encoded, query, querySafeBytes);
    else
        encoded += query;
    return encoded;
}

} // namespace

int defaultPortOf(std::string_view scheme) {
    return equalsNoCase(scheme, secureScheme) ? securePort : plainPort;
}

bool Url::isSecure() const {
    return equalsNoCase(scheme, secureScheme);
}

bool Url::sameOriginAs(const Url& other) const {
    return port == other.port && equalsNoCase(server, other.server) && equalsNoCase(scheme, other.scheme);
}

Status Url::checkServer() const {
    if (server.empty())
        return fail(CORVANE_ERR_HTTP_NO_SERVER, "No server specified in URL");
    return port < 0 || port > highestPort ? invalidPort() : Status();
}

std::string Url::authority() const {
    // The zone of an IPv6 address means something on this machine only.
    std::string text = looksLikeIPv6(server) ? concat({"[", before(server, '%'), "]"}) : server;
    // A "*" leaves the look-up to a SOCKS 5 proxy, and is no part of the name.
    if (text.starts_with('*'))
        text.erase(0, 1);
    if (port != defaultPortOf(scheme))
        append(text, {":", std::to_string(port)});
    return text;
}

std::string Url::requestTarget() const {
    std::string target;
    appendUrlEncoded(target, before(path, '#'), targetSafeBytes);
    return target.empty() ? "/" : target;
}

Result<Url> splitUrl(std::string_view text, const Url& fallback, UrlEncoding encoding) {
    Result<Url> url = takeOrigin(text, fallback);
    CORVANE_TRY(url);
    if (text.starts_with("./"))
        text.remove_prefix(1);
    if (encoding == UrlEncoding::None || text.starts_with('#'))
        text = before(text, '#');
    url->path = encodePath(text, encoding);
    return url;
}

std::string withQuery(std::string_view url, std::string_view query) {
    const std::string_view start = before(url, '#');
    std::string_view separator = "?";
    if (const std::size_t mark = start.find('?'); mark != npos)
        separator = query.empty() || mark + 1 == start.size() ? "" : "&";
    return concat({start, separator, query, url.substr(start.size())});
}

Result<Url> resolveUrl(std::string_view reference, const Url& base, UrlEncoding encoding) {
    reference = before(trim(reference), '#');
    // A reference that names the base's own scheme and no server is relative (RFC 3986 section 5.2.2), and all that
    // follows its scheme is path.
    std::string_view afterScheme = reference;
    const bool namesOnlyBaseScheme =
        equalsNoCase(takeScheme(afterScheme), base.scheme) && !afterScheme.starts_with("//");
    // Once its origin is taken off, the rest is the path; an empty text leaves the base's origin.
    std::string_view path = namesOnlyBaseScheme ? std::string_view() : reference;
    Result<Url> url = takeOrigin(path, base);
    CORVANE_TRY(url);
    if (namesOnlyBaseScheme)
        path = afterScheme;
    const bool isRelative = namesOnlyBaseScheme || path.size() == reference.size();
    url->path = encodePath(mergePaths(path, isRelative ? std::string_view(base.path) : "/"), encoding);
    return url;
}

} // namespace corvane
