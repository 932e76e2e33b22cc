// FTPS against a scripted server: the exact lines of the dialogue, the data connection, and the replies that a real
// server gives only when something is wrong.
#include "support/files.h"
#include "support/hosts/ftp.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <chrono>
#include <fstream>
#include <future>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// A zlib stream of the bytes, ended (RFC 1950).
std::string deflated(std::string_view bytes) {
    // compressBound gives the largest size the result can have, so the single compress2 call
    // cannot run out of room. compress2 then overwrites size with the length it really wrote, and
    // the resize below cuts off the unused tail.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
              Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

/// The bytes of a zlib stream, and whether it ended.
std::pair<std::string, bool> inflated(std::string_view stream) {
    // The zero initialisation matters: inflateInit reads the allocator pointers, where null
    // selects zlib's own, and takes an empty input as "no header seen yet".
    z_stream z{};
    inflateInit(&z);
    std::string out;
    // next_in is a pointer to non-const unless ZLIB_CONST is defined; inflate does not write
    // through it, so the cast leaves the caller's bytes alone.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
    // Z_STREAM_END leaves the loop as the one result that counts as a complete stream; an error
    // leaves it too, with the bytes unpacked so far kept in out.
    while (result == Z_OK) {
        char block[65536];
        z.next_out = reinterpret_cast<Bytef*>(block);
        z.avail_out = sizeof block;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(block, sizeof block - z.avail_out);
        // With the input used up and room left in the block, nothing more can come: the stream was
        // cut short, and result stays Z_OK, so the second value returned is false. A full block
        // with no input left must go round again, because inflate may still hold output that did
        // not fit.
        if (result == Z_BUF_ERROR || (result == Z_OK && z.avail_in == 0 && z.avail_out != 0))
            break;
    }
    inflateEnd(&z);
    return {out, result == Z_STREAM_END};
}

/// Connects to a loopback port from another loopback address.
Wire connectFrom(const char* address, int port) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in local{AF_INET, 0, {inet_addr(address)}};
    bind(socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local);
    sockaddr_in remote{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    connect(socket.get(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
    return Wire(std::move(socket));
}

/// The port of a PORT argument (RFC 959 section 4.1.2).
int portOf(const std::string& argument) {
    // Works from the end, so the argument may be the whole command line: in "PORT
    // 127,0,0,1,200,10" the last two commas enclose 200 and precede 10.
    const std::size_t last = argument.rfind(',');
    const std::size_t before = argument.rfind(',', last - 1);
    // The port comes as its high and low byte in decimal: 200 and 10 give 200 * 256 + 10 = 51210.
    // The substr length leaves out both commas.
    return std::stoi(argument.substr(before + 1, last - before - 1)) * 256 + std::stoi(argument.substr(last + 1));
}

// The login without the greeting, for scripts that have an exchange such as AUTH TLS between the
// 220 and USER. Both sides wait for each other's line, so the order here is the order the client
// must keep.
void logInAfterGreeting(Wire& client) {
    client.expectLine("USER ann");
    client.send("331 password\r\n");
    client.expectLine("PASS sesame");
    client.send("230 in\r\n");
}

void logIn(Wire& client) {
    client.send("220 ready\r\n");
    logInAfterGreeting(client);
}

/// A server that logs Ann in and then plays the script.
struct Session {
    // The script starts right after the login exchange, so its first expectation is the first line
    // that the test's own action sends. The lambda holds a copy of the script. ASSERT macros
    // return from the function and cannot be used in a constructor, so a failed logon is reported
    // with EXPECT and the test body still runs.
    explicit Session(const ScriptedPeer::Script& script)
        : server([script](Wire& client) {
              logIn(client);
              script(client);
          }),
          ftp(server.port()) {
        ftp.logInAs("ann", "sesame");
        EXPECT_EQ(ftp.logon(), success);
    }

    // The order of these two members matters: ftp takes its port from server, which must therefore
    // be built first. Destruction runs the other way, so the client goes before the server whose
    // script may still be waiting for it.
    ScriptedPeer server;
    FtpHost ftp;
};

// Checks what the properties and settings hold before anything is connected. The port and the
// timeout are read from a plain Host, so that nothing the FtpHost fixture may set can stand in for
// the library's default.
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
    // The listing is empty, so even index 0 is out of range for the index check.
    EXPECT_EQ(ftp.checkIndex(CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    // A property read has no result code of its own: a bad index gives an empty value, and the
    // reason has to be fetched with lastError.
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME, -1), "");
    EXPECT_EQ(ftp.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid index (EntryIndex)."}));
    // Index 0 of an empty listing reads as 0 and is not an error: the code is back to 0, while the
    // text is the same as after index -1.
    EXPECT_EQ(ftp.integer64(CORVANE_FTP_PROP_DIR_ENTRY_FILE_SIZE, 0), 0);
    EXPECT_EQ(ftp.lastError(), (Outcome{0, "Invalid index (EntryIndex)."}));
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_FILE_EXISTS), 0);
    EXPECT_EQ(ftp.call(16), success);
    // Stored while not connected, and sent at the logon.
    ftp.set(CORVANE_FTP_PROP_REMOTE_PATH, "/pub");
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_REMOTE_PATH), "/pub");
    // With nothing to abort, Abort succeeds and does not open a connection.
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_ABORT), success);
    EXPECT_FALSE(ftp.connected());
}

// The two scripts serve the two logons of this test, one connection after the other. The first
// server skips the password and the second demands an account that the client does not have.
TEST(FtpDialogue, LogsInOnlyAsFarAsTheServerAsksAndMasksSecrets) {
    ScriptedPeer server(std::vector<ScriptedPeer::Script>{
        [](Wire& client) {
            // A reply that opens with "220-" runs until a line that starts with "220 " in its
            // first column. The middle line starts with a blank, so it is still text; a client
            // that took it for the end would read "220 ready" as the answer to USER.
            client.send("220-Welcome\r\n 220 inside\r\n220 ready\r\n");
            client.expectLine("USER anonymous");
            // A 230 straight after USER completes the login, so no PASS may follow although the
            // host has set a password.
            client.send("230 no password needed\r\n");
            client.expectLine("ACCT acme");
            client.send("202 superfluous\r\n");
            client.expectLine("PWD");
            // Inside the quoted path of a 257 reply a doubled quote stands for one quote, so the
            // host must read /a "quoted" dir.
            client.send("257 \"/a \"\"quoted\"\" dir\" is current\r\n");
            client.expectLine("PASS hidden");
            client.send("503 no\r\n");
            // A host's block of lines goes out as it stands, each line's secret masked in the trace.
            client.expectLine("NOOP");
            client.expectLine("ACCT other");
            client.send("202 ok\r\n");
            client.expectLine("QUIT");
            client.send("221 bye\r\n");
        },
        [](Wire& client) {
            client.send("220 ready\r\n");
            client.expectLine("USER ann");
            client.send("331 password\r\n");
            // An empty password is sent as a bare PASS, without an argument.
            client.expectLine("PASS");
            client.send("332 account please\r\n");
            client.readToEnd();
        },
    });
    FtpHost ftp(server.port());
    ftp.logInAs("anonymous", "unused");
    ftp.set(CORVANE_FTP_PROP_ACCOUNT, "acme");
    EXPECT_EQ(ftp.logon(), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_REMOTE_PATH), "/a \"quoted\" dir");
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "PASS hidden"), ftpRefusal("503 no"));
    // The two lines are one command to the library: one trace entry, and one reply read. The
    // script therefore answers just once, after the second line, which keeps the QUIT that follows
    // in step.
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP\r\nACCT other"), success);
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LOGOFF), success);
    EXPECT_THAT(ftp.trace, Contains("> ACCT ****"));
    EXPECT_THAT(ftp.trace, Contains("> PASS ****"));
    EXPECT_THAT(ftp.trace, Contains("> NOOP\r\nACCT ****"));
    // These two search the whole trace for the secrets themselves, so a leak in an entry of
    // another form is caught as well.
    EXPECT_THAT(ftp.trace, Not(Contains(HasSubstr("other"))));
    EXPECT_THAT(ftp.trace, Not(Contains(HasSubstr("hidden"))));
    EXPECT_THAT(ftp.trace, Contains("<  220 inside"));

    // The same host logs on again, now with no account to give. A 332 can then not be answered, so
    // the logon has to fail with that reply and drop the connection.
    ftp.logInAs("ann", "");
    ftp.set(CORVANE_FTP_PROP_ACCOUNT, "");
    EXPECT_EQ(ftp.logon(), ftpRefusal("332 account please"));
    EXPECT_FALSE(ftp.connected());
}

