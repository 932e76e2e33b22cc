// FTPS against pyftpdlib: each kind of data connection in clear text and with TLS, files that must arrive byte for
// byte, the listings of names that hold blanks and ";", and the defaults against a server that refuses SIZE. Then
// against vsftpd, ProFTPD and Pure-FTPd, with what each of them does its own way.
#include "support/files.h"
#include "support/hosts/ftp.h"
#include "support/peers/ftp_server.h"
#include "support/peers/proftpd.h"
#include "support/peers/pure_ftpd.h"
#include "support/peers/vsftpd.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

// pki comes before identity, which it issues. The server is a pointer because a test picks its TLS
// mode and may replace it; tests that bring another server leave it null.
class FtpInterop : public testing::Test {
protected:
    // The new server is up before the old one is destroyed, and it has its own folder and port, so
    // an FtpHost has to be made after this call.
    void start(FtpTls tls) { server = std::make_unique<FtpServer>(tls, identity); }

    // Sets what the tests have in common. A test with another host or login sets it after this
    // call, which would otherwise overwrite it.
    void prepare(FtpHost& ftp) const {
        ftp.config("OpenSSLCAFile=" + pki.rootFile());
        ftp.set(CORVANE_FTP_PROP_REMOTE_HOST, "localhost");
        ftp.logInAs(FtpServer::user, FtpServer::password);
    }

    Pki pki;
    Identity identity = pki.issue();
    std::unique_ptr<FtpServer> server;
    TempDir local;
};

TEST_F(FtpInterop, RoundTripsFilesOverEachKindOfDataConnection) {
    // 3,145,745 bytes, an odd number, so the last block of a transfer is a short one whatever
    // power of two the buffers have.
    const std::string big = noise(3 * 1024 * 1024 + 17);
    const std::string bigFile = local.write("big.bin", big);
    const std::string emptyFile = local.write("empty.bin", "");
    // An empty setting leaves the choice to the passive flag alone, which gives PASV or PORT; the
    // other two ask for EPSV and EPRT.
    const struct {
        bool passive;
        const char* extended;
    } channels[] = {{true, ""}, {true, "UseEPSV=true"}, {false, ""}, {false, "UseEPRT=true"}};
    for (const FtpTls tls : {FtpTls::None, FtpTls::Explicit}) {
        start(tls);
        for (const auto& [passive, extended] : channels) {
            // Names the combination in a failure message, since the same lines run for eight of
            // them.
            const std::string where =
                std::to_string(static_cast<int>(tls)) + " " + std::to_string(passive) + " " + extended;
            FtpHost ftp(server->port(), tls == FtpTls::None ? CORVANE_SSL_NONE : CORVANE_SSL_EXPLICIT);
            prepare(ftp);
            ftp.set(CORVANE_FTP_PROP_PASSIVE, passive);
            if (*extended)
                ftp.config(extended);
            ftp.set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_BINARY);
            // The four channels share one server and one local folder, so from the second on the
            // files are already there.
            ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
            ASSERT_EQ(ftp.logon(), success) << where;
            EXPECT_EQ(ftp.upload(bigFile, "big.bin"), success) << where;
            // Compared inside EXPECT_TRUE so that a failure does not print megabytes of noise, as
            // EXPECT_EQ would.
            EXPECT_TRUE(readFile(server->folder() / "big.bin") == big) << where;
            EXPECT_EQ(ftp.upload(emptyFile, "empty.bin"), success) << where;
            EXPECT_EQ(ftp.download("big.bin", local / "back.bin"), success) << where;
            EXPECT_TRUE(readFile(local / "back.bin") == big) << where;
            // back() on an empty vector is undefined, so the test has to stop here if no progress
            // was reported.
            ASSERT_FALSE(ftp.percents.empty());
            EXPECT_EQ(ftp.percents.back(), 100) << where;
            // Without a local path the data is collected in received.
            EXPECT_EQ(ftp.download("empty.bin"), success) << where;
            EXPECT_EQ(ftp.received, "") << where;
            EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LOGOFF), success) << where;
            EXPECT_THAT(ftp.trace, Not(Contains(HasSubstr(FtpServer::password)))) << where;
        }
    }
}

