/*
 * Writes user, group and server files into a temporary folder and runs ProFTPD on them in the
 * foreground. The folder and the port come from the base class, so they exist before server_ is
 * initialized through prepare(). The one FTP user has the ids of the process that runs the tests,
 * so files it stores belong to that account.
 */
#include "support/peers/proftpd.h"

#include "support/process.h"
#include "support/tree.h"

#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {

Proftpd::Proftpd(const Identity& identity) : server_(prepare(identity), port_) {}

/// It runs as whoever starts it, and its user is that account under another name, so that it needs no system user.
/// Only root may shut the user inside the folder.
Command Proftpd::prepare(const Identity& identity) const {
    const std::string root = folder_ / "root";
    std::filesystem::create_directory(root);
    const std::string uid = std::to_string(getuid());
    const std::string gid = std::to_string(getgid());
    const passwd* account = getpwuid(getuid());
    const group* accountGroup = getgrgid(getgid());
    std::string hash = run({"openssl", "passwd", "-6", std::string(password)});
    // openssl ends its output with a newline, which would split the user's record in two if it
    // stayed in the hash.
    while (!hash.empty() && (hash.back() == '\n' || hash.back() == '\r'))
        hash.pop_back();
    // It refuses user files that others can read.
    const std::string users =
        folder_.write("passwd", std::string(user) + ":" + hash + ":" + uid + ":" + gid + "::" + root + ":/bin/sh\n");
    const std::string groups = folder_.write("group", std::string(user) + ":x:" + gid + ":\n");
    chmod(users.c_str(), S_IRUSR | S_IWUSR);
    chmod(groups.c_str(), S_IRUSR | S_IWUSR);
    const std::string folder = folder_.path();
    // When root runs the tests, the FTP user has uid 0, which ProFTPD turns away unless RootLogin
    // is on. AuthOrder names only mod_auth_file.c, so logins are checked against the two files
    // above and not the system's accounts. An id without a name falls back to "root" in User and
    // Group.
    const std::string text =
        "ServerType standalone\nServerName \"test\"\nDefaultAddress 127.0.0.1\nSocketBindTight on\nUseIPv6 off\n"
        "Port " +
        port_.text() + "\nPidFile " + folder + "/proftpd.pid\nScoreboardFile " + folder + "/scoreboard\nDelayTable " +
        folder + "/delay\nWtmpLog off\nTransferLog none\nSystemLog " + folder +
        "/system.log\nUseReverseDNS off\nUser " + (account ? account->pw_name : "root") + "\nGroup " +
        (accountGroup ? accountGroup->gr_name : "root") +
        "\nRootLogin on\nRequireValidShell off\nAuthOrder mod_auth_file.c\nAuthUserFile " + users + "\nAuthGroupFile " +
        groups + (getuid() == 0 ? "\nDefaultRoot " + root : std::string()) + "\nModulePath " +
        sourcePath("build/peers/usr/lib/proftpd") +
        "\nLoadModule mod_tls.c\nLoadModule mod_deflate.c\n"
        "TLSEngine on\nTLSLog " +
        folder + "/tls.log\nTLSProtocol TLSv1.2 TLSv1.3\nTLSRSACertificateFile " + identity.chainFile +
        "\nTLSCertificateChainFile " + identity.chainFile + "\nTLSRSACertificateKeyFile " + identity.keyFile +
        "\nDeflateEngine on\n<Directory />\n  AllowOverwrite on\n</Directory>\n";
    return {"proftpd", "-n", "-q", "-c", folder_.write("proftpd.conf", text)};
}

} // namespace corvane::test
