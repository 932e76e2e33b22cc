#include "peers/web_server.h"

namespace corvane::bench {
namespace {

/// A POST under /answers/ and a PROPFIND under /listings/ are answered with the file at their path, the second with a
/// 207: nginx refuses them with a 405, which the error page turns into a GET of the same path. A GET of
/// /pages/name.xml with the skip token k in its query gives /pages/name-k.xml.
constexpr std::string_view directives = "keepalive_requests 1000000; sendfile on; ssl_protocols TLSv1.3;\n"
                                        "dav_methods PUT; types { text/xml xml; }\n"
                                        "location /answers/ { error_page 405 =200 $uri; }\n"
                                        "location /listings/ { error_page 405 =207 $uri; }\n"
                                        "location /pages/ { if ($args ~ \"skiptoken=([0-9]+)\") {"
                                        " set $page $1; rewrite ^(.*)\\.xml$ $1-$page.xml break; } }";

test::Nginx::Tls tlsFor(Scheme scheme, const test::Pki& pki) {
    if (scheme == Scheme::Http)
        return {};
    const test::Identity identity = pki.issue();
    return {identity.chainFile, identity.keyFile};
}

} // namespace

WebServer::WebServer(Scheme scheme)
    : nginx_(directives, tlsFor(scheme, pki_)),
      origin_((scheme == Scheme::Http ? "http://127.0.0.1:" : "https://127.0.0.1:") + std::to_string(nginx_.port())) {}

std::string WebServer::publish(const std::string& name, std::string_view bytes) const {
    nginx_.write(name, bytes);
    return url(name);
}

} // namespace corvane::bench