TEST_F(FtpInterop, MovesFilesOverIPv6WithEprtAndEpsv) {
    server = std::make_unique<FtpServer>(FtpTls::Explicit, identity, true);
    const std::string bytes = noise(200'000);
    const std::string upload = local.write("up.bin", bytes);
    for (const bool passive : {false, true}) {
        FtpHost ftp(server->port(), CORVANE_SSL_EXPLICIT);
        prepare(ftp);
        ASSERT_EQ(ftp.config("UseIPv6=true"), "");
        // Has to follow prepare(), which sets localhost.
        ftp.set(CORVANE_FTP_PROP_REMOTE_HOST, "::1");
        ftp.set(CORVANE_FTP_PROP_PASSIVE, passive);
        ftp.set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_BINARY);
        ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
        EXPECT_EQ(ftp.upload(upload, "up.bin"), success) << passive << " " << ftp.text(CORVANE_FTP_PROP_LAST_REPLY);
        EXPECT_TRUE(readFile(server->folder() / "up.bin") == bytes) << passive;
        EXPECT_EQ(ftp.download("up.bin", local / "down.bin"), success) << passive;
        EXPECT_TRUE(readFile(local / "down.bin") == bytes) << passive;
        // PASV and PORT can carry IPv4 addresses only, so the extended commands must be chosen
        // here without UseEPSV or UseEPRT. The 2 in EPRT is the protocol number of IPv6.
        EXPECT_THAT(ftp.trace, Contains(testing::StartsWith(passive ? "> EPSV" : "> EPRT |2|::1|"))) << passive;
    }
}

TEST_F(FtpInterop, DownloadsWithTheDefaultsThoughTheServerRefusesSize) {
    start(FtpTls::None);
    // The lines already end in CR LF, as ASCII mode has them on the wire, so the text can be
    // compared unchanged.
    const std::string text = "one\r\ntwo\r\n";
    server->folder().write("notes.txt", text);
    FtpHost ftp(server->port(), CORVANE_SSL_NONE);
    prepare(ftp);
    EXPECT_EQ(ftp.download("notes.txt"), success);
    EXPECT_THAT(ftp.trace, Contains(HasSubstr("550 SIZE not allowed in ASCII mode")));
    EXPECT_EQ(ftp.received, text);
    ASSERT_FALSE(ftp.percents.empty());
    // Without a size there is nothing to reckon a percentage from, so it stays at 0 even when the
    // download is complete.
    EXPECT_EQ(ftp.percents.back(), 0);
}

TEST_F(FtpInterop, KeepsTheLocalFileOnARefusalAndResumesAndAppends) {
    start(FtpTls::None);
    server->folder().write("data.bin", "0123456789");
    const std::string target = local.write("target.bin", "kept");
    FtpHost ftp(server->port(), CORVANE_SSL_NONE);
    prepare(ftp);
    ftp.set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_BINARY);
    // Refused because of the local file, which Overwrite does not yet release.
    EXPECT_EQ(ftp.download("data.bin", target),
              (Outcome{CORVANE_ERR_FTP_FILE_EXISTS, "LocalFile already exists and Overwrite is False."}));
    ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
    EXPECT_EQ(ftp.download("missing.bin", target).code, CORVANE_ERR_FTP_PROTOCOL);
    // Even with Overwrite set, the file may be emptied only once the server has agreed to send;
    // otherwise a wrong name would cost the user the old contents.
    EXPECT_EQ(readFile(target), "kept");

    // Equals the length of "kept". The server skips "0123" and the remaining "456789" is put
    // behind the four bytes already there.
    ftp.set(CORVANE_FTP_PROP_START_BYTE, "4");
    EXPECT_EQ(ftp.download("data.bin", target), success);
    EXPECT_EQ(readFile(target), "kept456789");
    // A download from byte 4 into a new file would lack its beginning, so it is refused.
    EXPECT_EQ(ftp.download("data.bin", local / "absent.bin"),
              (Outcome{CORVANE_ERR_FTP_LOCAL_FILE, "Local file does not exist and StartByte > 0"}));
    // Ends the resuming, so that the offset does not carry over into the append.
    ftp.set(CORVANE_FTP_PROP_START_BYTE, "");
    const std::string tail = local.write("tail.bin", "abc");
    ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "data.bin");
    ftp.set(CORVANE_FTP_PROP_LOCAL_FILE, tail);
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_APPEND), success);
    EXPECT_EQ(readFile(server->folder() / "data.bin"), "0123456789abc");
    // Setting this property sends the command as it stands, and the answer is then found in the
    // last reply.
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_THAT(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), HasSubstr("200"));
}

