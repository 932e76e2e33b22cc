// NNTPS against a small news server that Python's nntplib reads too: a post with "." lines that nntplib reads back
// whole and that is fetched and posted again, an overview line longer than 8192 bytes, a folded References header,
// STARTTLS with a login, and a body cut short by the server. Then against sn's news server: a post, and the overview
// and the article read back; and against INN: a body posted from a file and read back byte for byte.
#include "support/files.h"
#include "support/hosts/nntp.h"
#include "support/peers/server.h"
#include "support/pki.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace corvane::test {
namespace {

using testing::ElementsAre;

/// Reads an article with nntplib: its body lines, each followed by "|".
std::string bodyByNntplib(int port, const std::string& article) {
    return python(R"(
import sys, warnings
warnings.simplefilter("ignore")
import nntplib
with nntplib.NNTP("127.0.0.1", int(sys.argv[1])) as server:
    server.group("misc.test")
    for line in server.body(sys.argv[2])[1].lines:
        sys.stdout.buffer.write(line + b"|")
)",
                  {}, {std::to_string(port), article});
}

class NntpInterop : public testing::Test {
protected:
    NntpInterop()
        : identity(pki.issue()), server({"python3", sourcePath("tests/support/peers/nntp_server.py"), port.text(),
                                         identity.chainFile, identity.keyFile},
                                        port),
          nntp(port.number()) {}

    Pki pki;
    Identity identity;
    ReservedPort port;
    Server server;
    NntpHost nntp;
};

TEST_F(NntpInterop, PostsWhatNntplibReadsBackAndPostsItAgain) {
    nntp.set(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test");
    nntp.set(CORVANE_NNTP_PROP_FROM, "Ann <ann@example.com>");
    nntp.set(CORVANE_NNTP_PROP_SUBJECT, "dots");
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_TEXT, ".\r\n..two\r\nplain\r\n.");
    ASSERT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE), success);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_LAST_REPLY), "240 article 4 received");
    EXPECT_EQ(bodyByNntplib(port.number(), "4"), ".|..two|plain|.|");

    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "4");
    ASSERT_EQ(nntp.call(CORVANE_NNTP_METHOD_RETRIEVE_HEADERS), success);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_NEWSGROUPS), "misc.test");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_ARTICLE_TEXT), ".\r\n..two\r\nplain\r\n.\r\n");
    // A post ends its text with a line end of its own, so the copy has an empty line more.
    ASSERT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE), success);
    EXPECT_EQ(bodyByNntplib(port.number(), "5"), ".|..two|plain|.||");
}

TEST_F(NntpInterop, ReadsLongOverviewLinesAndFoldedHeaders) {
    nntp.set(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test");
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_LAST_ARTICLE), 3);
    ASSERT_EQ(nntp.call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW), success);
    ASSERT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_OVERVIEW_COUNT), 3);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_GROUP_OVERVIEW_SUBJECT, 1), std::string(9000, 's'));
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_GROUP_OVERVIEW_MESSAGE_ID, 2), "<cut@example.com>");

    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "<1@example.com>");
    ASSERT_EQ(nntp.call(CORVANE_NNTP_METHOD_RETRIEVE_ARTICLE), success);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_REFERENCES), "<0@example.com>\t<00@example.com>");
    EXPECT_THAT(nntp.lines, ElementsAre("first line|", ".dot line|"));
}

TEST_F(NntpInterop, LogsInAfterStartTlsAndFailsABodyCutShort) {
    nntp.set(CORVANE_NNTP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
    nntp.config("OpenSSLCAFile=" + pki.rootFile());
    nntp.set(CORVANE_NNTP_PROP_USER, "ann");
    nntp.set(CORVANE_NNTP_PROP_PASSWORD, "sesame");
    int ends = 0;
    nntp.on(CORVANE_NNTP_EVENT_END_TRANSFER, [&](const HostEvent&) { ++ends; });
    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "<cut@example.com>");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_RETRIEVE_BODY).code, CORVANE_ERR_INTERRUPTED);
    EXPECT_EQ(ends, 0);
    EXPECT_THAT(nntp.trace,
                testing::IsSupersetOf({"> STARTTLS", "> AUTHINFO PASS ****", "< 281 authentication accepted"}));
    EXPECT_FALSE(nntp.connected());
}

