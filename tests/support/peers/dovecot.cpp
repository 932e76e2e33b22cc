/*
 * Lays out a Maildir, a password file and a configuration in a temporary folder and runs Dovecot
 * on them. prepare() does this while the constructor initializes server_, so the folder and the
 * ports must stay declared before it. Afterwards deliver() and messages() do not talk to the
 * server: they write and list files in the Maildir that Dovecot itself works on. Under root, what
 * is written must also be handed to the unprivileged user that Dovecot then runs as.
 */
#include "support/peers/dovecot.h"

#include <filesystem>
#include <stdexcept>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace corvane::test {
namespace {

/// Who runs Dovecot and owns the mailbox when the tests run as root.
constexpr uid_t unprivilegedId = 65534;

std::string numberText(long number) {
    return std::to_string(number);
}

// A file written by root belongs to root, while Dovecot runs as another user. Without root, the
// tests and Dovecot share one user and nothing has to change.
void handOver(const std::string& path) {
    if (geteuid() == 0)
        (void)chown(path.c_str(), unprivilegedId, unprivilegedId);
}

} // namespace

// Each login service opens its own listeners, so each port is waited for.
Dovecot::Dovecot(const Identity& identity) : server_(prepare(identity), {pop3_, pop3s_, imap_, imaps_}) {}

Command Dovecot::prepare(const Identity& identity) const {
    const bool asRoot = geteuid() == 0;
    const uid_t uid = asRoot ? unprivilegedId : geteuid();
    const gid_t gid = asRoot ? unprivilegedId : getegid();
    // The configuration names accounts rather than ids, so an id without an entry ends in the
    // throw below. Both results point into static storage that a later lookup may overwrite.
    const passwd* account = getpwuid(uid);
    const group* accountGroup = getgrgid(gid);
    if (!account || !accountGroup)
        throw std::runtime_error("Dovecot needs a user and a group with names");

    // messages() iterates over new and cur, and directory_iterator throws when a folder is
    // missing, so both must exist before any delivery.
    for (const char* folder : {"base", "state", "mail/Maildir/cur", "mail/Maildir/new", "mail/Maildir/tmp"})
        std::filesystem::create_directories(folder_ / folder);
    // Dovecot gets copies, so the chown at the end changes their owner and leaves the identity's
    // own files alone.
    std::filesystem::copy_file(identity.chainFile, folder_ / "chain.pem");
    std::filesystem::copy_file(identity.keyFile, folder_ / "key.pem");
    // This one line serves as both passdb and userdb. Its home field is the mail folder, so
    // ~/Maildir in mail_location means mail/Maildir here. The password is kept plain because
    // CRAM-MD5, DIGEST-MD5 and APOP are computed from it.
    folder_.write("passwd", std::string(user) + ":{PLAIN}" + password + ":" + numberText(uid) + ":" + numberText(gid) +
                                "::" + folder_ / "mail" + "::\n");

    // A "<" before a path makes Dovecot take the value from that file. The chroot settings are
    // emptied because only a privileged process may call chroot. The port in instance_name tells
    // apart servers that run at the same time.
    std::string text = "base_dir = " + folder_ / "base" + "\nstate_dir = " + folder_ / "state" +
                       "\ninstance_name = corvane-" + pop3_.text() + "\nlog_path = " + folder_ / "log" +
                       "\nprotocols = pop3 imap\nlisten = 127.0.0.1\n"
                       "default_internal_user = " +
                       account->pw_name + "\ndefault_internal_group = " + accountGroup->gr_name +
                       "\ndefault_login_user = " + account->pw_name +
                       "\nfirst_valid_uid = 1\n"
                       "ssl = yes\nssl_cert = <" +
                       folder_ / "chain.pem" + "\nssl_key = <" + folder_ / "key.pem" +
                       "\ndisable_plaintext_auth = no\nauth_failure_delay = 0\nauth_mechanisms = plain login cram-md5 "
                       "digest-md5 apop\n"
                       "mail_location = maildir:~/Maildir\n"
                       // Rights per mailbox (RFC 4314), and IDLE that sees a change made by another session at once.
                       "mail_plugins = acl\nprotocol imap {\n mail_plugins = $mail_plugins imap_acl\n}\n"
                       "plugin {\n acl = vfile\n}\nmailbox_idle_check_interval = 1 secs\n"
                       "passdb {\n driver = passwd-file\n args = " +
                       folder_ / "passwd" +
                       "\n}\n"
                       "userdb {\n driver = passwd-file\n args = " +
                       folder_ / "passwd" +
                       "\n}\n"
                       "service pop3-login {\n chroot =\n"
                       " inet_listener pop3 {\n  port = " +
                       pop3_.text() +
                       "\n }\n"
                       " inet_listener pop3s {\n  port = " +
                       pop3s_.text() +
                       "\n  ssl = yes\n }\n}\n"
                       "service imap-login {\n chroot =\n"
                       " inet_listener imap {\n  port = " +
                       imap_.text() +
                       "\n }\n"
                       " inet_listener imaps {\n  port = " +
                       imaps_.text() +
                       "\n  ssl = yes\n }\n}\n"
                       "service anvil {\n chroot =\n}\n"
                       "service auth {\n user = " +
                       account->pw_name +
                       "\n}\n"
                       "service auth-worker {\n user = " +
                       account->pw_name + "\n}\n";
    const std::string config = folder_.write("dovecot.conf", text);
    if (!asRoot)
        return {"dovecot", "-F", "-c", config};
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_exec);
    // This has to follow the last write, that of dovecot.conf, or the later file would stay with
    // root. The iterator does not yield the folder it starts from, which therefore gets a chown of
    // its own.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path()))
        (void)chown(entry.path().c_str(), unprivilegedId, unprivilegedId);
    (void)chown(folder_.path().c_str(), unprivilegedId, unprivilegedId);
    // setpriv changes the ids, drops root's supplementary groups and then becomes dovecot itself,
    // with no process left in between.
    return {
        "setpriv", "--reuid=" + numberText(uid), "--regid=" + numberText(gid), "--clear-groups", "dovecot", "-F", "-c",
        config};
}

// The first message is 1001.corvane, the second 1002.corvane. Starting above 1000 keeps the
// numbers at four digits up to the 8999th delivery, so sorting by name gives the order of
// delivery.
std::string Dovecot::nextMessageName() {
    return "mail/Maildir/new/" + numberText(1000 + ++delivered_) + ".corvane";
}

void Dovecot::deliver(std::string_view message) {
    handOver(folder_.write(nextMessageName(), message));
}

// It draws on the same counter as deliver(), so ordinary and sparse messages share one order.
void Dovecot::deliverSparse(std::int64_t size, std::string_view start) {
    handOver(folder_.writeSparse(nextMessageName(), size, start));
}

// Within a folder the order is unspecified, so sort the names before relying on it. Dovecot may
// add flags to a name when it moves a message to cur.
std::vector<std::string> Dovecot::messages() const {
    std::vector<std::string> names;
    for (const char* folder : {"mail/Maildir/new", "mail/Maildir/cur"})
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / folder))
            names.push_back(entry.path().filename());
    return names;
}

} // namespace corvane::test