TEST_F(FtpInterop, ListsNamesWithBlanksAndSemicolonsInEachFormat) {
    start(FtpTls::Explicit);
    // MLSD puts ";" after each fact and a blank before the name, as in "size=5; a file; with
    // semicolon.txt". A parser that splits at the last of either would cut this name.
    server->folder().write("a file; with semicolon.txt", "12345");
    // Creates the folder along with the file. The listings below show the folder but not what is
    // in it.
    server->folder().write("sub dir/inner", "x");
    FtpHost ftp(server->port(), CORVANE_SSL_EXPLICIT);
    prepare(ftp);
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
    EXPECT_THAT(ftp.entryNames(), UnorderedElementsAre("a file; with semicolon.txt", "sub dir"));
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY_LONG), success);
    EXPECT_THAT(ftp.entryNames(), UnorderedElementsAre("a file; with semicolon.txt", "sub dir"));
    ftp.config("UseMLSD=true");
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY_LONG), success);
    EXPECT_THAT(ftp.entryNames(), Contains("a file; with semicolon.txt"));
    for (int index = 0; index < ftp.integer(CORVANE_FTP_PROP_DIR_ENTRY_COUNT); ++index) {
        const std::string name = ftp.text(CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME, index);
        EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_DIR_ENTRY_IS_DIR, index), name == "sub dir" ? 1 : 0) << name;
        if (name == "a file; with semicolon.txt") {
            EXPECT_EQ(ftp.integer64(CORVANE_FTP_PROP_DIR_ENTRY_FILE_SIZE, index), 5);
        }
    }
    ftp.config("UseMLSD=false");
    ftp.config("UseMLST=true");
    // With MLST the listing describes this one file instead of the directory.
    ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "a file; with semicolon.txt");
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
    // A server may answer MLST with a full path, so the name need only be contained.
    EXPECT_THAT(ftp.entryNames(), UnorderedElementsAre(HasSubstr("a file; with semicolon.txt")));
    ftp.config("UseMLST=false");
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_FILE_EXISTS), 1);
    // A size of 0 can also mean that the server refused SIZE, as it does in ASCII mode; the last
    // error tells this from an empty file. In binary mode the same property gives 5.
    EXPECT_EQ(ftp.integer64(CORVANE_FTP_PROP_FILE_SIZE), 0);
    EXPECT_EQ(ftp.lastError(), ftpRefusal("550 SIZE not allowed in ASCII mode."));
    ftp.set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_BINARY);
    EXPECT_EQ(ftp.integer64(CORVANE_FTP_PROP_FILE_SIZE), 5);
    ftp.set(CORVANE_FTP_PROP_REMOTE_PATH, "sub dir");
    // Reads back as an absolute path although a relative one was set.
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_REMOTE_PATH), "/sub dir");
}

