/*
 * Writes a vsftpd.conf for anonymous access to the "root" folder and starts vsftpd with it. The
 * base class supplies the folder and the port, which therefore exist when prepare runs during the
 * initialisation of server_.
 */
#include "support/peers/vsftpd.h"

#include <filesystem>

namespace corvane::test {

Vsftpd::Vsftpd(VsftpdTls tls, const Identity& identity, const std::filesystem::path& parent)
    : ServedFtpRoot(parent.empty() ? std::filesystem::temp_directory_path() : parent),
      server_(prepare(tls, identity), port_) {}

/// It runs as whoever starts it, and takes that user for the anonymous one too.
Command Vsftpd::prepare(VsftpdTls tls, const Identity& identity) const {
    const std::string root = folder_ / "root";
    std::filesystem::create_directory(root);
    // Set separately because the umask may have narrowed the mode at creation.
    std::filesystem::permissions(root, std::filesystem::perms::all);
    // With background=NO vsftpd stays the process that Server started and watches, instead of
    // leaving a child behind.
    std::string text = "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" + port_.text() +
                       "\nbackground=NO\nrun_as_launching_user=YES\nseccomp_sandbox=NO\n"
                       "anonymous_enable=YES\nno_anon_password=YES\nanon_root=" +
                       root +
                       "\nwrite_enable=YES\nanon_upload_enable=YES\nanon_other_write_enable=YES\n"
                       "anon_world_readable_only=NO\nsecure_chroot_dir=" +
                       folder_.path() + "\nxferlog_enable=NO\n";
    // Every mode but None offers TLS and also refuses logins and data connections in clear text.
    // Implicit builds on the same settings and adds one line, for TLS from the first byte.
    if (tls == VsftpdTls::None)
        text += "ssl_enable=NO\n";
    else
        text +=
            "ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\nrsa_cert_file=" +
            identity.chainFile + "\nrsa_private_key_file=" + identity.keyFile + "\n";
    if (tls == VsftpdTls::Implicit)
        text += "implicit_ssl=YES\n";
    // The user must be found, and the configuration must belong to whoever runs it.
    const char* user = getenv("USER");
    // An empty USER is treated like a missing one, and both fall back to root.
    text += std::string("ftp_username=") + (user && *user ? user : "root") + "\n";
    // Writing the file gives its path, which is the only argument that vsftpd gets.
    return {"vsftpd", folder_.write("vsftpd.conf", text)};
}

} // namespace corvane::test