/// sn's news server runs unpacked from its own spool, and serves the connection on its standard input and output, which
/// socat gives it.
class SnInterop : public testing::Test {
protected:
    SnInterop() : server(start(), port), nntp(port.number()) {}

    Command start() const {
        const std::string spool = folder / "spool";
        const std::string programs = sourcePath("build/peers/usr/sbin");
        std::filesystem::create_directories(spool);
        run({"env", "SNROOT=" + spool, programs + "/snnewgroup", "misc.test"});
        // A post goes through its SNPOST script, which finds sn's programs on the PATH.
        return {"env",
                "SNROOT=" + spool,
                "POSTING_OK=1",
                "PATH=" + programs + ":" + std::getenv("PATH"),
                "socat",
                "TCP-LISTEN:" + port.text() + ",bind=127.0.0.1,reuseaddr,fork",
                "EXEC:" + programs + "/snntpd.bin"};
    }

    TempDir folder;
    ReservedPort port;
    Server server;
    NntpHost nntp;
};

TEST_F(SnInterop, PostsAnArticleAndReadsItBack) {
    nntp.set(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test");
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_ARTICLE_COUNT), 0);
    nntp.set(CORVANE_NNTP_PROP_FROM, "Ann <ann@example.com>");
    nntp.set(CORVANE_NNTP_PROP_SUBJECT, "dots");
    nntp.set(CORVANE_NNTP_PROP_OTHER_HEADERS, "Message-ID: <sn1@example.com>");
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_TEXT, ".\r\n..two\r\nplain\r\n");
    ASSERT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE), success);
    EXPECT_EQ(bodyByNntplib(port.number(), "<sn1@example.com>"), ".|..two|plain||");

    nntp.set(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test");
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_ARTICLE_COUNT), 1);
    ASSERT_EQ(nntp.call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW), success);
    ASSERT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_OVERVIEW_COUNT), 1);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_GROUP_OVERVIEW_SUBJECT, 0), "dots");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_GROUP_OVERVIEW_MESSAGE_ID, 0), "<sn1@example.com>");

    // Its server looks message ids up in a table that the first post makes, and that a connection which began
    // before it does not see.
    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE,
             std::to_string(nntp.integer(CORVANE_NNTP_PROP_GROUP_OVERVIEW_ARTICLE_NUMBER, 0)));
    ASSERT_EQ(nntp.call(CORVANE_NNTP_METHOD_RETRIEVE_ARTICLE), success);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_MESSAGE_ID), "<sn1@example.com>");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_FROM), "Ann <ann@example.com>");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_NEWSGROUPS), "misc.test");
    EXPECT_THAT(nntp.lines, ElementsAre(".|", "..two|", "plain|", "|"));
}

/// INN runs unpacked from a spool of its own: innd takes the articles, and nnrpd, which hands them to it, serves the
/// readers. As root, both become the news user, who must own the spool.
class InnInterop : public testing::Test {
protected:
    InnInterop()
        : innd(startInnd(), feedPort),
          nnrpd(program("nnrpd", {"-D", "-f", "-b", "127.0.0.1", "-p", port.text()}), port), nntp(port.number()) {}

    Command program(const std::string& name, const Command& arguments) const {
        Command command = {"env", "INNCONF=" + folder / "etc/inn.conf", "LD_LIBRARY_PATH=" + peerLibraries(),
                           sourcePath("build/peers/usr/lib/news/bin/" + name)};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }

    Command startInnd() const {
        const std::string bin = sourcePath("build/peers/usr/lib/news/bin");
        std::string conf = "pathnews: " + folder.path() + "\npathbin: " + bin + "\npathcontrol: " + bin +
                           "/control\npathfilter: " + bin + "/filter\n";
        for (const auto& [key, path] : {std::pair{"pathetc", "etc"},
                                        {"pathdb", "db"},
                                        {"pathrun", "run"},
                                        {"pathlog", "log"},
                                        {"pathhttp", "http"},
                                        {"pathtmp", "tmp"},
                                        {"pathspool", "spool"},
                                        {"patharticles", "spool/articles"},
                                        {"pathoverview", "spool/overview"},
                                        {"pathoutgoing", "spool/outgoing"},
                                        {"pathincoming", "spool/incoming"},
                                        {"patharchive", "spool/archive"}}) {
            std::filesystem::create_directories(folder / path);
            conf += std::string(key) + ": " + (folder / path) + "\n";
        }
        // No load is too high for a test, and no article too large.
        conf += "pathhost: test.example\ndomain: example\nmta: \"/bin/true %s\"\nport: " + feedPort.text() +
                "\nbindaddress: 127.0.0.1\novmethod: tradindexed\nhismethod: hisv6\nenableoverview: true\n"
                "pgpverify: false\ndoinnwatch: false\nnnrpdloadlimit: 0\nmaxartsize: 0\nlocalmaxartsize: 0\n"
                "checkincludedtext: false\n";
        folder.write("etc/inn.conf", conf);
        folder.write("etc/storage.conf", "method tradspool {\n newsgroups: *\n class: 0\n}\n");
        folder.write("etc/newsfeeds", "ME:*::\n");
        folder.write("etc/incoming.conf", "peer ME {\n hostname: \"localhost, 127.0.0.1\"\n}\n");
        folder.write("etc/readers.conf",
                     "auth \"local\" {\n hosts: \"localhost, 127.0.0.1\"\n default: \"<local>\"\n}\n"
                     "access \"local\" {\n users: \"<local>\"\n newsgroups: \"*\"\n access: RPA\n}\n");
        folder.write("db/active", "control 0000000000 0000000001 n\ncontrol.cancel 0000000000 0000000001 n\n"
                                  "junk 0000000000 0000000001 n\nmisc.test 0000000000 0000000001 y\n");
        folder.write("db/newsgroups", "misc.test\tTests.\n");
        folder.write("db/active.times", "");
        folder.write("db/history", "");
        run({"chmod", "755", folder.path()});
        run({"chown", "-R", "news:news", folder.path()});
        run(program("makedbz", {"-i", "-o"}));
        return program("innd", {"-d", "-f", "-P", feedPort.text()});
    }

    TempDir folder;
    ReservedPort feedPort;
    ReservedPort port;
    Server innd;
    Server nnrpd;
    NntpHost nntp;
};

TEST_F(InnInterop, PostsAFileThatReadsBackByteForByte) {
    std::string body;
    for (int line = 0; body.size() < (512 << 10); ++line)
        body += (line % 7 == 0 ? "." : "") + std::string(static_cast<std::size_t>(line % 90), 'a' + line % 26) + "\r\n";
    body += ".\r\n\r\nlast line\r\n";
    const std::string file = folder.write("article", body);
    nntp.set(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test");
    nntp.set(CORVANE_NNTP_PROP_FROM, "Ann <ann@example.com>");
    nntp.set(CORVANE_NNTP_PROP_SUBJECT, "from a file");
    nntp.set(CORVANE_NNTP_PROP_OTHER_HEADERS, "Message-ID: <inn1@example.com>");
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_FILE, file);
    ASSERT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE), success);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_LAST_REPLY), "240 Article received <inn1@example.com>");

    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "<inn1@example.com>");
    const std::string fetched = nntp.text(CORVANE_NNTP_PROP_ARTICLE_TEXT);
    EXPECT_EQ(fetched.size(), body.size());
    EXPECT_TRUE(fetched == body);
}

} // namespace
} // namespace corvane::test