TEST_F(FtpInterop, TheExampleDownloadsAFileOverTls) {
    start(FtpTls::Explicit);
    const std::string bytes = noise(70'000);
    server->folder().write("report.bin", bytes);
    // The example takes the password from its environment, not from its arguments, and the child
    // process inherits the variable set here.
    setenv("FTP_PASSWORD", std::string(FtpServer::password).c_str(), 1);
    // The last line of the output shows that the example logged off instead of just ending.
    EXPECT_THAT(
        run({buildPath("examples/ftp_download"), "localhost", std::to_string(server->port()),
             std::string(FtpServer::user), "report.bin", local / "report.bin", "OpenSSLCAFile=" + pki.rootFile()}),
        EndsWith("* Disconnected.\n"));
    EXPECT_TRUE(readFile(local / "report.bin") == bytes);
}

TEST_F(FtpInterop, MovesFilesWithVsftpdsDefaultsForTls) {
    const std::string big = noise(5 * 1024 * 1024);
    const std::string upload = local.write("up.bin", big);
    for (const VsftpdTls tls : {VsftpdTls::Explicit, VsftpdTls::Implicit}) {
        const Vsftpd vsftpd(tls, identity);
        FtpHost ftp(vsftpd.port(), tls == VsftpdTls::Explicit ? CORVANE_SSL_EXPLICIT : CORVANE_SSL_IMPLICIT);
        prepare(ftp);
        // Replaces the login that prepare() has set.
        ftp.logInAs("anonymous", "");
        ftp.set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_BINARY);
        ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
        EXPECT_EQ(ftp.upload(upload, "up.bin"), success) << ftp.text(CORVANE_FTP_PROP_LAST_REPLY);
        EXPECT_TRUE(readFile(vsftpd.path("up.bin")) == big);
        EXPECT_EQ(ftp.download("up.bin", local / "down.bin"), success) << ftp.text(CORVANE_FTP_PROP_LAST_REPLY);
        EXPECT_TRUE(readFile(local / "down.bin") == big);
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
        // A new server is started for each TLS mode, so nothing from the round before can be
        // listed.
        EXPECT_THAT(ftp.entryNames(), testing::ElementsAre("up.bin"));
        // Without the session to resume it refuses the data connection, and then ends the session.
        ASSERT_EQ(ftp.config("ReuseSSLSessionInDI=false"), "");
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY).code, CORVANE_ERR_FTP_PROTOCOL);
        EXPECT_THAT(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), testing::StartsWith("522"));
        // The server has ended the session, so the client's side is dropped as well and the next
        // listing logs on afresh.
        ftp.set(CORVANE_FTP_PROP_CONNECTED, 0);
        // ReuseSSLSessionInDI is not set back to true: offering the session of the control
        // connection has to satisfy the server by itself.
        ASSERT_EQ(ftp.config("ReusePISSLSessionInDI=true"), "");
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LOGOFF), success);
    }
}

TEST_F(FtpInterop, GoesOnInClearTextAfterCccAndCompressesWithProftpd) {
    const Proftpd proftpd(identity);
    // A long run that compresses to almost nothing, followed by noise that does not compress, so
    // MODE Z meets both extremes in one file.
    const std::string text = std::string(300'000, 'x') + noise(100'000);
    const std::string upload = local.write("up.bin", text);
    // Each setting gets a session of its own, so clear text after CCC and compression are tested
    // apart.
    for (const char* setting : {"UseClearChannel=true", "UseModeZ=true"}) {
        FtpHost ftp(proftpd.port(), CORVANE_SSL_EXPLICIT);
        prepare(ftp);
        ftp.logInAs(Proftpd::user, Proftpd::password);
        ftp.set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_BINARY);
        ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
        // proftpd answers a compressed upload only some seconds after its last byte.
        ftp.set(CORVANE_FTP_PROP_TIMEOUT, 40);
        ASSERT_EQ(ftp.config(setting), "") << setting;
        // proftpd's inflater drops input once a read inflates past its buffer (its DeflateLog says "invalid block
        // type"), which the many flush points of small blocks of repeated bytes reach.
        ASSERT_EQ(ftp.config("DIDataBufferSize=65536"), "");
        ASSERT_EQ(ftp.logon(), success) << setting << " " << ftp.text(CORVANE_FTP_PROP_LAST_REPLY);
        EXPECT_EQ(ftp.upload(upload, "up.bin"), success) << setting << " " << ftp.text(CORVANE_FTP_PROP_LAST_REPLY);
        EXPECT_TRUE(readFile(proftpd.path("up.bin")) == text) << setting;
        EXPECT_EQ(ftp.download("up.bin", local / "down.bin"), success) << setting;
        EXPECT_TRUE(readFile(local / "down.bin") == text) << setting;
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LOGOFF), success) << setting;
        // The fourth letter tells the settings apart: 'C' in UseClearChannel, 'M' in UseModeZ. The
        // trace must hold the command, since a transfer would also succeed if the setting were
        // ignored.
        EXPECT_THAT(ftp.trace, Contains(setting[3] == 'C' ? "> CCC" : "> MODE Z")) << setting;
        EXPECT_THAT(ftp.trace, Not(Contains(HasSubstr(Proftpd::password)))) << setting;
    }
}

