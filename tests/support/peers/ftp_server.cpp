#include "support/peers/ftp_server.h"

#include "support/tree.h"

namespace corvane::test {

FtpServer::FtpServer(FtpTls tls, const Identity& identity)
    : server_({"python3", sourcePath("tests/support/peers/ftp_server.py"), port_.text(), folder_.path(),
               tls == FtpTls::None ? "none" : "explicit", identity.chainFile, identity.keyFile},
              port_) {}

} // namespace corvane::test
