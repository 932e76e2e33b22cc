// The examples as a new user meets them: their usage, what they say while they wait, and the chain of programs that
// their comments describe.
#include "support/peers/scripted_peer.h"
#include "support/pki.h"
#include "support/tree.h"
#include "support/wait.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::StartsWith;

std::string example(const std::string& name) {
    return buildPath("examples/" + name);
}

TEST(Examples, ShowTheirUsageForMissingOrWrongArguments) {
    // The first word is a bare program name, completed in the loop below. The rest is too short,
    // too long or malformed: "587x" has a trailing letter, 65536 is one above the highest port,
    // and 0 is no port to connect to.
    const Command cases[] = {
        {"cert_manager"},
        {"demo", "https://localhost/", "more"},
        {"event_loop"},
        {"file_mailer"},
        {"file_mailer", "localhost", "smtp", "ann@x.org", "bob@x.org", "Holiday", "a.jpg"},
        {"form_submit"},
        {"ftp_download"},
        {"ftp_download", "localhost", "21", "ann", "report.pdf"},
        {"html_mailer"},
        {"html_mailer", "localhost", "0", "ann@x.org", "bob@x.org", "News", "may.html"},
        {"https_get"},
        {"https_get", "https://localhost/", "more"},
        {"json_value"},
        {"nntp_overview"},
        {"oauth_login"},
        {"rest_children"},
        {"smtp"},
        {"smtp", "localhost", "587x", "ann@x.org", "bob@x.org", "Lunch", "At noon?"},
        {"snpp_page"},
        {"tcp_client"},
        {"tcp_client", "localhost", "65536"},
        {"tcp_server"},
        {"tcp_server", "https"},
        {"telnet_session"},
        {"upload_file"},
    };
    // Taken by value, because the program name is replaced by its full path. The usage line must
    // then begin with that same path.
    for (Command command : cases) {
        SCOPED_TRACE(testing::PrintToString(command));
        command[0] = example(command[0]);
        Process process(command);
        // Status 2 sets a usage error apart from a failure at work, which ends with 1 in the next
        // test.
        EXPECT_EQ(process.wait(), 2);
        EXPECT_THAT(process.errors(), StartsWith("usage: " + command[0] + " "));
        // Usage belongs on the error stream, so that a pipeline reading the output gets nothing.
        EXPECT_EQ(process.output(), "");
    }
}

TEST(Examples, SayWhatTheyWaitForBeforeTheyFail) {
    const TempDir folder;
    const std::string file = folder.write("page.html", "<p>Hello</p>");
    // The arguments below are valid, so the programs get past their usage checks, but nothing
    // listens on this port and they fail on connecting.
    const ReservedPort nobody;
    const std::string port = nobody.text();
    const std::string url = nobody.url();
    // The three mailers announce the same thing, so they share one expected line.
    const std::string mailing = "sending through 127.0.0.1:" + port + " with STARTTLS (timeout 60 s)\n";
    const std::pair<Command, std::string> cases[] = {
        {{"file_mailer", "127.0.0.1", port, "ann@x.org", "bob@x.org", "Holiday", file}, mailing},
        {{"form_submit", url, "name", "value"}, "posting to " + url + ", waiting for the answer (timeout 60 s)\n"},
        {{"html_mailer", "127.0.0.1", port, "ann@x.org", "bob@x.org", "News", file}, mailing},
        {{"https_get", url}, "fetching " + url + " (timeout 60 s)\n"},
        {{"rest_children", url, "/feed"}, "fetching " + url + " (timeout 60 s)\n"},
        {{"smtp", "127.0.0.1", port, "ann@x.org", "bob@x.org", "Lunch", "At noon?"}, mailing},
        {{"tcp_client", "127.0.0.1", port}, "connecting to 127.0.0.1:" + port + " over TLS (timeout 60 s)\n"},
        {{"upload_file", url, "page", file}, "uploading " + file + " to " + url + " (timeout 60 s)\n"},
    };
    // A copy again, since the program name is completed in place.
    for (auto [command, waiting] : cases) {
        SCOPED_TRACE(command[0]);
        command[0] = example(command[0]);
        Process process(command);
        EXPECT_EQ(process.wait(), 1);
        // Both messages go to the error stream, and matching them as one prefix proves their
        // order: the announcement first, then the error.
        EXPECT_THAT(process.errors(), StartsWith(waiting + "Error 61: "));
    }
}

TEST(Examples, TheTcpClientSaysWhatItSentAndWhatItWaitsFor) {
    const Pki pki;
    const Identity identity = pki.issue();
    const std::string request = "HEAD / HTTP/1.1\r\nHost: localhost\r\n\r\n";
    std::string heard;
    ScriptedPeer server([&](Wire& client) {
        client.acceptTls(identity.chainFile, identity.keyFile);
        // Reads through the blank line that ends the request and then sends no answer, which keeps
        // the client in its waiting state. The final read lasts until the client's side closes.
        heard = client.readUntil("\r\n\r\n");
        client.readToEnd();
    });
    const std::string port = std::to_string(server.port());
    {
        // The block ends the client's lifetime before server.finish(), because the peer's script
        // reads until the connection ends.
        Process client({example("tcp_client"), "localhost", port, pki.rootFile()});
        const std::string waiting = "waiting for a line (timeout 60 s)\n";
        // The messages arrive while the client runs, so the test polls until the last one is
        // there. On a timeout it shows what had arrived.
        ASSERT_TRUE(eventually([&] { return client.errors().ends_with(waiting); })) << client.errors();
        // The count is that of the whole request with its line ends: 17 + 17 + 2 = 36 bytes.
        EXPECT_EQ(client.errors(), "connecting to localhost:" + port + " over TLS (timeout 60 s)\nconnected; sent " +
                                       std::to_string(request.size()) + " bytes, " + waiting);
        EXPECT_TRUE(client.running());
    }
    server.finish();
    // Compared after finish(), when the peer's script has stopped writing to the variable.
    EXPECT_EQ(heard, request);
}

// cert_manager writes the store, tcp_server serves TLS with it, and tcp_client trusts it and gets its lines back.
TEST(Examples, ServeTlsWithTheFileThatTheCertificateManagerWrites) {
    const TempDir folder;
    // One round protects the store with a password and one does without. The password is also part
    // of the file name, giving serversecret.pem and server.pem, so the rounds don't share a store.
    for (const std::string password : {"secret", ""}) {
        SCOPED_TRACE(password);
        const std::string store = folder / ("server" + password + ".pem");
        EXPECT_THAT(run({example("cert_manager"), "CN=localhost", store, password}),
                    StartsWith("Subject: CN=localhost\n"));

        const ReservedPort port;
        Command serve = {example("tcp_server"), port.text(), store};
        // cert_manager takes an empty password as an argument, while for tcp_server the argument
        // is left out.
        if (!password.empty())
            serve.push_back(password);
        Server server(serve, port);
        // The one store is the server's identity and also the client's trusted root, so the check
        // says OK. The lines after it are the client's own request, sent back by the server.
        EXPECT_EQ(run({example("tcp_client"), "localhost", port.text(), store}),
                  "Certificate of /CN=localhost: OK\nHEAD / HTTP/1.1\nHost: localhost\n\n");
        // An exact match while the server still runs: serving a client must add nothing to this
        // one line.
        EXPECT_EQ(server.errors(), "listening on 127.0.0.1:" + port.text() +
                                       " with TLS, waiting for clients until one sends \"shutdown\"\n");
    }
}

} // namespace
} // namespace corvane::test
