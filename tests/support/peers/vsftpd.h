// vsftpd in the foreground on a free loopback port, serving a temporary folder to anonymous users who may write. With
// TLS it demands it for the login and every data connection, and by its defaults that each data connection resumes
// the control connection's TLS session. Without, it offers none.
#pragma once

#include "support/peers/served_ftp_root.h"
#include "support/pki.h"

namespace corvane::test {

enum class VsftpdTls { None, Explicit, Implicit };

class Vsftpd : public ServedFtpRoot {
public:
    /// Its folder goes inside `parent`, or else where temporary files go.
    Vsftpd(VsftpdTls tls, const Identity& identity, const std::filesystem::path& parent = {});

private:
    Command prepare(VsftpdTls tls, const Identity& identity) const;

    Server server_;
};

} // namespace corvane::test