TEST(FtpDialogue, ReadsTheRepliesOfARawCommandAsFarAsItsKindWants) {
    Session session([](Wire& client) {
        client.expectLine("SITE WORK");
        // Both replies leave together, so the second is already there when the first is read. In
        // single-line mode the client must stop after the 150 and leave the 226 for the empty
        // command.
        client.send("150 working\r\n226 done\r\n");
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.expectLine("NOOP");
        client.send("200 again\r\n");
        client.expectLine("ABOR");
        client.send("426 transfer aborted\r\n226 abort done\r\n");
        client.expectLine("NOOP");
        client.send("200 in step\r\n");
        // Makes the kernel deliver the urgent byte in its place among the others. Without this the
        // last of the four Telnet bytes would be missing from what the next expect reads.
        const int inline_ = 1;
        setsockopt(client.descriptor(), SOL_SOCKET, SO_OOBINLINE, &inline_, sizeof inline_);
        // Telnet IAC IP, then IAC DM. The Abort method puts these before its ABOR, unlike the ABOR
        // sent as a raw command above. The literal is split because a hex escape takes in every
        // hex digit that follows it, and the A and B of ABOR are hex digits.
        client.expect("\xff\xf4\xff\xf2"
                      "ABOR\r\n");
        client.send("426 aborted too\r\n226 done too\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    // Setting a value through config returns an empty string on success, which is what the ASSERTs
    // on it check here and in the tests below.
    ASSERT_EQ(ftp.config("SingleLineCommandResponse=true"), "");
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "SITE WORK"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "150 working");
    // The empty command sends nothing, and only reads the next reply.
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, ""), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "226 done");
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 ok");
    // Nothing owes the reply that it then waits for in vain, and the next command is not kept waiting for it.
    ASSERT_EQ(ftp.config("TimeoutInMilliseconds=true"), "");
    // Counted in milliseconds because of the setting just made, so the wait that must fail costs a
    // fifth of a second.
    ftp.set(CORVANE_FTP_PROP_TIMEOUT, 200);
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, ""), interrupted);
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    // ABOR's 426 ends the transfer, and its own reply follows (RFC 959 section 4.1.3).
    ASSERT_EQ(ftp.config("SingleLineCommandResponse=false"), "");
    // Had only the 426 been read here, the NOOP after it would be given "226 abort done" and each
    // later command the reply of the one before it.
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "ABOR"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "226 abort done");
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 in step");
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_ABORT), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "226 done too");
}

// Every refused call puts a line break in a different text that ends up in a command: CR LF, a
// lone LF and a lone CR all count. The script expects "DELE ok" as its first line, so anything
// that got out earlier would fail it.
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
    // A rename takes two commands on the wire. The refusal must come before the first of them, or
    // the server would be left with a rename half begun.
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_RENAME_FILE, "new\rRMD /"), ftpLineBreak);
    // The offset is kept as text, so it can carry a line break too. Setting it is accepted; the
    // download that would use it is refused, before it sends a SIZE or a PASV.
    ftp.set(CORVANE_FTP_PROP_START_BYTE, "5\r\nDELE c");
    EXPECT_EQ(ftp.download("file"), ftpLineBreak);
    ftp.set(CORVANE_FTP_PROP_START_BYTE, "");
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_REMOTE_PATH, "/tmp\nRMD x"), ftpLineBreak);
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_DELETE_FILE, "ok"), success);
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LOGOFF), success);
}

