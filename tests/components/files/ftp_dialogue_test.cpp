// FTPS against a scripted server: the exact lines of the dialogue, the data connection, and the replies that a real
// server gives only when something is wrong.
#include "support/files.h"
#include "support/hosts/ftp.h"
#include "support/peers/scripted_peer.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

void logIn(Wire& client) {
    client.send("220 ready\r\n");
    client.expectLine("USER ann");
    client.send("331 password\r\n");
    client.expectLine("PASS sesame");
    client.send("230 in\r\n");
}

/// A server that logs Ann in and then plays the script.
struct Session {
    explicit Session(const ScriptedPeer::Script& script)
        : server([script](Wire& client) {
              logIn(client);
              script(client);
          }),
          ftp(server.port()) {
        ftp.logInAs("ann", "sesame");
        EXPECT_EQ(ftp.logon(), success);
    }

    ScriptedPeer server;
    FtpHost ftp;
};

TEST(FtpDialogue, StartsWithTheDocumentedDefaults) {
    FtpHost ftp;
    EXPECT_EQ(Host(CORVANE_EXPORTS(FTPS)).integer(CORVANE_FTP_PROP_REMOTE_PORT), 21);
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_PASSIVE), 1);
    EXPECT_EQ(Host(CORVANE_EXPORTS(FTPS)).integer(CORVANE_FTP_PROP_TIMEOUT), 60);
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_TRANSFER_MODE), 0);
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_IDLE), 1);
    EXPECT_EQ(ftp.config("UseRemoteHostAddressForPassive"), "True");
    EXPECT_EQ(ftp.config("CalculatePercentDone"), "1");
    EXPECT_EQ(ftp.config("ModeZCompressionLevel"), "7");
    EXPECT_EQ(ftp.config("FileTimeFormat"), "M/d/yyyy hh:mm:ss tt");
    EXPECT_EQ(ftp.checkIndex(CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME, -1), "");
    EXPECT_EQ(ftp.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid index (EntryIndex)."}));
    EXPECT_EQ(ftp.integer64(CORVANE_FTP_PROP_DIR_ENTRY_FILE_SIZE, 0), 0);
    EXPECT_EQ(ftp.lastError(), (Outcome{0, "Invalid index (EntryIndex)."}));
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_FILE_EXISTS), 0);
    EXPECT_EQ(ftp.call(16), success);
    // Stored while not connected, and sent at the logon.
    ftp.set(CORVANE_FTP_PROP_REMOTE_PATH, "/pub");
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_REMOTE_PATH), "/pub");
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_ABORT), success);
    EXPECT_FALSE(ftp.connected());
}

TEST(FtpDialogue, LogsInOnlyAsFarAsTheServerAsksAndMasksSecrets) {
    ScriptedPeer server(std::vector<ScriptedPeer::Script>{
        [](Wire& client) {
            client.send("220-Welcome\r\n 220 inside\r\n220 ready\r\n");
            client.expectLine("USER anonymous");
            client.send("230 no password needed\r\n");
            client.expectLine("ACCT acme");
            client.send("202 superfluous\r\n");
            client.expectLine("PWD");
            client.send("257 \"/a \"\"quoted\"\" dir\" is current\r\n");
            client.expectLine("PASS hidden");
            client.send("503 no\r\n");
            client.expectLine("QUIT");
            client.send("221 bye\r\n");
        },
        [](Wire& client) {
            client.send("220 ready\r\n");
            client.expectLine("USER ann");
            client.send("331 password\r\n");
            client.expectLine("PASS");
            client.send("332 account please\r\n");
            client.readToEnd();
        },
    });
    FtpHost ftp(server.port());
    ftp.set(CORVANE_FTP_PROP_USER, "anonymous");
    ftp.set(CORVANE_FTP_PROP_ACCOUNT, "acme");
    EXPECT_EQ(ftp.logon(), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_REMOTE_PATH), "/a \"quoted\" dir");
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "PASS hidden"), ftpRefusal("503 no"));
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LOGOFF), success);
    EXPECT_THAT(ftp.trace, Contains("> ACCT ****"));
    EXPECT_THAT(ftp.trace, Contains("> PASS ****"));
    EXPECT_THAT(ftp.trace, Contains("<  220 inside"));

    ftp.set(CORVANE_FTP_PROP_USER, "ann");
    ftp.set(CORVANE_FTP_PROP_ACCOUNT, "");
    EXPECT_EQ(ftp.logon(), ftpRefusal("332 account please"));
    EXPECT_FALSE(ftp.connected());
}

TEST(FtpDialogue, SendsNothingWithALineBreakInAnyText) {
    Session session([](Wire& client) {
        client.expectLine("DELE ok");
        client.send("250 gone\r\n");
        client.expectLine("QUIT");
        client.send("221 bye\r\n");
    });
    FtpHost& ftp = session.ftp;
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_DELETE_FILE, "a\r\nDELE b"), ftpLineBreak);
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_MAKE_DIRECTORY, "x\ny"), ftpLineBreak);
    ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "old");
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_RENAME_FILE, "new\rRMD /"), ftpLineBreak);
    ftp.set(CORVANE_FTP_PROP_START_BYTE, "5\r\nDELE c");
    EXPECT_EQ(ftp.download("file"), ftpLineBreak);
    ftp.set(CORVANE_FTP_PROP_START_BYTE, "");
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_REMOTE_PATH, "/tmp\nRMD x"), ftpLineBreak);
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_DELETE_FILE, "ok"), success);
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LOGOFF), success);
}

