/*
 * Passes the constructor's options to a Python script by position; the certificate paths are
 * passed even without TLS, so the address family keeps its place.
 */
#include "support/peers/ftp_server.h"

#include "support/tree.h"

namespace corvane::test {

FtpServer::FtpServer(FtpTls tls, const Identity& identity, bool alsoIPv6)
    : server_({"python3", sourcePath("tests/support/peers/ftp_server.py"), port_.text(), folder_.path(),
               tls == FtpTls::None ? "none" : "explicit", identity.chainFile, identity.keyFile,
               alsoIPv6 ? "ipv6" : "ipv4"},
              port_) {}

} // namespace corvane::test
