// nginx as a site would run it: long-lived connections, sendfile, and TLS 1.3 with a chain of two certificates.
#pragma once

#include "support/peers/nginx.h"
#include "support/pki.h"

namespace corvane::bench {

enum class Scheme { Http, Https };

class WebServer {
public:
    explicit WebServer(Scheme scheme);

    /// By address, so that no client spends time on a name.
    std::string url(const std::string& name) const { return origin_ + '/' + name; }
    /// Where that name is on disk. A PUT writes it.
    std::string path(const std::string& name) const { return nginx_.path(name); }
    /// Gives the URL.
    std::string publish(const std::string& name, std::string_view bytes) const;

    const std::string& trustFile() const { return pki_.rootFile(); }

private:
    test::Pki pki_;
    test::Nginx nginx_;
    std::string origin_;
};

} // namespace corvane::bench
