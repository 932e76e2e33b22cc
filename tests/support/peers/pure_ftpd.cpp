#include "support/peers/pure_ftpd.h"

#include "support/process.h"

#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace corvane::test {

PureFtpd::PureFtpd(const Identity& identity) : server_(prepare(identity), port_) {}

/// The user lives in its own password database, and is shut inside the folder ("/./" ends its home). Started by root,
/// it works as nobody, since it refuses to work as root; otherwise as whoever starts it.
Command PureFtpd::prepare(const Identity& identity) const {
    const std::string root = folder_ / "root";
    std::filesystem::create_directory(root);
    std::filesystem::permissions(root, std::filesystem::perms::all);
    const passwd* nobody = getuid() == 0 ? getpwnam("nobody") : nullptr;
    const std::string uid = std::to_string(nobody ? nobody->pw_uid : getuid());
    const std::string gid = std::to_string(nobody ? nobody->pw_gid : getgid());
    std::string hash = run({"openssl", "passwd", "-6", std::string(password)});
    while (!hash.empty() && (hash.back() == '\n' || hash.back() == '\r'))
        hash.pop_back();
    // The fields after the home are limits, all left open.
    const std::string users = folder_.write("users", std::string(user) + ":" + hash + ":" + uid + ":" + gid +
                                                         "::" + root + "/./" + std::string(12, ':') + "\n");
    const std::string database = folder_ / "users.pdb";
    run({"pure-pw", "mkdb", database, "-f", users});
    return {"pure-ftpd",
            "--bind",
            "127.0.0.1," + port_.text(),
            "--login",
            "puredb:" + database,
            "--noanonymous",
            "--dontresolve",
            "--syslogfacility",
            "none",
            "--pidfile",
            folder_ / "pure-ftpd.pid",
            "--tls",
            "1",
            "--certfile",
            identity.chainFile + "," + identity.keyFile};
}

} // namespace corvane::test
