// The cookies of one object: those that servers set and those that the host added (RFC 6265). None ever expires.
#pragma once

#include "http/url.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct Cookie {
    /// Reads the value of a Set-Cookie header. Nothing is defaulted, and the expiration stays a text.
    static Cookie parse(std::string_view header);

    std::string name;
    std::string value;
    std::string expiration;
    std::string domain;
    std::string path;
    bool secure = false;
    bool addedByHost = false;
    /// The server that set a cookie without a domain, and so the only one that gets it back.
    std::string setBy;
};

class CookieJar {
public:
    /// Adds a cookie of the host's, which goes to every server until one of them gives it a value of its own.
    void add(std::string_view name, std::string_view value);
    /// Keeps a cookie that `server` sent, unless it had no right to set it.
    void receive(Cookie cookie, std::string_view server);

    /// The value of the Cookie header for a request; empty when no cookie applies. Nothing when a name or a value that
    /// applies holds a ";", a CR, an LF or a NUL, which would change the header.
    std::optional<std::string> headerValue(const Url& url, bool overTls) const;

    /// The host has turned to another server: drops the cookies that it did not add itself.
    void prune();
    void clear() { cookies_.clear(); }

    std::size_t count() const { return cookies_.size(); }
    /// Drops the last cookies or appends empty ones. A negative count changes nothing.
    void setCount(int count);

    const std::string& domain(int index) const { return cookies_[index].domain; }
    const std::string& expiration(int index) const { return cookies_[index].expiration; }
    const std::string& name(int index) const { return cookies_[index].name; }
    const std::string& path(int index) const { return cookies_[index].path; }
    bool secure(int index) const { return cookies_[index].secure; }
    const std::string& value(int index) const { return cookies_[index].value; }
    void setName(int index, std::string_view name) { cookies_[index].name = name; }
    void setValue(int index, std::string_view value) { cookies_[index].value = value; }

    /// Received cookies survive prune(), and those without a domain go to every server.
    bool sharedAcrossServers = false;

private:
    void store(Cookie cookie);
    bool servesServer(const Cookie& cookie, std::string_view server) const;

    std::vector<Cookie> cookies_;
};

} // namespace corvane
