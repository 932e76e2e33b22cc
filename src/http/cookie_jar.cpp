#include "http/cookie_jar.h"

#include "foundation/containers/element_count.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "platform/socket_address.h"

#include <algorithm>

namespace corvane {
namespace {

using namespace std::string_view_literals;

/// How many cookies servers can make the jar hold: the number that RFC 6265 section 6.1 asks for.
constexpr std::size_t capacity = 3000;

/// What would end a pair of the Cookie header, or the header itself.
constexpr ByteSet endsPair(";\r\n\0"sv);

bool fitsInCookieHeader(std::string_view text) {
    return std::ranges::none_of(text, [](char c) { return endsPair.contains(c); });
}

bool isAddress(std::string_view server) {
    return looksLikeIPv6(server) || server.find_first_not_of("0123456789.") == std::string_view::npos;
}

/// RFC 6265 section 5.1.3.
bool domainMatches(std::string_view server, std::string_view domain) {
    skipPrefix(domain, ".");
    if (server.size() <= domain.size())
        return equalsNoCase(server, domain);
    return endsWithNoCase(server, domain) && server[server.size() - domain.size() - 1] == '.' && !isAddress(server);
}

/// RFC 6265 section 5.1.4.
bool pathMatches(std::string_view pathAndQuery, std::string_view cookiePath) {
    const std::string_view path = takeUntil(pathAndQuery, '?');
    return path.starts_with(cookiePath) &&
           (path.size() == cookiePath.size() || cookiePath.ends_with('/') || path[cookiePath.size()] == '/');
}

} // namespace

Cookie Cookie::parse(std::string_view header) {
    Cookie cookie;
    std::string_view pair = takeUntil(header, ';');
    cookie.name = takeUntil(pair, '=');
    cookie.value = pair;

    while (!header.empty()) {
        std::string_view value = takeUntil(header, ';');
        const std::string_view name = trim(takeUntil(value, '='));
        if (equalsNoCase(name, "Expires"))
            cookie.expiration = trim(value);
        else if (equalsNoCase(name, "Domain"))
            cookie.domain = trim(value);
        else if (equalsNoCase(name, "Path"))
            cookie.path = trim(value);
        else if (equalsNoCase(name, "Secure"))
            cookie.secure = true;
    }
    return cookie;
}

void CookieJar::add(std::string_view name, std::string_view value) {
    store({.name = std::string(name), .value = std::string(value), .addedByHost = true});
}

void CookieJar::receive(Cookie cookie, std::string_view server) {
    // A stray CR would make every later request fail.
    if (!fitsInCookieHeader(cookie.name) || !fitsInCookieHeader(cookie.value))
        return;
    if (cookie.domain.empty())
        cookie.setBy = server;
    else if (!domainMatches(server, cookie.domain))
        return;
    store(std::move(cookie));
}

void CookieJar::store(Cookie cookie) {
    const auto same = std::ranges::find_if(cookies_, [&](const Cookie& held) {
        return equalsNoCase(held.name, cookie.name) && equalsNoCase(held.domain, cookie.domain) &&
               equalsNoCase(held.path, cookie.path) && (cookie.setBy.empty() || servesServer(held, cookie.setBy));
    });
    if (same != cookies_.end()) {
        same->value = std::move(cookie.value);
        same->expiration = std::move(cookie.expiration);
        same->secure = cookie.secure;
        same->setBy = std::move(cookie.setBy);
    } else if (cookie.addedByHost || cookies_.size() < capacity) {
        cookies_.push_back(std::move(cookie));
    }
}

bool CookieJar::servesServer(const Cookie& cookie, std::string_view server) const {
    if (!cookie.domain.empty())
        return domainMatches(server, cookie.domain);
    return sharedAcrossServers || cookie.setBy.empty() || equalsNoCase(cookie.setBy, server);
}

std::optional<std::string> CookieJar::headerValue(const Url& url, bool overTls) const {
    std::string value;
    for (const Cookie& cookie : cookies_) {
        if (!servesServer(cookie, url.server) || (!cookie.path.empty() && !pathMatches(url.path, cookie.path)) ||
            (cookie.secure && !overTls))
            continue;
        if (!fitsInCookieHeader(cookie.name) || !fitsInCookieHeader(cookie.value))
            return std::nullopt;
        append(value, {value.empty() ? "" : "; ", cookie.name, "=", cookie.value});
    }
    return value;
}

void CookieJar::prune() {
    if (!sharedAcrossServers)
        std::erase_if(cookies_, [](const Cookie& cookie) { return !cookie.addedByHost; });
}

void CookieJar::setCount(int count) {
    setElementCount(cookies_, count);
}

} // namespace corvane