// Three downloads to the same existing file. The first ends at SIZE, the second at RETR, and both
// must leave the old contents; only the third gets a 150 and replaces them.
TEST(FtpDialogue, DownloadsThroughThePassivePortAndTouchesTheFileOnlyAfterThePreliminaryReply) {
    const TempDir folder;
    const std::string local = folder.write("kept", "old contents");
    CallbackPort data;
    const std::string payload = noise(300'000);
    Session session([&](Wire& client) {
        client.expectLine("SIZE busy");
        client.send("450 try again later\r\n");
        client.expectLine("SIZE missing");
        client.send("550 SIZE not allowed in ASCII mode\r\n");
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR missing");
        client.send("550 no such file\r\n");
        // The client had already connected when the 550 came. This connection has to be taken and
        // read to its end, or the next accept would return it in place of the one for "big".
        data.accept().readToEnd();
        client.expectLine("SIZE big");
        // The size is what the percentages are worked out from, ending at 100 when all 300,000
        // bytes are in.
        client.send("213 " + std::to_string(payload.size()) + "\r\n");
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR big");
        Wire channel = data.accept();
        client.send("150 here it comes\r\n");
        channel.send(payload);
        // In stream mode the end of the data connection is the end of the file, so the channel
        // must close before the client can finish the download.
        channel.close();
        client.send("226 done\r\n");
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    // The local file exists, so the downloads need leave to replace it. What is tested is that
    // this leave is not used before the server has agreed to send.
    ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
    // Only a 5xx says that the server will never tell the size.
    EXPECT_EQ(ftp.download("busy", local), ftpRefusal("450 try again later"));
    EXPECT_EQ(ftp.download("missing", local), ftpRefusal("550 no such file"));
    EXPECT_EQ(readFile(local), "old contents");
    EXPECT_EQ(ftp.count(CORVANE_FTP_EVENT_START_TRANSFER), 0);
    EXPECT_EQ(ftp.download("big", local), success) << testing::PrintToString(ftp.trace);
    // Compared inside EXPECT_TRUE so that a failure does not print 300,000 bytes of noise twice.
    EXPECT_TRUE(readFile(local) == payload);
    ASSERT_FALSE(ftp.counts.empty());
    EXPECT_EQ(ftp.counts.back(), static_cast<std::int64_t>(payload.size()));
    ASSERT_FALSE(ftp.percents.empty());
    EXPECT_EQ(ftp.percents.back(), 100);
    EXPECT_EQ(ftp.count(CORVANE_FTP_EVENT_END_TRANSFER), 1);
    // A command after a transfer shows that no reply was left unread: a stray 226 would turn up
    // here in place of the 200.
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 ok");
}

// The write error is found on the client's side in the middle of a transfer that the server thinks
// is going well. The client has to close the data connection, report its own error and still read
// the server's 426.
TEST(FtpDialogue, AFullDiskFailsTheDownloadOnceAndTheNextCommandGetsItsOwnReply) {
    CallbackPort data;
    Session session([&](Wire& client) {
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR big");
        Wire channel = data.accept();
        client.send("150 here it comes\r\n");
        channel.send(noise(200'000));
        // Returns when the client closes the data connection, so the 426 goes out after the client
        // has given up, as a real server's would.
        channel.readToEnd();
        client.send("426 connection closed; transfer aborted\r\n");
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
    // Without percentages the client has no need of the size and sends no SIZE, which is why this
    // script and others with the setting start at PASV.
    ASSERT_EQ(ftp.config("CalculatePercentDone=0"), "");
    const Outcome full{CORVANE_ERR_FILE_WRITE, "Error writing to local file (/dev/full: No space left on device)."};
    // On Linux /dev/full can be opened for writing, but each write to it fails with ENOSPC, as on
    // a full disk.
    EXPECT_EQ(ftp.download("big", "/dev/full"), full);
    // One Error event for the whole failure: the 426 that follows from it must not be reported as
    // a second.
    EXPECT_THAT(ftp.errors, ElementsAre(full));
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 ok");
}

TEST(FtpDialogue, ALocalFileThatCannotBeOpenedStillStartsAndEndsTheTransfer) {
    // The folder exists but its subfolder "missing" does not, so opening the local file fails
    // although the name is well formed.
    const TempDir folder;
    CallbackPort data;
    Session session([&](Wire& client) {
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR file");
        Wire channel = data.accept();
        client.send("150 here it comes\r\n");
        channel.send("data");
        channel.readToEnd();
        client.send("426 connection closed; transfer aborted\r\n");
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ASSERT_EQ(ftp.config("CalculatePercentDone=0"), "");
    // One list for three kinds of event, so that the order between them can be checked: the error
    // comes first, then the start and the end of a transfer that stores nothing.
    std::vector<std::string> events;
    ftp.on(CORVANE_FTP_EVENT_ERROR, [&](const HostEvent& event) { events.push_back(event.text(1)); });
    ftp.on(CORVANE_FTP_EVENT_START_TRANSFER, [&](const HostEvent&) { events.emplace_back("start"); });
    ftp.on(CORVANE_FTP_EVENT_END_TRANSFER, [&](const HostEvent&) { events.emplace_back("end"); });
    const Outcome failed = ftp.download("file", folder.path() + "/missing/file");
    EXPECT_NE(failed.code, 0);
    const std::string cannotOpen =
        "Error opening local file (" + folder.path() + "/missing/file: No such file or directory).";
    EXPECT_EQ(failed.text, cannotOpen);
    EXPECT_THAT(events, ElementsAre(cannotOpen, "start", "end"));
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
}

/// A broken data connection fires Error once and fails the transfer, with the server's refusal when it gives one,
/// such as a full disk's; a success that it reports all the same counts for nothing.
TEST(FtpDialogue, AResetDataConnectionFailsTheTransferOnceWithTheServersRefusalIfAny) {
    // One run: the direction, the server's last word after the reset, and what the call must
    // return. An empty text in the outcome means that only the code is compared.
    struct Case {
        bool upload;
        std::string_view final;
        Outcome outcome;
    };
    const Case cases[] = {
        {false, "226 done", {CORVANE_ERR_CONNECTION_RESET, ""}},
        {false, "426 Connection closed; transfer aborted.", ftpRefusal("426 Connection closed; transfer aborted.")},
        {true, "452 Error writing file", ftpRefusal("452 Error writing file")},
    };
    const TempDir folder;
    // Far more than the 100,000 bytes that the server reads before the reset, so the upload is cut
    // off long before the file has been taken.
    const std::string local = folder.write("up", noise(8'000'000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.final);
        CallbackPort data;
        Session session([&](Wire& client) {
            client.expectLine("PASV");
            client.send(pasvReply(data.port()));
            client.expectLine(c.upload ? "STOR up.bin" : "RETR cut");
            client.send("150 go ahead\r\n");
            Wire channel = data.accept();
            if (c.upload)
                channel.read(100'000);
            else
                channel.send("the first half");
            // An orderly close would look like the normal end of a file in stream mode. A reset is
            // what tells the client that the data was cut.
            channel.reset();
            client.send(std::string(c.final) + "\r\n");
            client.expectLine("NOOP");
            client.send("200 ok\r\n");
            client.readToEnd();
        });
        FtpHost& ftp = session.ftp;
        ASSERT_EQ(ftp.config("CalculatePercentDone=0"), "");
        const Outcome failed = c.upload ? ftp.upload(local, "up.bin") : ftp.download("cut");
        // When the server says 226 the call returns the reset itself, whose text is checked
        // through the Error event below; when it refuses, the refusal is the result.
        if (c.outcome.text.empty())
            EXPECT_EQ(failed.code, c.outcome.code);
        else
            EXPECT_EQ(failed, c.outcome);
        // The Error event carries the reset in every case, even where the call returns the
        // server's refusal.
        ASSERT_EQ(ftp.errors.size(), 1U);
        EXPECT_EQ(ftp.errors[0].code, CORVANE_ERR_CONNECTION_RESET);
        EXPECT_THAT(ftp.errors[0].text, HasSubstr("Connection reset by peer"));
        EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
        EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 ok");
    }
}

TEST(FtpDialogue, AFailedHandshakeReportsTheLibrarysOwnCodeWithOpenSslsMessages) {
    ScriptedPeer server([](Wire& client) {
        client.send("220 ready\r\n");
        client.expectLine("AUTH TLS");
        client.send("234 go on\r\n");
        // Takes the start of the client's handshake. Reading to the end would hang, because the
        // client keeps the connection open while it waits for an answer.
        client.readSome();
        // A fatal handshake_failure alert (RFC 8446 section 6).
        client.send(std::string("\x15\x03\x03\x00\x02\x02\x28", 7));
        client.readToEnd();
    });
    FtpHost ftp(server.port(), CORVANE_SSL_EXPLICIT);
    ftp.logInAs("ann", "sesame");
    const Outcome failed = ftp.logon();
    EXPECT_EQ(failed.code, CORVANE_ERR_TLS_HANDSHAKE);
    ASSERT_FALSE(ftp.errors.empty());
    EXPECT_EQ(ftp.errors[0].code, CORVANE_ERR_TLS_HANDSHAKE);
    EXPECT_THAT(ftp.errors[0].text, HasSubstr("SSL Library Message:"));
    EXPECT_THAT(ftp.errors[0].text, HasSubstr("handshake failure"));
    // More than one error may be fired on the way out, but a later one must also be about the
    // handshake or the connection.
    for (const Outcome& error : ftp.errors)
        EXPECT_THAT(error.code, testing::AnyOf(CORVANE_ERR_TLS_HANDSHAKE, CORVANE_ERR_FTP_CONNECTION)) << error.text;
}

TEST(FtpDialogue, UploadsAndListsOnTheSameSession) {
    const TempDir folder;
    const std::string payload = noise(200'000);
    const std::string local = folder.write("up", payload);
    CallbackPort data;
    // Filled by the script before it sends the 226. The upload returns success only after that
    // reply, so the test reads it when it is complete.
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
        // Holds three things that are easy to get wrong: a "total" line and an empty line, which
        // are not entries, and a last line without a line end, which is one. Two entries must come
        // out.
        listing.send("total 2\r\n-rw-r--r-- 1 ann staff 200000 Jan 1 10:00 up.bin\r\n\r\n"
                     "drwxr-xr-x 2 ann staff 4096 Jan 1 10:00 a dir");
        listing.close();
        client.send("226 listed\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    EXPECT_EQ(ftp.upload(local, "up.bin"), success);
    EXPECT_TRUE(stored == payload);
    ASSERT_FALSE(ftp.counts.empty());
    EXPECT_EQ(ftp.counts.back(), static_cast<std::int64_t>(payload.size()));
    // The script expects LIST without an argument, so no file name may be left to narrow the
    // listing.
    ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "");
    // A restart offset, which stays set after a resumed transfer, belongs to no listing.
    ftp.set(CORVANE_FTP_PROP_START_BYTE, "5");
    // While the listing runs, RemotePath sends no PWD and says why.
    std::vector<std::pair<std::string, Outcome>> paths;
    ftp.on(CORVANE_FTP_EVENT_DIR_ENTRY, [&](const HostEvent&) {
        const std::string path = ftp.text(CORVANE_FTP_PROP_REMOTE_PATH);
        // lastError has to be read straight after the property, inside the event, before another
        // call can replace it.
        paths.emplace_back(path, ftp.lastError());
    });
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY_LONG), success);
    EXPECT_THAT(ftp.entryNames(), ElementsAre("up.bin", "a dir"));
    const std::pair<std::string, Outcome> busy{"", {CORVANE_ERR_FTP_BUSY, "Busy performing current action."}};
    // One pair for each of the two entries: an empty path and the reason for it.
    EXPECT_THAT(paths, ElementsAre(busy, busy));
    EXPECT_EQ(ftp.integer64(CORVANE_FTP_PROP_DIR_ENTRY_FILE_SIZE, 0), 200'000);
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_DIR_ENTRY_IS_DIR, 1), 1);
    EXPECT_EQ(ftp.count(CORVANE_FTP_EVENT_DIR_ENTRY), 2);
}

// Uses a ScriptedPeer and not a Session because the first read of the property must itself connect
// and log in.
TEST(FtpDialogue, FileExistsLogsOnFirstAndListsOnlyANamedFile) {
    CallbackPort data;
    ScriptedPeer server([&](Wire& client) {
        logIn(client);
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("NLST there");
        client.send("150 names\r\n");
        Wire channel = data.accept();
        channel.send("there\r\n");
        channel.close();
        client.send("226 done\r\n");
        client.readToEnd();
    });
    FtpHost ftp(server.port());
    ftp.logInAs("ann", "sesame");
    // Without a remote file there is nothing to look for: the answer is 0 after the logon, and no
    // listing is asked for. The script would otherwise serve its one NLST here and have none for
    // the second read.
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_FILE_EXISTS), 0);
    EXPECT_TRUE(ftp.connected());
    ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "there");
    EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_FILE_EXISTS), 1);
}

TEST(FtpDialogue, UploadsInBlocksOfTheDataBufferSize) {
    const TempDir folder;
    const std::string local = folder.write("up", noise(40'000));
    // Settings to apply before an upload of 40,000 bytes, and the byte counts that its transfer
    // events must report. All cases run on one session, so the settings of a case stay in force
    // for the next.
    struct Case {
        std::vector<std::string> settings;
        std::vector<std::int64_t> counts;
    };
    const Case cases[] = {
        {{}, {16'000, 32'000, 40'000}},
        {{"DIDataBufferSize=15000"}, {15'000, 30'000, 40'000}},
        // 0 takes OutBufferSize as it is at the time.
        {{"OutBufferSize=25000", "DIDataBufferSize=0", "OutBufferSize=30000"}, {25'000, 40'000}},
    };
    // Larger than what goes out at a time, which holds no whole number of blocks; and just what goes out at a time,
    // 256 KiB, so that the file ends inside a block where a read of it ends.
    const std::size_t largeSizes[] = {600'000, 262'144};
    std::string stored;
    CallbackPort data;
    Session session([&](Wire& client) {
        // Five uploads: the three cases and then the two large files. The number has to match the
        // client's, or one side would wait for the other.
        for (std::size_t upload = 0; upload < std::size(cases) + std::size(largeSizes); ++upload) {
            client.expectLine("PASV");
            client.send(pasvReply(data.port()));
            client.expectLine("STOR up.bin");
            client.send("150 go ahead\r\n");
            Wire channel = data.accept();
            stored = channel.readToEnd();
            client.send("226 stored\r\n");
        }
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    for (const Case& test : cases) {
        for (const std::string& setting : test.settings)
            ASSERT_EQ(ftp.config(setting), "");
        // Only the counts are cleared between the cases. The percentages pile up, and the check
        // after the loop covers all three uploads at once.
        ftp.counts.clear();
        EXPECT_EQ(ftp.upload(local, "up.bin"), success);
        EXPECT_EQ(ftp.counts, test.counts) << testing::PrintToString(test.settings);
    }
    // The setting still reads 0 although the blocks were 25,000 bytes: 0 is kept as given, and the
    // size it stood for is held apart from it.
    EXPECT_EQ(ftp.config("DIDataBufferSize"), "0");
    // Percentages are cut, not rounded. Blocks of 16,000 in 40,000 give 40, 80, 100; 15,000 is
    // 37.5 and gives 37, then 75, 100; 25,000 is 62.5 and gives 62, then 100.
    EXPECT_THAT(ftp.percents, ElementsAre(40, 80, 100, 37, 75, 100, 62, 100));

    ASSERT_EQ(ftp.config("DIDataBufferSize=16000"), "");
    for (const std::size_t size : largeSizes) {
        const std::string large = noise(size);
        ftp.counts.clear();
        ftp.percents.clear();
        EXPECT_EQ(ftp.upload(folder.write("large", large), "up.bin"), success);
        std::vector<std::int64_t> blockEnds;
        // Lists every full block end below the size, and the size itself is added after the loop;
        // with < in place of <= a size that is a whole number of blocks would not be listed twice.
        // For 262,144 that is 16 block ends up to 256,000 and then 262,144; for 600,000 it is 37
        // up to 592,000 and then 600,000.
        for (std::int64_t end = 16'000; end < static_cast<std::int64_t>(size); end += 16'000)
            blockEnds.push_back(end);
        blockEnds.push_back(static_cast<std::int64_t>(size));
        EXPECT_EQ(ftp.counts, blockEnds) << size;
        EXPECT_EQ(ftp.percents.back(), 100) << size;
        EXPECT_TRUE(stored == large) << size;
    }
}

TEST(FtpDialogue, LimitsTheRateOfTheDataConnection) {
    const TempDir folder;
    const std::string payload = noise(150'000);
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
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    EXPECT_EQ(ftp.config("InBufferSize"), "262144");
    // The payload of 150,000 bytes is smaller than this buffer, so a limit applied only between
    // full buffers would not slow the upload at all.
    EXPECT_EQ(ftp.config("OutBufferSize"), "262144");
    ASSERT_EQ(ftp.config("MaxTransferRate=100000"), "");
    EXPECT_EQ(ftp.config("MaxTransferRate"), "100000");
    // At the limit the upload takes about 1.5 seconds, and the check asks for at least 1. There is
    // no upper bound, so a slow machine cannot fail it; the steady clock keeps changes of the
    // system time out of the measurement.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ftp.upload(local, "up.bin"), success);
    // 150,000 bytes at 100,000 a second.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_TRUE(stored == payload);
}

TEST(FtpDialogue, ARealTimeUploadFollowsTheFileUntilItStopsGrowing) {
    const TempDir folder;
    const std::string local = folder.write("growing", "first part;");
    CallbackPort data;
    std::string stored;
    Session session([&](Wire& client) {
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("STOR log");
        client.send("150 go ahead\r\n");
        Wire channel = data.accept();
        // Exactly the 11 bytes of "first part;". Once they have arrived the file is made longer,
        // so the second part can reach the server only if the client goes on reading past the old
        // end.
        stored = channel.read(11);
        // The client has reached the end of what was written so far.
        std::ofstream(local, std::ios::app) << "second part";
        // Returns when the client closes the data connection, which it does once the file has
        // stopped growing.
        stored += channel.readToEnd();
        client.send("226 stored\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    EXPECT_EQ(ftp.config("RealTimeUpload"), "0");
    EXPECT_EQ(ftp.config("RealTimeUploadAgeLimit"), "1");
    ASSERT_EQ(ftp.config("RealTimeUpload=1"), "");
    EXPECT_EQ(ftp.upload(local, "log"), success);
    EXPECT_EQ(stored, "first part;second part");
    // Each also holds for an empty list, so this line makes sure that there were percentages at
    // all. They are -1 because a file that is still growing has no final size to measure against.
    EXPECT_THAT(ftp.percents, Not(IsEmpty()));
    EXPECT_THAT(ftp.percents, testing::Each(-1));
}

// The abort comes from inside a Transfer event, while the download is still on the stack. The
// server answers it with two replies, and these are left for the next action to clear away.
TEST(FtpDialogue, AbortFromATransferEventEndsItAndTheNextActionReadsBothReplies) {
    CallbackPort data;
    Session session([&](Wire& client) {
        const int inline_ = 1;
        // Has to be set before the abort arrives: it keeps the urgent byte in the stream, where
        // sockatmark can find its place.
        setsockopt(client.descriptor(), SOL_SOCKET, SO_OOBINLINE, &inline_, sizeof inline_);
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR endless");
        Wire channel = data.accept();
        client.send("150 here it comes\r\n");
        // Enough to fire a Transfer event. The channel then stays open, so the download can end
        // only through the abort.
        channel.send(noise(100'000));
        // Telnet IP, then the Synch: IAC as the last byte before the mark, DM as the urgent byte (RFC 854).
        client.expect("\xff\xf4\xff");
        // True only when the next byte to be read is the marked one, so the check has to stand
        // between the read of IAC and the read of DM.
        EXPECT_EQ(sockatmark(client.descriptor()), 1);
        client.expect("\xf2");
        client.expectLine("ABOR");
        // The client closes the data connection as part of the abort; the replies are held back
        // until then.
        channel.readToEnd();
        client.send("426 transfer aborted\r\n226 abort done\r\n");
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ASSERT_EQ(ftp.config("CalculatePercentDone=0"), "");
    ftp.on(CORVANE_FTP_EVENT_TRANSFER, [&](const HostEvent&) {
        // Another action is refused while the transfer runs, and Abort is accepted from the same
        // place.
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), busy);
        EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_ABORT), success);
    });
    EXPECT_EQ(ftp.download("endless"), interrupted);
    ftp.on(CORVANE_FTP_EVENT_TRANSFER, [](const HostEvent&) {});
    // The reply reads "200 ok" only if the 426 and the 226 of the abort were read and dropped
    // first.
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 ok");
}

// The data arrives whole but the 226 is late, so the download times out while a reply is still
// owed. That reply must be matched to the download, even when DoEvents runs before the next
// command.
TEST(FtpDialogue, KeepsTheLateFinalReplyOfADownloadFromDoEvents) {
    CallbackPort data;
    // Two gates that fix the order between the threads: the 226 goes out only after the timeout,
    // and the test goes on only after the 226 was sent. They are declared before the session
    // because its script uses them by reference.
    std::promise<void> expired;
    std::promise<void> finalSent;
    Session session([&](Wire& client) {
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("RETR slow");
        Wire channel = data.accept();
        client.send("150 here it comes\r\n");
        channel.send("contents");
        channel.close();
        expired.get_future().wait();
        client.send("226 done\r\n");
        finalSent.set_value();
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ASSERT_EQ(ftp.config("CalculatePercentDone=0"), "");
    ASSERT_EQ(ftp.config("TimeoutInMilliseconds=true"), "");
    ftp.set(CORVANE_FTP_PROP_TIMEOUT, 300);
    EXPECT_EQ(ftp.download("slow"), interrupted);
    expired.set_value();
    finalSent.get_future().wait();
    // Long enough that the calls below cannot time out on a slow machine.
    ftp.set(CORVANE_FTP_PROP_TIMEOUT, 5000);
    // The 226 has been sent by now, so DoEvents may come across it. It must not upset the count of
    // replies: the NOOP still has to get the 200 and not the 226.
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_DO_EVENTS), success);
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 ok");
}

TEST(FtpDialogue, TakesTheActiveConnectionOnlyFromTheServer) {
    Session session([](Wire& client) {
        // Read as a line and not expected word for word, because the client picks the port.
        const std::string port = client.readLine();
        EXPECT_THAT(port, testing::StartsWith("PORT 127,0,0,1,"));
        client.send("200 ok\r\n");
        client.expectLine("RETR file");
        client.send("150 here it comes\r\n");
        // The stranger connects first and stays open until the script ends, so the client cannot
        // take the first caller, nor wait for the wrong one to leave. Nothing of "forged" may
        // reach the host.
        Wire stranger = connectFrom("127.0.0.2", portOf(port));
        stranger.send("forged");
        Wire channel = connectFrom("127.0.0.1", portOf(port));
        channel.send("genuine");
        channel.close();
        client.send("226 done\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    // Turns passive mode off: the client listens and announces its port with PORT, and the server
    // connects to it.
    ftp.set(CORVANE_FTP_PROP_PASSIVE, 0);
    ASSERT_EQ(ftp.config("CalculatePercentDone=0"), "");
    EXPECT_EQ(ftp.download("file"), success);
    EXPECT_EQ(ftp.received, "genuine");
}

TEST(FtpDialogue, ListensOnAPortOfTheRange) {
    const ReservedPort reserved;
    Session session([&](Wire& client) {
        const std::string port = client.readLine();
        EXPECT_EQ(portOf(port), reserved.number());
        client.send("200 ok\r\n");
        client.expectLine("NLST");
        client.send("150 names\r\n");
        Wire channel = connectFrom("127.0.0.1", portOf(port));
        channel.send("only\r\n");
        channel.close();
        client.send("226 done\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ftp.set(CORVANE_FTP_PROP_PASSIVE, 0);
    // A range whose two ends are the same leaves one port to listen on, so the port in the PORT
    // command is known beforehand.
    const std::string range = reserved.text() + "-" + reserved.text();
    ASSERT_EQ(ftp.config("PortRange=" + range), "");
    EXPECT_EQ(ftp.config("PortRange"), range);
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
    EXPECT_THAT(ftp.entryNames(), ElementsAre("only"));
}

TEST(FtpDialogue, BlockConnectOnPasvSendsNoTransferCommandWhenTheConnectFails) {
    // Stands for a data port where the connect fails; the PASV reply sends the client there.
    const ReservedPort refusing;
    Session session([&](Wire& client) {
        client.expectLine("PASV");
        client.send(pasvReply(refusing.number()));
        // The next line after the PASV must be the NOOP. An NLST sent in spite of the failed
        // connect would fail this expectation.
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ASSERT_EQ(ftp.config("BlockConnectOnPASV=true"), "");
    EXPECT_NE(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY).code, 0);
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    EXPECT_THAT(ftp.trace, Not(Contains("> NLST")));
}

/// The address that a data connection came from.
std::string peerAddress(const Wire& channel) {
    // Large enough for an address of either family, so the family need not be known before
    // getpeername fills it in.
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    getpeername(channel.descriptor(), reinterpret_cast<sockaddr*>(&address), &size);
    // INET6_ADDRSTRLEN has room for the longest text of both families.
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

/// A control server on ::1 for one connection, which plays the script.
class LoopbackIPv6Peer {
public:
    // Listens before the constructor returns, so a client may connect before the thread has
    // reached its accept; the kernel queues the connection. The address keeps port 0, for which
    // the kernel picks a free port, and getsockname reads it back.
    explicit LoopbackIPv6Peer(ScriptedPeer::Script script)
        : listener_(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        socklen_t size = sizeof address;
        bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), size);
        listen(listener_.get(), 1);
        getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin6_port);
        // Started last, when the listener and the port are in place. The thread holds a pointer to
        // this object, which must stay where it is until the destructor has joined the thread.
        thread_ = std::thread([this, script = std::move(script)] {
            // An exception that leaves a thread's function ends the whole process, so it is turned
            // into an ordinary test failure here.
            try {
                pollfd ready{listener_.get(), POLLIN, 0};
                // Ten seconds. If the client does not connect, the thread gives up with a failure;
                // a plain accept would keep the destructor waiting in join for good.
                constexpr int patience = 10'000;
                if (poll(&ready, 1, patience) != 1)
                    throw std::runtime_error("nobody called");
                Wire client(Descriptor(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)));
                script(client);
            } catch (const std::exception& failure) {
                ADD_FAILURE() << failure.what();
            }
        });
    }
    // Waits for the script, which ends when the client hangs up. Declare the client after this
    // object, so that it is destroyed first.
    ~LoopbackIPv6Peer() { thread_.join(); }

    int port() const { return port_; }

private:
    Descriptor listener_;
    int port_ = 0;
    std::thread thread_;
};

TEST(FtpDialogue, APassiveConnectionComesFromTheControlConnectionsAddress) {
    CallbackPort data;
    std::string from;
    ScriptedPeer server([&](Wire& client) {
        logIn(client);
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("NLST");
        client.send("150 names\r\n");
        Wire channel = data.accept();
        from = peerAddress(channel);
        channel.send("a\r\n");
        channel.close();
        client.send("226 done\r\n");
        client.readToEnd();
    });
    FtpHost ftp(server.port());
    ftp.logInAs("ann", "sesame");
    // Has to be set before the logon, as it decides where the control connection comes from. A
    // Session logs on in its constructor, so this test sets up its own server and client.
    ftp.set(CORVANE_FTP_PROP_LOCAL_HOST, "127.0.0.2");
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
    EXPECT_THAT(ftp.entryNames(), ElementsAre("a"));
    // Hanging up lets the script's last readToEnd return. The script's result in from is looked at
    // after the server has finished.
    ftp.set(CORVANE_FTP_PROP_CONNECTED, 0);
    server.finish();
    EXPECT_EQ(from, "127.0.0.2");
}

TEST(FtpDialogue, APassiveConnectThatFailsAtOnceFromTheControlAddressIsTriedFromAny) {
    CallbackPort data;
    // Bound to ::1, a socket cannot reach an IPv4 address in IPv6 form; unbound, it can.
    LoopbackIPv6Peer server([&](Wire& client) {
        logIn(client);
        // Over IPv6 the client asks with EPSV without being told to, since a PASV reply has room
        // only for an IPv4 address.
        client.expectLine("EPSV");
        client.send("229 Entering Extended Passive Mode (|2|::ffff:127.0.0.1|" + std::to_string(data.port()) +
                    "|)\r\n");
        client.expectLine("NLST");
        client.send("150 names\r\n");
        Wire channel = data.accept();
        channel.send("a\r\n");
        channel.close();
        client.send("226 done\r\n");
        client.readToEnd();
    });
    FtpHost ftp(server.port());
    ASSERT_EQ(ftp.config("UseIPv6=true"), "");
    // Makes the client take the address from the reply. With the default it would go to the
    // control server's address, ::1, and the connect that must fail would not be tried.
    ASSERT_EQ(ftp.config("UseRemoteHostAddressForPassive=false"), "");
    ftp.set(CORVANE_FTP_PROP_REMOTE_HOST, "::1");
    ftp.logInAs("ann", "sesame");
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
    EXPECT_THAT(ftp.entryNames(), ElementsAre("a"));
    // The failed first try is reported as an Error event although the listing as a whole succeeds.
    ASSERT_EQ(ftp.errors.size(), 1U);
    EXPECT_EQ(ftp.errors[0].code, CORVANE_ERR_NETWORK_UNREACHABLE);
    EXPECT_EQ(ftp.errors[0].text, "Could not open a connection bound to a specific interface, trying INADDR_ANY");
}

TEST(FtpDialogue, GoesOnlyToTheControlServerAndRefusesBrokenPassiveReplies) {
    CallbackPort data;
    Session session([&](Wire& client) {
        client.expectLine("EPSV");
        // The address in the reply is not the control server's. The listing arrives all the same,
        // so the client took only the port from the reply and went to the address it was already
        // connected to.
        client.send("229 Entering Extended Passive Mode (|1|10.255.255.1|" + std::to_string(data.port()) + "|)\r\n");
        client.expectLine("NLST");
        client.send("150 names\r\n");
        Wire channel = data.accept();
        // The last name has no line end and must still count as an entry.
        channel.send("a\r\nb");
        channel.close();
        client.send("226 done\r\n");
        client.expectLine("EPSV");
        // Has the right code and form, but port 0 cannot be connected to.
        client.send("229 Entering Extended Passive Mode (|||0|)\r\n");
        client.expectLine("EPSV");
        client.send("200 what\r\n");
        client.expectLine("NOOP");
        client.send("200 ok\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ASSERT_EQ(ftp.config("UseEPSV=true"), "");
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY), success);
    EXPECT_THAT(ftp.entryNames(), ElementsAre("a", "b"));
    // The two bad replies are told apart: a 229 that cannot be used is an invalid response to
    // EPSV, while another code is an unexpected reply. After neither does an NLST go out, as the
    // script shows by expecting the next EPSV at once.
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY),
              (Outcome{CORVANE_ERR_FTP_PROTOCOL, "FTP protocol error: invalid server response to EPSV command."}));
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY),
              (Outcome{CORVANE_ERR_FTP_PROTOCOL, "Unexpected server reply."}));
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
}

TEST(FtpDialogue, CompressesBothWaysAndEndsTheStreamOfAnUpload) {
    const TempDir folder;
    // 100,005 bytes that compress to very little, so a count of the bytes on the wire could not be
    // mistaken for a count of the file's.
    const std::string text = std::string(100'000, 'a') + "end\r\n";
    const std::string local = folder.write("up", text);
    CallbackPort data;
    std::string stored;
    Session session([&](Wire& client) {
        client.expectLine("MODE Z");
        client.send("504 not here\r\n");
        client.expectLine("MODE Z");
        client.send("200 compressing\r\n");
        client.expectLine("OPTS MODE Z LEVEL 3");
        client.send("501 one level only\r\n");
        for (int transfer = 0; transfer < 2; ++transfer) {
            client.expectLine("PASV");
            client.send(pasvReply(data.port()));
            // The same steps serve the download and the upload; the command line decides which way
            // the data goes.
            const std::string command = client.readLine();
            client.send("150 go\r\n");
            Wire channel = data.accept();
            if (command == "RETR file")
                channel.send(deflated(text));
            else
                stored = channel.readToEnd();
            channel.close();
            client.send("226 done\r\n");
        }
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    ASSERT_EQ(ftp.config("CalculatePercentDone=0"), "");
    // A setting that needs the server's consent is sent at once, and a refusal leaves the old
    // value: compression stays off here, and the level stays 7 below.
    EXPECT_EQ(ftp.tryConfig("UseModeZ=true"), ftpRefusal("504 not here"));
    EXPECT_EQ(ftp.config("UseModeZ"), "FALSE");
    EXPECT_EQ(ftp.tryConfig("UseModeZ=true"), success);
    EXPECT_EQ(ftp.config("UseModeZ"), "TRUE");
    EXPECT_EQ(ftp.tryConfig("ModeZCompressionLevel=3"), ftpRefusal("501 one level only"));
    EXPECT_EQ(ftp.config("ModeZCompressionLevel"), "7");
    EXPECT_EQ(ftp.download("file"), success);
    EXPECT_TRUE(ftp.received == text);
    ASSERT_FALSE(ftp.counts.empty());
    // Counts are in bytes of the file, 100,005, and not in compressed bytes.
    EXPECT_EQ(ftp.counts.back(), static_cast<std::int64_t>(text.size()));
    EXPECT_EQ(ftp.upload(local, "up"), success);
    const auto [unpacked, ended] = inflated(stored);
    EXPECT_TRUE(unpacked == text);
    // The text alone could be unpacked from a stream that was flushed but not ended. This makes
    // sure that the client also wrote the end of the stream.
    EXPECT_TRUE(ended);
}

TEST(FtpDialogue, ARefusedUpgradeClosesTheConnectionBeforeTheLogin) {
    ScriptedPeer server([](Wire& client) {
        client.send("220 ready\r\n");
        client.expectLine("AUTH TLS");
        client.send("502 no TLS here\r\n");
        // Whatever the client sent after the 502 would show here. It must hang up without a word,
        // so that name and password do not go out in the clear.
        EXPECT_EQ(client.readToEnd(), "");
    });
    FtpHost ftp(server.port(), CORVANE_SSL_EXPLICIT);
    ftp.logInAs("ann", "sesame");
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_CONNECTED, 1), ftpRefusal("502 no TLS here"));
    EXPECT_FALSE(ftp.connected());
    server.finish();
    EXPECT_THAT(ftp.trace, Not(Contains(HasSubstr("USER"))));
}

TEST(FtpDialogue, KeepsTheDirectoryWhenTheServerRefusesTheChange) {
    Session session([](Wire& client) {
        client.expectLine("CWD /pub");
        client.send("250 ok\r\n");
        client.expectLine("CWD /secret");
        client.send("550 no\r\n");
        client.expectLine("PWD");
        client.send("550 not now\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    // While connected, setting the path sends a CWD at once; the new path is kept only if the
    // server agrees.
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_REMOTE_PATH, "/pub"), success);
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_REMOTE_PATH, "/secret"), ftpRefusal("550 no"));
    // A refused PWD leaves the path, and says why.
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_REMOTE_PATH), "/pub");
    EXPECT_EQ(ftp.lastError(), ftpRefusal("550 not now"));
    ftp.set(CORVANE_FTP_PROP_CONNECTED, 0);
    // With no connection the stored path is returned and no PWD is sent. It is still "/pub", so
    // neither the refused change nor the disconnect has touched it.
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_REMOTE_PATH), "/pub");
}

TEST(FtpDialogue, EndsTlsWithCloseNotifyAfterCccAndGoesOnInClearText) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& client) {
        client.send("220 ready\r\n");
        client.expectLine("AUTH TLS");
        client.send("234 go on\r\n");
        client.acceptTls(identity.chainFile, identity.keyFile);
        logInAfterGreeting(client);
        client.expectLine("PBSZ 0");
        client.send("200 ok\r\n");
        client.expectLine("PROT P");
        client.send("200 ok\r\n");
        client.expectLine("CCC");
        client.send("200 clear from now\r\n");
        // Returns at the client's close_notify, which ends the TLS stream while the TCP connection
        // below it stays open.
        client.readToEnd();
        client.endTls();
        // A second Wire on the same socket that knows nothing of TLS, so what it reads are the
        // plain bytes. dup gives it a descriptor of its own, so that the two can be closed apart.
        Wire clear{Descriptor(dup(client.descriptor()))};
        clear.expectLine("NOOP");
        clear.send("200 clear\r\n");
        clear.readToEnd();
    });
    FtpHost ftp(server.port(), CORVANE_SSL_EXPLICIT);
    // The client must trust the root that issued the server's certificate, or the handshake would
    // fail before the part under test.
    ftp.config("OpenSSLCAFile=" + pki.rootFile());
    ftp.set(CORVANE_FTP_PROP_REMOTE_HOST, "localhost");
    ftp.logInAs("ann", "sesame");
    ASSERT_EQ(ftp.config("UseClearChannel=true"), "");
    ASSERT_EQ(ftp.config("UseProtWhenImplicit=false"), "");
    EXPECT_EQ(ftp.logon(), success);
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success);
    // The reply was sent in the clear, so reading it correctly shows that the client stopped
    // decrypting after CCC.
    EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_LAST_REPLY), "200 clear");
}

TEST(FtpDialogue, SaysInterruptedWhileConnectedAndTimeoutOnceTheServerHasGone) {
    // This server reads the command and does not answer, but keeps the connection. The wait ends
    // by the client's timeout, and the connection is still there afterwards.
    Session silent([](Wire& client) {
        client.expectLine("NOOP");
        client.readToEnd();
    });
    ASSERT_EQ(silent.ftp.config("TimeoutInMilliseconds=true"), "");
    silent.ftp.set(CORVANE_FTP_PROP_TIMEOUT, 200);
    EXPECT_EQ(silent.ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), interrupted);
    EXPECT_TRUE(silent.ftp.connected());

    Session leaving([](Wire& client) {
        client.expectLine("NOOP");
        // Hangs up in place of an answer. The wait then ends because the server has gone, and the
        // outcome must be a different one from that of the silent server.
        client.close();
    });
    EXPECT_EQ(leaving.ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), timedOut);
}

TEST(FtpDialogue, ADownloadShorterThanItsAnnouncedSizeFailsThoughTheServerSaysDone) {
    const Pki pki;
    const Identity identity = pki.issue();
    const TempDir folder;
    const std::string part = noise(400);
    // Run in the clear and over TLS, because the end of the data looks different: a plain close in
    // one case, a TLS stream cut off without close_notify in the other. The result must be the
    // same.
    for (const bool tls : {false, true}) {
        CallbackPort data;
        ScriptedPeer server([&](Wire& client) {
            client.send("220 ready\r\n");
            if (tls) {
                client.expectLine("AUTH TLS");
                client.send("234 go on\r\n");
                client.acceptTls(identity.chainFile, identity.keyFile);
            }
            logInAfterGreeting(client);
            for (const char* command : {"PBSZ 0", "PROT P"}) {
                if (!tls)
                    break;
                client.expectLine(command);
                client.send("200 ok\r\n");
            }
            // Into memory, into a file, and with a size that the server does not tell.
            for (const char* size : {"213 1000", "213 1000", "550 not in ASCII mode"}) {
                client.expectLine("SIZE cut");
                client.send(std::string(size) + "\r\n");
                client.expectLine("PASV");
                client.send(pasvReply(data.port()));
                client.expectLine("RETR cut");
                Wire channel = data.accept();
                // The 150 goes out before the TLS handshake on the data connection, so the client
                // cannot wait for the handshake before it reads the reply.
                client.send("150 here it comes\r\n");
                if (tls)
                    channel.acceptTls(identity.chainFile, identity.keyFile);
                channel.send(part);
                // Without close_notify.
                channel.close();
                client.send("226 done\r\n");
            }
            client.expectLine("NOOP");
            client.send("200 ok\r\n");
            client.readToEnd();
        });
        FtpHost ftp(server.port(), tls ? CORVANE_SSL_EXPLICIT : CORVANE_SSL_NONE);
        ftp.config("OpenSSLCAFile=" + pki.rootFile());
        ftp.set(CORVANE_FTP_PROP_REMOTE_HOST, "localhost");
        ftp.logInAs("ann", "sesame");
        ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
        const Outcome cut{CORVANE_ERR_FTP_SHORT_DOWNLOAD,
                          "The download ended after 400 of the 1000 bytes that SIZE announced."};
        EXPECT_EQ(ftp.download("cut"), cut) << tls;
        // The bytes that did arrive are handed over all the same, here to the host and below in
        // the file; it is the result that says they are not all.
        EXPECT_TRUE(ftp.received == part) << tls;
        const std::string local = folder / "cut";
        EXPECT_EQ(ftp.download("cut", local), cut) << tls;
        EXPECT_TRUE(readFile(local) == part) << tls;
        // Checked before the third download: one error for each of the two that fell short.
        EXPECT_THAT(ftp.errors, ElementsAre(cut, cut)) << tls;
        // The server refused to tell the size, so there are no 1000 bytes to hold the 400 against,
        // and its 226 is believed.
        EXPECT_EQ(ftp.download("cut"), success) << tls;
        EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"), success) << tls;
    }
}

TEST(FtpDialogue, AReplyThatGoesOnPastOneMebibyteFailsAndClosesTheConnection) {
    Session session([](Wire& client) {
        client.expectLine("NOOP");
        client.send("200-here it comes\r\n");
        // The leading blank keeps each line from ending the reply that "200-" opened. A line is 1
        // + 1000 + 2 = 1003 bytes, so the limit of 1,048,576 is passed in the 1046th, well within
        // the 3000 that are offered.
        const std::string line = " " + std::string(1000, 'x') + "\r\n";
        // The client stops reading at the cap, and what follows goes nowhere.
        for (int sent = 0; sent < 3000 && client.send(line); ++sent) {
        }
        client.send("200 done\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    EXPECT_EQ(ftp.trySet(CORVANE_FTP_PROP_COMMAND, "NOOP"),
              (Outcome{CORVANE_ERR_LINE_TOO_LONG, "The server's reply is longer than 1 MiB."}));
    // The connection cannot be kept: the unread rest of the reply would be taken for the answers
    // to later commands.
    EXPECT_FALSE(ftp.connected());
}

TEST(FtpDialogue, ReadsTheLongListingLinesOfDevicesIsoDatesAndGroupedSizes) {
    CallbackPort data;
    Session session([&](Wire& client) {
        client.expectLine("PASV");
        client.send(pasvReply(data.port()));
        client.expectLine("LIST");
        client.send("150 listing\r\n");
        Wire listing = data.accept();
        // Eight lines, one of them empty. The first name has two blanks before it, of which one
        // separates and one belongs to the name. The devices have a major and minor number where
        // the size would be, tty1 has no group, and the last line is in the DOS form with commas
        // in its size.
        listing.send("-rw-r--r--    1 1000       1000              5 Jan  2 10:00  blank first\r\n"
                     "crw-rw-rw- 1 root root 1,   3 Jan  1 10:00 null\r\n"
                     "brw-rw---- 1 root disk 8,0 Feb  3  2023 sda\r\n"
                     "crw--w---- 1 root 4,   1 Mar  4 12:00 tty1\r\n"
                     "-rw-r--r-- 1 ann staff 12 2024-01-02 10:00 iso name.txt\r\n"
                     "drwxr-xr-x 2 ann staff 4096 2024-01-02 23:59 iso dir\r\n"
                     "\r\n"
                     "01-02-24  10:00AM            1,234,567 big.iso\r\n");
        listing.close();
        client.send("226 listed\r\n");
        client.readToEnd();
    });
    FtpHost& ftp = session.ftp;
    EXPECT_EQ(ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY_LONG), success);
    // What each line must give. Devices have size 0, and a run of blanks within a time shrinks to
    // one: "Jan  2 10:00" becomes "Jan 2 10:00".
    const struct {
        const char* name;
        std::int64_t size;
        const char* time;
        bool isDirectory;
    } expected[] = {
        {" blank first", 5, "Jan 2 10:00", false},
        {"null", 0, "Jan 1 10:00", false},
        {"sda", 0, "Feb 3 2023", false},
        {"tty1", 0, "Mar 4 12:00", false},
        {"iso name.txt", 12, "2024-01-02 10:00", false},
        {"iso dir", 4096, "2024-01-02 23:59", true},
        {"big.iso", 1'234'567, "01-02-24 10:00AM", false},
    };
    // An ASSERT, because the loop below asks for each expected index; with fewer entries it would
    // only add a row of index failures.
    ASSERT_EQ(ftp.integer(CORVANE_FTP_PROP_DIR_ENTRY_COUNT), static_cast<int>(std::size(expected)));
    for (int index = 0; index < static_cast<int>(std::size(expected)); ++index) {
        const auto& entry = expected[index];
        EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME, index), entry.name) << index;
        EXPECT_EQ(ftp.integer64(CORVANE_FTP_PROP_DIR_ENTRY_FILE_SIZE, index), entry.size) << entry.name;
        EXPECT_EQ(ftp.text(CORVANE_FTP_PROP_DIR_ENTRY_FILE_TIME, index), entry.time) << entry.name;
        EXPECT_EQ(ftp.integer(CORVANE_FTP_PROP_DIR_ENTRY_IS_DIR, index), entry.isDirectory ? 1 : 0) << entry.name;
    }
}

} // namespace
} // namespace corvane::test
