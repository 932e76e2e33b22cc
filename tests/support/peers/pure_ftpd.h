// Pure-FTPd in the foreground on a free loopback port, serving a temporary folder to one virtual user, with TLS on
// offer (AUTH TLS). Its listings are those of ls, with numeric owners.
#pragma once

#include "support/peers/served_ftp_root.h"
#include "support/pki.h"

#include <string_view>

namespace corvane::test {

class PureFtpd : public ServedFtpRoot {
public:
    static constexpr std::string_view user = "ann";
    static constexpr std::string_view password = "open sesame";

    explicit PureFtpd(const Identity& identity);

private:
    Command prepare(const Identity& identity) const;

    Server server_;
};

} // namespace corvane::test
