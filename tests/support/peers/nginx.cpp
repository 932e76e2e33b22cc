/*
 * Writes a configuration with a single server block into a temporary folder and runs nginx on it
 * in the foreground. url() and prepare() both go by secure_, so the scheme matches what the port
 * speaks.
 */
#include "support/peers/nginx.h"

#include <filesystem>

namespace corvane::test {

// A key alone decides on TLS. secure_ is declared before server_, so it is set when prepare()
// reads it.
Nginx::Nginx(std::string_view directives, const Tls& tls)
    : secure_(!tls.key.empty()), server_(prepare(directives, tls), port_) {}

std::string Nginx::url(std::string_view path) const {
    return (secure_ ? "https://localhost:" : "http://localhost:") + port_.text() + std::string(path);
}

std::string Nginx::write(std::string_view name, std::string_view bytes) const {
    return folder_.write("root/" + std::string(name), bytes);
}

Command Nginx::prepare(std::string_view directives, const Tls& tls) const {
    // Without a master process nginx never changes its user, so it can use the folder whoever runs the tests.
    std::string text = "daemon off; master_process off; pid nginx.pid; events {}\n"
                       "http {\n"
                       "access_log off; client_max_body_size 0;\n";
    // Relative paths start at the -p folder, which keeps request bodies and buffered answers out
    // of the system's directories.
    for (const std::string kind : {"client_body", "fastcgi", "proxy", "scgi", "uwsgi"})
        text += kind + "_temp_path " + kind + ";\n";
    text += "server {\nroot root; listen 127.0.0.1:" + port_.text() + (secure_ ? " ssl;\n" : ";\n");
    if (secure_)
        text += "ssl_certificate " + tls.certificateChain + "; ssl_certificate_key " + tls.key + ";\n";
    text += std::string(directives) + "\n}}\n";

    // path("") is the document root itself.
    std::filesystem::create_directory(path(""));
    return {"nginx", "-e", "stderr", "-p", folder_.path(), "-c", folder_.write("nginx.conf", text)};
}

} // namespace corvane::test
