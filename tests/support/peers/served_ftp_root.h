// What the FTP servers that are started from their own configuration have in common: a temporary folder, whose
// "root" they serve, and the free loopback port that they listen on. The class that starts the server derives from
// this one, so that both exist before its server does.
#pragma once

#include "support/files.h"
#include "support/peers/server.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::test {

class ServedFtpRoot {
public:
    int port() const { return port_.number(); }
    /// A file of the folder that it serves.
    std::string path(std::string_view name) const { return folder_ / ("root/" + std::string(name)); }
    std::string write(std::string_view name, std::string_view bytes) const {
        return folder_.write("root/" + std::string(name), bytes);
    }

protected:
    ServedFtpRoot() = default;
    /// The folder goes inside `parent`.
    explicit ServedFtpRoot(const std::filesystem::path& parent) : folder_(parent) {}

    TempDir folder_;
    ReservedPort port_;
};

} // namespace corvane::test
