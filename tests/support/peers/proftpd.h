// ProFTPD in the foreground on a free loopback port, serving a temporary folder to one user, with TLS on offer
// (AUTH TLS, CCC) and compressed transfers (MODE Z).
#pragma once

#include "support/peers/served_ftp_root.h"
#include "support/pki.h"

#include <string_view>

namespace corvane::test {

class Proftpd : public ServedFtpRoot {
public:
    static constexpr std::string_view user = "ann";
    static constexpr std::string_view password = "open sesame";

    explicit Proftpd(const Identity& identity);

private:
    Command prepare(const Identity& identity) const;

    Server server_;
};

} // namespace corvane::test
