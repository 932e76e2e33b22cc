// A real Apache httpd on a free loopback port, run from a temporary folder:
//
//     Apache apache({"reflector"}, "<Location /echo>\nSetHandler reflector\n</Location>");
#pragma once

#include "support/peers/server.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {

class Apache {
public:
    /// `modules` are named without their "mod_". A relative path starts at the server's root.
    Apache(const std::vector<std::string>& modules, std::string_view directives);

    std::string url(std::string_view path) const { return "http://localhost:" + port_.text() + std::string(path); }
    /// Puts a file under the server's root, in which "root" holds the documents.
    std::string write(std::string_view name, std::string_view bytes) const { return folder_.write(name, bytes); }
    /// Where a file under the server's root lies.
    std::string path(std::string_view name) const { return folder_ / name; }

private:
    Command prepare(const std::vector<std::string>& modules, std::string_view directives) const;

    TempDir folder_;
    ReservedPort port_;
    Server server_;
};

} // namespace corvane::test
