#include "support/peers/mailutils.h"

#include "support/tree.h"

#include <filesystem>
#include <fstream>

namespace corvane::test {
namespace {

std::string peerPath(const std::string& relative) {
    return sourcePath("build/peers/" + relative);
}

/// The user's INBOX in its home folder, as imap4d keeps it for a virtual user.
constexpr const char* inbox = "home/INBOX";

} // namespace

Mailutils::Mailutils() : server_(prepare(), imap_) {}

/// The user lives in a virtual domain: a passwd file named after the domain, with a crypt() hash of the password.
Command Mailutils::prepare() {
    for (const char* folder : {"domains", "home"})
        std::filesystem::create_directories(folder_ / folder);
    const std::string hash = run({"openssl", "passwd", "-6", password});
    const std::string_view name(user);
    folder_.write("domains/" + std::string(name.substr(name.find('@') + 1)),
                  std::string(name.substr(0, name.find('@'))) + ":" + hash.substr(0, hash.find('\n')) +
                      ":65534:65534::" + folder_ / "home" + ":/bin/sh\n");
    folder_.write(inbox, "");
    // imap4d may give the session up to the user's ids.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::all);
    std::filesystem::permissions(folder_ / "home", std::filesystem::perms::all);
    std::filesystem::permissions(folder_ / inbox,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_read | std::filesystem::perms::others_write);
    const std::string config =
        folder_.write("imap4d.conf", "auth { authentication generic; authorization virtdomain; };\n"
                                     "virtdomain { passwd-dir " +
                                         folder_ / "domains" +
                                         "; };\n"
                                         "tcp-wrappers { enable no; };\n"
                                         "logging { syslog no; };\n"
                                         "mode daemon;\nforeground yes;\n"
                                         "server 127.0.0.1:" +
                                         imap_.text() + " { tls-mode no; };\n");
    return {"env", "LD_LIBRARY_PATH=" + peerLibraries(), peerPath("usr/sbin/imap4d"), "--config-file=" + config};
}

/// An mbox message: a "From " line, the message with its lines ended by LF, and an empty line.
void Mailutils::deliver(std::string_view message) {
    std::string lines = "From bo@example.org Mon Jan  1 00:00:00 2024\n";
    for (const char c : message)
        if (c != '\r')
            lines += c;
    if (!lines.ends_with('\n'))
        lines += '\n';
    std::ofstream(folder_ / inbox, std::ios::app | std::ios::binary) << lines << '\n';
}

} // namespace corvane::test
