// A real FTP server (pyftpdlib) on a free loopback port, serving a temporary folder to one user. It speaks active and
// passive mode, EPSV and EPRT, REST, MLSD and MLST, and with TLS demands it on the control and every data connection.
#pragma once

#include "support/files.h"
#include "support/peers/server.h"
#include "support/pki.h"

#include <string_view>

namespace corvane::test {

enum class FtpTls { None, Explicit };

class FtpServer {
public:
    static constexpr std::string_view user = "ann";
    static constexpr std::string_view password = "open sesame";

    /// With `alsoIPv6` it listens on ::1 too, on the same port.
    explicit FtpServer(FtpTls tls = FtpTls::None, const Identity& identity = {}, bool alsoIPv6 = false);

    int port() const { return port_.number(); }
    /// What the server serves.
    const TempDir& folder() const { return folder_; }

private:
    TempDir folder_;
    ReservedPort port_;
    Server server_;
};

} // namespace corvane::test
