// Pure-FTPd in the foreground on a free loopback port, serving a temporary folder to one virtual user, with TLS on
// offer (AUTH TLS). Its listings are those of ls, with numeric owners.
#pragma once

#include "support/files.h"
#include "support/peers/server.h"
#include "support/pki.h"

#include <string_view>

namespace corvane::test {

class PureFtpd {
public:
    static constexpr std::string_view user = "ann";
    static constexpr std::string_view password = "open sesame";

    explicit PureFtpd(const Identity& identity);

    int port() const { return port_.number(); }
    /// The folder that it serves.
    std::string path(std::string_view name) const { return folder_ / ("root/" + std::string(name)); }
    std::string write(std::string_view name, std::string_view bytes) const {
        return folder_.write("root/" + std::string(name), bytes);
    }

private:
    Command prepare(const Identity& identity) const;

    TempDir folder_;
    ReservedPort port_;
    Server server_;
};

} // namespace corvane::test