TEST(FtpDialogue, DownloadsThroughThePassivePortAndTouchesTheFileOnlyAfterThePreliminaryReply) {
    const TempDir folder;
    const std::string local = folder.write("kept", "old contents");
    CallbackPort data;
    const std::string payload = noise(300'000);
    Session session([&](Wire& client) {
        client.expectLine("SIZE missing");
        client.send("550 SIZE not allowed in ASCII mode\r\n");
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR missing");
        client.send("550 no such file\r\n");
        data.accept().readToEnd();
        client.expectLine("SIZE big");
        client.send("213 " + std::to_string(payload.size()) + "\r\n");
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR big");
        Wire channel = data.accept();
        client.send("150 here it comes\r\n");
        channel.send(payload);
        channel.close();
        client.send("226 done\r\n");
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
    EXPECT_EQ(ftp.download("missing", local), ftpRefusal("550 no such file"));
    EXPECT_EQ(readFile(local), "old contents");
    EXPECT_EQ(ftp.count(CORVANE_FTP_EVENT_START_TRANSFER), 0);
    EXPECT_EQ(ftp.download("big", local), success) << testing::PrintToString(ftp.trace);
    EXPECT_TRUE(readFile(local) == payload);
    EXPECT_EQ(ftp.counts.back(), static_cast<std::int64_t>(payload.size()));
    EXPECT_EQ(ftp.percents.back(), 100);
    EXPECT_EQ(ftp.count(CORVANE_FTP_EVENT_END_TRANSFER), 1);
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 ok");
}

TEST(FtpDialogue, AFullDiskFailsTheDownloadOnceAndTheNextCommandGetsItsOwnReply) {
    CallbackPort data;
    Session session([&](Wire& client) {
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR big");
        Wire channel = data.accept();
        client.send("150 here it comes\r\n");
        channel.send(noise(200'000));
        channel.readToEnd();
        client.send("426 connection closed; transfer aborted\r\n");
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
    ASSERT_EQ(ftp.config("CalculatePercentDone=0"), "");
    const Outcome full{CORVANE_ERR_FILE_WRITE, "Error writing to local file."};
    EXPECT_EQ(ftp.download("big", "/dev/full"), full);
    EXPECT_THAT(ftp.errors, ElementsAre(full));
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 ok");
}

TEST(FtpDialogue, UploadsAndListsOnTheSameSession) {
    const TempDir folder;
    const std::string payload = noise(200'000);
    const std::string local = folder.write("up", payload);
    CallbackPort data;
    std::string stored;
    Session session([&](Wire& client) {
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("STOR up.bin");
        client.send("150 go ahead\r\n");
        Wire channel = data.accept();
        stored = channel.readToEnd();
        client.send("226 stored\r\n");
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("LIST");
        client.send("150 listing\r\n");
        Wire listing = data.accept();
        listing.send("total 2\r\n-rw-r--r-- 1 ann staff 200000 Jan 1 10:00 up.bin\r\n\r\n"
                     "drwxr-xr-x 2 ann staff 4096 Jan 1 10:00 a dir");
        listing.close();
        client.send("226 listed\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    EXPECT_EQ(ftp.upload(local, "up.bin"), success);
    EXPECT_TRUE(stored == payload);
    EXPECT_EQ(ftp.counts.back(), static_cast<std::int64_t>(payload.size()));
    ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "");
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY_LONG), success);
    EXPECT_THAT(ftp.entryNames(), ElementsAre("up.bin", "a dir"));
    EXPECT_EQ(ftp.integer64(CORVANE_FTP_PROP_DIR_ENTRY_FILE_SIZE, 0), 200'000);
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_DIR_ENTRY_IS_DIR, 1), 1);
    EXPECT_EQ(ftp.count(CORVANE_FTP_EVENT_DIR_ENTRY), 2);
}

TEST(FtpDialogue, AbortFromATransferEventEndsItAndTheNextActionReadsBothReplies) {
    CallbackPort data;
    Session session([&](Wire& client) {
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR endless");
        Wire channel = data.accept();
        client.send("150 here it comes\r\n");
        channel.send(noise(100'000));
        client.expectLine("ABOR");
        channel.readToEnd();
        client.send("426 transfer aborted\r\n226 abort done\r\n");
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ASSERT_EQ(ftp.config("CalculatePercentDone=0"), "");
    ftp.on(CORVANE_FTP_EVENT_TRANSFER, [&](const HostEvent&) {
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), busy);
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_ABORT), success);
    });
    EXPECT_EQ(ftp.download("endless"), interrupted);
    ftp.on(CORVANE_FTP_EVENT_TRANSFER, [](const HostEvent&) {});
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 ok");
}

} // namespace
} // namespace corvane::test
