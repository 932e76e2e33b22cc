// A real nginx on a free loopback port, run from a temporary folder:
//
//     Nginx nginx("location /hello { return 200 'hello'; }");
//     nginx.write("page.html", "<p>A file under the root.</p>");
//     fetch(nginx.url("/page.html"));
#pragma once

#include "support/peers/server.h"

#include <string>
#include <string_view>

namespace corvane::test {

class Nginx {
public:
    /// PEM files.
    struct Tls {
        std::string certificateChain;
        std::string key;
    };

    /// `directives` go into the one server block.
    explicit Nginx(std::string_view directives = {}, const Tls& tls = {});

    int port() const { return port_.number(); }
    /// "http://localhost:<port><path>", or "https" with TLS.
    std::string url(std::string_view path) const;

    /// Where a name under the document root is on disk.
    std::string path(std::string_view name) const { return folder_ / ("root/" + std::string(name)); }
    /// Puts a file under the document root and gives its path.
    std::string write(std::string_view name, std::string_view bytes) const;

private:
    Command prepare(std::string_view directives, const Tls& tls) const;

    TempDir folder_;
    ReservedPort port_;
    bool secure_;
    Server server_;
};

} // namespace corvane::test