TEST_F(FtpInterop, ListsANameThatBeginsWithABlankAndMovesFilesWithPureFtpd) {
    const PureFtpd pureFtpd(identity);
    // In a long listing the name follows a single blank, so a second one belongs to the name and
    // must not be skipped as padding.
    pureFtpd.write(" blank first.txt", "12345");
    const std::string bytes = noise(2 * 1024 * 1024 + 3);
    const std::string upload = local.write("up.bin", bytes);
    // Both modes use the same server, so the second round overwrites up.bin and lists the same two
    // names.
    for (const int startMode : {CORVANE_SSL_NONE, CORVANE_SSL_EXPLICIT}) {
        FtpHost ftp(pureFtpd.port(), startMode);
        prepare(ftp);
        ftp.logInAs(PureFtpd::user, PureFtpd::password);
        ftp.set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_BINARY);
        ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
        EXPECT_EQ(ftp.upload(upload, "up.bin"), success) << startMode << " " << ftp.text(CORVANE_FTP_PROP_LAST_REPLY);
        EXPECT_TRUE(readFile(pureFtpd.path("up.bin")) == bytes) << startMode;
        EXPECT_EQ(ftp.download("up.bin", local / "down.bin"), success) << startMode;
        EXPECT_TRUE(readFile(local / "down.bin") == bytes) << startMode;
        EXPECT_EQ(ftp.download(" blank first.txt"), success) << startMode;
        EXPECT_EQ(ftp.received, "12345") << startMode;
        // Empty, so that the listing covers the whole directory and not one file.
        ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "");
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY_LONG), success) << startMode;
        EXPECT_THAT(ftp.entryNames(), UnorderedElementsAre(" blank first.txt", "up.bin")) << startMode;
        // The sizes come out of the listing: 5 for the file written above, 2,097,155 for the
        // upload. A name cut wrongly would shift or spoil them.
        for (int index = 0; index < ftp.integer(CORVANE_FTP_PROP_DIR_ENTRY_COUNT); ++index)
            EXPECT_EQ(ftp.integer64(CORVANE_FTP_PROP_DIR_ENTRY_FILE_SIZE, index),
                      ftp.text(CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME, index) == "up.bin"
                          ? static_cast<std::int64_t>(bytes.size())
                          : 5)
                << startMode << " " << ftp.text(CORVANE_FTP_PROP_DIR_ENTRY_TEXT, index);
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LOGOFF), success) << startMode;
        EXPECT_THAT(ftp.trace, Not(Contains(HasSubstr(PureFtpd::password)))) << startMode;
    }
}

TEST_F(FtpInterop, AsksAboutTheServersCertificateOnlyForTheControlConnection) {
    start(FtpTls::Explicit);
    server->folder().write("a.txt", "a");
    FtpHost ftp(server->port(), CORVANE_SSL_EXPLICIT);
    // prepare() is left out on purpose: with the test root unknown, the certificate is accepted
    // only because the handler below says so.
    ftp.logInAs(FtpServer::user, FtpServer::password);
    ftp.on(CORVANE_FTP_EVENT_SSL_SERVER_AUTHENTICATION, [](const HostEvent& event) { event.answer(4, 1); });
    std::vector<std::string> statuses;
    ftp.on(CORVANE_FTP_EVENT_SSL_STATUS, [&](const HostEvent& event) { statuses.push_back(event.text(0)); });
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
    // A second listing opens a further data connection over the same control connection, so a
    // question for either data connection would raise the count above 1.
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
    EXPECT_THAT(ftp.entryNames(), testing::ElementsAre("a.txt"));
    EXPECT_EQ(ftp.count(CORVANE_FTP_EVENT_SSL_SERVER_AUTHENTICATION), 1);
    // Contains compares whole texts, so the two checks need two events: the one marked [DI] for a
    // data connection and the unmarked one for the control connection.
    EXPECT_THAT(statuses, Contains("[DI] SSL connection established."));
    EXPECT_THAT(statuses, Contains("SSL connection established."));
}

} // namespace
} // namespace corvane::test
