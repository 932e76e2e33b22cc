// vsftpd in the foreground on a free loopback port, serving a temporary folder to anonymous users who may write. With
// TLS it demands it for the login and every data connection, and by its defaults that each data connection resumes
// the control connection's TLS session. Without, it offers none.
#pragma once

#include "support/files.h"
#include "support/peers/server.h"
#include "support/pki.h"

namespace corvane::test {

enum class VsftpdTls { None, Explicit, Implicit };

class Vsftpd {
public:
    /// Its folder goes inside `parent`, or else where temporary files go.
    Vsftpd(VsftpdTls tls, const Identity& identity, const std::filesystem::path& parent = {});

    int port() const { return port_.number(); }
    /// The folder that it serves.
    std::string path(std::string_view name) const { return folder_ / ("root/" + std::string(name)); }
    std::string write(std::string_view name, std::string_view bytes) const {
        return folder_.write("root/" + std::string(name), bytes);
    }

private:
    Command prepare(VsftpdTls tls, const Identity& identity) const;

    TempDir folder_;
    ReservedPort port_;
    Server server_;
};

} // namespace corvane::test
