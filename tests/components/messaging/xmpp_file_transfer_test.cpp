// File transfer over an XMPP session against a scripted peer that plays both the server and the other party: files
// each way in blocks, the host's answers, and what a peer or a stranger that breaks the protocol gets in return.
#include "components/messaging/xmpp/xmpp_file_transfer.h"
#include "components/messaging/xmpp/xmpp_session.h"
#include "support/files.h"
#include "support/peers/scripted_peer.h"
#include "support/status.h"
#include "support/wait.h"

#include <gmock/gmock.h>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {
namespace {

/// The line with each mention of the folder in its place.
std::string withFolderShownAs(std::string line, const std::string& folder, std::string_view shown) {
    // The search goes on behind the inserted text, so a replacement that contained the folder
    // would not be replaced again. The folder must not be empty, since an empty text is found at
    // each position and the loop would not end.
    for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at + shown.size()))
        line.replace(at, folder.size(), shown);
    return line;
}

using namespace std::literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view header =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
    "id='s1' from='example.org' version='1.0'>";
// The client sends this header twice in a login, once at the start and once more after the SASL
// success, because XMPP restarts the stream there.
constexpr std::string_view ourHeader = "<?xml version='1.0'?><stream:stream to='example.org' xmlns='jabber:client' "
                                       "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";

// The condition comes without a code or a text, so the host sees it as the bare "XMPP protocol
// error.".
constexpr std::string_view forbidden =
    "<error type='cancel'><forbidden xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>";
// Ids and session names are drawn from one counter. The bind of the login takes 1, the offer 2,
// the sid 3, and the open that follows an accepted offer 4. One more stanza with an id before the
// offer would shift the numbers in these scripts.
constexpr std::string_view offerId = "00000002";
constexpr std::string_view ourSid = "XMPPFile00000003";
constexpr std::string_view bob = "bob@example.org/pc";
// The stranger: it sends stanzas with the right id or sid from the wrong address, which must
// neither move nor end bob's transfer.
constexpr std::string_view mallory = "mallory@evil.example/x";
// Used in both directions: bob sends it to accept our offer, and the client has to send exactly
// this to accept his.
constexpr std::string_view acceptIbb = "<si xmlns='http://jabber.org/protocol/si'><feature "
                                       "xmlns='http://jabber.org/protocol/feature-neg'><x xmlns='jabber:x:data' "
                                       "type='submit'><field var='stream-method'><value>"
                                       "http://jabber.org/protocol/ibb</value></field></x></feature></si>";

/// Logs in without TLS as alice@example.org/r.
void logIn(Wire& client) {
    client.expect(ourHeader);
    client.send(concat({header, "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                                "<mechanism>PLAIN</mechanism></mechanisms></stream:features>"}));
    // Only the end of the element is waited for, so the encoded credentials are not compared.
    client.readUntil("</auth>");
    client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
    client.expect(ourHeader);
    client.send(
        concat({header, "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>"}));
    client.readUntil("</iq>");
    // The result must carry the id of the client's bind request, which is the first id it draws.
    client.send("<iq type='result' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                "<jid>alice@example.org/r</jid></bind></iq>");
}

// The host gets this error whenever a result, data packet or close belongs to no transfer the
// client has with its sender. Each probe leaves one such line in the log, so it ends most of the
// expected logs below.
const std::string unknownSession = "Error 611 XMPP file transfer protocol error: Unknown file transfer session.";

// Gives eight upper-case hex digits, padded with zeros: 5 becomes 00000005 and 10 becomes
// 0000000A. The ninth char holds the terminating zero.
std::string idOf(int number) {
    char id[9];
    std::snprintf(id, sizeof id, "%08X", number);
    return id;
}

// A stanza from the other party to alice. Without a payload the element closes itself, which is
// the form of a plain acknowledgement.
std::string iq(std::string_view from, std::string_view id, std::string_view type, std::string_view payload = {}) {
    return concat({"<iq from='", from, "' to='alice@example.org/r' id='", id, "' type='", type, "'",
                   payload.empty() ? "/>" : concat({">", payload, "</iq>"})});
}

/// What we send, with single quotes.
std::string ours(std::string_view to, std::string_view id, std::string_view type, std::string_view payload = {}) {
    return concat({"<iq from='alice@example.org/r' to='", to, "' id='", id, "' type='", type, "'",
                   payload.empty() ? "/>" : concat({">", payload, "</iq>"})});
}

std::string stanzaError(std::string_view to, std::string_view id, std::string_view condition) {
    return ours(
        to, id, "error",
        concat({"<error type='cancel'><", condition, " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>"}));
}

// Leaves the start tag open for rest to finish: "/>" for a close, more attributes and "/>" for an
// open, and attributes, content and end tag for a data packet. Called without rest it gives
// incomplete XML.
std::string ibb(std::string_view element, std::string_view sid, std::string_view rest = {}) {
    return concat({"<", element, " xmlns='http://jabber.org/protocol/ibb' sid='", sid, "'", rest});
}

// The block must already be in base64, and seq counts the packets of one session from 0.
std::string data(std::string_view sid, int seq, std::string_view base64) {
    return ibb("data", sid, concat({" seq='", std::to_string(seq), "'>", base64, "</data>"}));
}

// The unsupported bytestreams method is listed first, so the client has to look through the
// options to find the in-band one. Passing another method leaves it nothing to accept. The sid
// becomes the id of the si element, and the attributes go in unescaped.
std::string offer(std::string_view sid, std::string_view fileAttributes,
                  std::string_view method = "http://jabber.org/protocol/ibb") {
    return concat({"<si xmlns='http://jabber.org/protocol/si' id='", sid,
                   "' profile='http://jabber.org/protocol/si/profile/file-transfer'><file "
                   "xmlns='http://jabber.org/protocol/si/profile/file-transfer' ",
                   fileAttributes,
                   "/><feature xmlns='http://jabber.org/protocol/feature-neg'><x xmlns='jabber:x:data' type='form'>"
                   "<field var='stream-method' type='list-single'><option><value>http://jabber.org/protocol/"
                   "bytestreams</value></option><option><value>",
                   method, "</value></option></field></x></feature></si>"});
}

/// A session with the transfers wired as the engine wires them, and the host's events as text.
class Client : public XmppSession, private EventSink {
public:
    explicit Client(int port) {
        EventChannel::EventSet wanted;
        for (const Event event : {Event::Error, Event::StartTransfer, Event::Transfer, Event::EndTransfer})
            wanted.set(static_cast<std::size_t>(event));
        // Must come before the login, so that no event is raised while the log is not yet
        // attached.
        events().connect(*this, wanted);
        EXPECT_OK(setRemotePort(port));
        // The script speaks plain text, so the session must not start TLS. The two domains differ
        // on purpose: the connection goes to this machine, while the stream header names
        // example.org.
        startMode = SslStartMode::None;
        domains.imServer = "localhost";
        domains.serverDomain = "example.org";
        setTimeout(20);
    }

    /// Serves the connection until the condition holds.
    template <typename Condition>
    void pumpUntil(Condition condition) {
        // The deadline turns a condition that never comes true into a failed expectation instead
        // of a test that hangs. The test carries on after that failure, so callers must not rely
        // on the condition.
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            doEvents();
        EXPECT_TRUE(condition());
    }
    // Looks at the last line only, so it turns false again if any event follows the end. Tests
    // that expect an error after EndTransfer wait for the length of the log instead.
    bool ended() const { return !log.empty() && log.back().starts_with("EndTransfer"); }

    XmppFileTransfers files{*this};
    std::vector<std::string> log;
    // The bytes of each Transfer event, kept out of the log so that its lines stay readable.
    std::vector<std::string> received;
    // Written into the answer of each StartTransfer event: 1 takes the transfer and 0 refuses it.
    int accept = 1;
    // The name the host puts in place of the offered one. Unset leaves the name alone, whereas an
    // empty string hands back an empty name, which is a case of its own.
    std::optional<std::string> rename;
    /// Cancels in the Transfer event of that number, from 1.
    int cancelAt = 0;
    /// Logs each stanza sent, among the events.
    bool logSent = false;

private:
    void onElement(const XmppElement& element) override {
        if (element.item.localName == "iq")
            files.handleIq(element.root());
    }
    // Error stanzas reach the session by this separate call and not through onElement, so both
    // have to be passed on, or a refused offer would never end its transfer.
    void onErrorStanza(const XmppElement& element) override { files.handleError(element.root()); }
    void onTrace(int direction, std::string_view text) override {
        if (logSent && direction == 0)
            log.push_back(concat({"Sent ", text}));
    }
    // The transfers end first, so the host has its EndTransfer for each open one before the
    // session deals with the loss itself.
    void onDisconnected(const Status& reason) override {
        files.endAll();
        XmppSession::onDisconnected(reason);
    }

    void deliver(Event event, std::span<const EventArgument> arguments) override {
        std::vector<std::string> shown;
        // An argument is shown according to its type. The in-out integers, which are the accept
        // and cancel answers, match no branch and so never appear in a line, and byte blocks go to
        // received.
        for (const EventArgument& argument : arguments) {
            if (const auto* text = std::get_if<std::string_view>(&argument))
                shown.emplace_back(*text);
            else if (const auto* number = std::get_if<int>(&argument))
                shown.push_back(std::to_string(*number));
            else if (const auto* size = std::get_if<std::int64_t>(&argument))
                shown.push_back(std::to_string(*size));
            else if (const auto* name = std::get_if<InOut<std::string>>(&argument))
                shown.push_back(*name->variable);
            else if (const auto* bytes = std::get_if<Bytes>(&argument))
                received.emplace_back(bytes->data);
        }
        std::string line;
        // Empty values still add their space. A send to bob has no domain, resource or date, so
        // bob, "", "", notes.txt, "" and 6 become "bob", three spaces, "notes.txt", two spaces and
        // "6".
        for (const std::string& item : shown)
            line += (line.empty() && &item == &shown.front() ? "" : " ") + item;
        switch (event) {
        case Event::StartTransfer:
            // Logged before the answers are written, so the line shows the name as it was offered
            // and not the one from rename.
            log.push_back("StartTransfer " + line);
            if (rename)
                *std::get<InOut<std::string>>(arguments[5]).variable = *rename;
            *std::get<InOut<int>>(arguments[8]).variable = accept;
            break;
        case Event::Transfer:
            log.push_back("Transfer " + line);
            // The count is raised before the comparison, so the first event is number 1 and the
            // default cancelAt of 0 never matches.
            if (++transfers == cancelAt)
                *std::get<InOut<int>>(arguments[6]).variable = 1;
            break;
        case Event::EndTransfer:
            log.push_back("EndTransfer " + line);
            break;
        default:
            log.push_back("Error " + line);
        }
    }

    // Counts over the life of the client and not for each transfer, which is enough here because
    // each test that cancels uses a fresh client.
    int transfers = 0;
};

/// Runs the script as the server, logs the client in, and serves it until the script is done.
struct Exchange {
    // The order of the members matters. The script sets done and the client needs the peer's port,
    // so done comes first, then peer, then client. Destruction runs the other way, so the client
    // goes while the peer and the flag still exist.
    explicit Exchange(std::function<void(Wire&)> script)
        : peer([this, script = std::move(script)](Wire& client) {
              logIn(client);
              // What the server sends after the login comes once the login is over.
              client.expect("<presence/>");
              script(client);
              // Set only after the last expectation of the script, and ahead of readToEnd, which
              // waits for the client to leave and would otherwise keep finish() waiting too.
              done = true;
              client.readToEnd();
          }),
          client(peer.port()) {
        EXPECT_OK(client.login("alice", "secret"));
        // The mark that the script waits for before it sends anything. Without it the first
        // stanzas of the script could arrive while the login is still reading.
        EXPECT_OK(client.sendStanza("<presence/>"));
    }
    // Returns when the script is done, which can be before the client has handled the last stanza
    // sent to it. Tests that check events caused by that stanza pump once more for them.
    void finish() {
        client.pumpUntil([&] { return done.load(); });
    }

    // Atomic because the script sets it while pumpUntil reads it in the test's own thread.
    std::atomic<bool> done = false;
    ScriptedPeer peer;
    Client client;
};

// The client writes type and id before to and from in an offer, unlike in its other requests, so
// ours() cannot build this text.
std::string offered(std::string_view to, std::string_view name, std::string_view size) {
    return concat({"<iq type='set' id='", offerId, "' to='", to,
                   "' from='alice@example.org/r'><si xmlns='http://jabber.org/protocol/si' id='", ourSid,
                   "' profile='http://jabber.org/protocol/si/profile/file-transfer'><file "
                   "xmlns='http://jabber.org/protocol/si/profile/file-transfer' name='",
                   name, "' size='", size,
                   "'/><feature xmlns='http://jabber.org/protocol/feature-neg'><x xmlns='jabber:x:data' "
                   "type='form'><field var='stream-method' type='list-single'><option><value>"
                   "http://jabber.org/protocol/ibb</value></option></field></x></feature></si></iq>"});
}

TEST(XmppFileTransfer, SendsAFileInBlocksToTheResourceThatAccepts) {
    // Base64 from RFC 4648 section 10.
    struct Case {
        std::string content;
        std::vector<std::string> blocks;
        std::vector<std::string> progress;
    };
    // With blocks of 3 bytes, foobar takes two packets, and the progress is 3 of 6 bytes, 50
    // percent, then 6 of 6, 100. The empty file has no packet and no Transfer event, but it is
    // still opened, closed and reported as sent.
    const std::vector<Case> cases{
        {"", {}, {}},
        {"foo", {"Zm9v"}, {"0 XMPPFile00000003 notes.txt 3 100"}},
        {"foobar", {"Zm9v", "YmFy"}, {"0 XMPPFile00000003 notes.txt 3 50", "0 XMPPFile00000003 notes.txt 6 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const TempDir dir;
        const std::string size = std::to_string(c.content.size());
        Exchange exchange([&](Wire& client) {
            client.expect(offered("bob@example.org", "notes.txt", size));
            // A stranger cannot take the offer, nor end it; the probe's answer shows that nothing went out before.
            client.send(iq(mallory, offerId, "result", acceptIbb) + iq(mallory, offerId, "error", forbidden) +
                        iq(bob, "probe", "set", ibb("close", "nosuch", "/>")));
            // The probe has bob's own address but an unknown sid, so it is refused without
            // touching the pending offer.
            client.expect(stanzaError(bob, "probe", "item-not-found"));
            client.send(iq(bob, offerId, "result", acceptIbb));
            client.expect(ours(bob, "00000004", "set", ibb("open", ourSid, " block-size='3'/>")));
            // The id of the client's last request. The next one goes out only after this one has
            // its result, so foobar uses 4 for the open, 5 and 6 for the data and 7 for the close.
            int id = 4;
            for (std::size_t seq = 0; seq < c.blocks.size(); ++seq) {
                client.send(iq(bob, idOf(id), "result"));
                ++id;
                client.expect(ours(bob, idOf(id), "set", data(ourSid, static_cast<int>(seq), c.blocks[seq])));
            }
            // Acknowledges the last block, or the open itself when the file is empty and the loop
            // did not run.
            client.send(iq(bob, idOf(id), "result"));
            client.expect(ours(bob, idOf(id + 1), "set", ibb("close", ourSid, "/>")));
        });
        Client& client = exchange.client;
        client.files.localFile = dir.write("notes.txt", c.content);
        client.files.blockSize = 3;
        ASSERT_OK(client.files.sendFile("bob"));
        exchange.finish();
        // The script ends on the client's close stanza, so the EndTransfer event may still be to
        // come when finish() returns.
        client.pumpUntil([&] { return client.ended(); });
        // The three errors come from the stanzas ahead of bob's answer, in their order: mallory's
        // result, mallory's error and bob's probe. None of them ends the transfer, whose progress
        // lines follow.
        std::vector<std::string> expected{"StartTransfer 0 XMPPFile00000003 bob   notes.txt  " + size, unknownSession,
                                          "Error 600 XMPP protocol error.", unknownSession};
        for (const std::string& line : c.progress)
            expected.push_back("Transfer " + line);
        expected.push_back("EndTransfer 0 XMPPFile00000003 notes.txt 1");
        EXPECT_EQ(client.log, expected);
        EXPECT_THAT(client.files.list(), IsEmpty());
    }
}

/// Reads what we send until the next probe's answer, which shows that nothing else went out before it.
void probe(Wire& client) {
    // Handling this also puts one unknownSession line in the client's log, which is the last line
    // of the tails of scripts that probe.
    client.send(iq(bob, "probe", "set", ibb("close", "nosuch", "/>")));
    client.expect(stanzaError(bob, "probe", "item-not-found"));
}

TEST(XmppFileTransfer, EndsOurTransferOnEveryBadTurnAndTellsTheHost) {
    struct Case {
        std::string_view name;
        std::function<void(Wire&)> script;
        // The last lines of the log, compared without what comes before them. The order of
        // EndTransfer and Error is part of the check, since it differs from case to case.
        std::vector<std::string> tail;
        int accept = 1;
        int cancelAt = 0;
        // Puts a folder where the file should be. It can be opened but not read, so the failure
        // comes only after the offer has been accepted.
        bool directory = false;
    };
    // Reads the offer, accepts it as bob, then reads the open and acknowledges it. The next stanza
    // the client sends has the id 00000005: the first block, or a close when there is none to
    // send.
    const auto acceptAndOpen = [](Wire& client) {
        client.readUntil("</iq>");
        client.send(iq(bob, offerId, "result", acceptIbb));
        client.readUntil("</iq>");
        client.send(iq(bob, "00000004", "result"));
    };
    const std::string ended = "EndTransfer 0 XMPPFile00000003 notes.txt 0";
    const std::vector<Case> cases{
        {"refused offer",
         [](Wire& client) {
             client.readUntil("</iq>");
             client.send(iq(bob, offerId, "error", forbidden));
             probe(client);
         },
         {ended, "Error 600 XMPP protocol error.", unknownSession}},
        {"answer without the in-band bytestream",
         [](Wire& client) {
             client.readUntil("</iq>");
             std::string answer(acceptIbb);
             // The first "ibb" in the text is the end of the chosen method, so bob now picks a
             // method that was not offered to him.
             answer.replace(answer.find("ibb"), 3, "bytestreams");
             client.send(iq(bob, offerId, "result", answer));
             probe(client);
         },
         {"Error 611 XMPP file transfer protocol error: Miss field element.", ended, unknownSession}},
        {"empty answer",
         [](Wire& client) {
             client.readUntil("</iq>");
             client.send(iq(bob, offerId, "result"));
             probe(client);
         },
         {"Error 611 XMPP file transfer protocol error: Miss field element.", ended, unknownSession}},
        {"receiver's close",
         [&](Wire& client) {
             acceptAndOpen(client);
             client.expect(ours(bob, "00000005", "set", data(ourSid, 0, "Zm9v")));
             client.send(iq(bob, "c1", "set", ibb("close", ourSid, "/>")));
             // The client acknowledges the close and sends none of its own, which the probe then
             // confirms.
             client.expect(ours(bob, "c1", "result"));
             probe(client);
         },
         {"Transfer 0 XMPPFile00000003 notes.txt 3 50", ended, unknownSession}},
        {"cancel",
         [&](Wire& client) {
             acceptAndOpen(client);
             // The Transfer event comes before its block is sent. A cancel there therefore keeps
             // the block back, and the close takes the id 00000005 that the data would have had.
             client.expect(ours(bob, "00000005", "set", ibb("close", ourSid, "/>")));
             probe(client);
         },
         {"Transfer 0 XMPPFile00000003 notes.txt 3 50", ended, unknownSession},
         1,
         1},
        {"read error",
         [&](Wire& client) {
             acceptAndOpen(client);
             client.expect(ours(bob, "00000005", "set", ibb("close", ourSid, "/>")));
             probe(client);
         },
         {"EndTransfer 0 XMPPFile00000003 notes.txt 0",
          "Error 6 Error reading from local file (<dir>/notes.txt: Is a directory).", unknownSession},
         1,
         0,
         true},
        {"lost connection",
         [&](Wire& client) {
             acceptAndOpen(client);
             client.expect(ours(bob, "00000005", "set", data(ourSid, 0, "Zm9v")));
             // Ends only the server's sending side. No probe can follow, so the tail stops at the
             // EndTransfer that the disconnect brings about.
             client.shutdownWrite();
         },
         {"Transfer 0 XMPPFile00000003 notes.txt 3 50", ended}},
        {"host refuses", [](Wire&) {}, {ended}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        Exchange exchange(c.script);
        Client& client = exchange.client;
        if (c.directory)
            ASSERT_EQ(mkdir((dir / "notes.txt").c_str(), 0700), 0);
        else
            dir.write("notes.txt", "foobar");
        client.files.localFile = dir / "notes.txt";
        client.files.blockSize = 3;
        client.accept = c.accept;
        client.cancelAt = c.cancelAt;
        // Succeeds in each case, even when the host refuses its own transfer: that shows as
        // EndTransfer with 0 and not as an error of the call.
        ASSERT_OK(client.files.sendFile("bob"));
        exchange.finish();
        // A StartTransfer line precedes each tail, so the log has to grow longer than the tail
        // before the tail is complete.
        client.pumpUntil([&] { return client.log.size() > c.tail.size(); });
        // Stops the test if the wait ran out, because stepping back over more lines than the log
        // has would be undefined.
        ASSERT_GT(client.log.size(), c.tail.size());
        std::vector<std::string> tail(client.log.end() - std::ssize(c.tail), client.log.end());
        for (std::string& line : tail)
            line = withFolderShownAs(line, dir.path(), "<dir>");
        EXPECT_EQ(tail, c.tail);
        EXPECT_THAT(client.files.list(), IsEmpty());
    }
}

TEST(XmppFileTransfer, SendFileRefusesWhatItCannotSend) {
    const TempDir dir;
    Exchange exchange([](Wire&) {});
    Client& client = exchange.client;
    EXPECT_EQ(outcomeOf(client.files.sendFile("bob")),
              (Outcome{CORVANE_ERR_XMPP_NO_LOCAL_FILE, "LocalFile cannot be empty."}));
    client.files.localFile = dir.write("notes.txt", "foobar");
    // The two values just outside the range. The upper limit itself, 65535, is accepted below.
    for (const int size : {0, 65536}) {
        client.files.blockSize = size;
        EXPECT_EQ(outcomeOf(client.files.sendFile("bob")),
                  (Outcome{CORVANE_ERR_XMPP_INVALID_ARGUMENT, "BlockSize must be between 1 and 65535."}));
    }
    client.files.blockSize = 65535;
    // The checks before the event all pass this time, and it is the host that empties the name in
    // its answer.
    client.rename = "";
    EXPECT_EQ(outcomeOf(client.files.sendFile("bob")),
              (Outcome{CORVANE_ERR_XMPP_FILE_TRANSFER, "Cannot send file: filename cannot be empty."}));
    client.files.localFile = dir / "missing";
    EXPECT_EQ(outcomeOf(client.files.sendFile("bob")),
              (Outcome{CORVANE_ERR_FILE_OPEN,
                       "Error opening local file (" + dir / "missing" + ": No such file or directory)."}));
    exchange.finish();
    // Only the call with the emptied name got as far as asking the host. The others fail earlier,
    // without an event and without using up an id, so the sid is still the one with 3. EndTransfer
    // shows the name from before the host's answer.
    EXPECT_EQ(client.log, (std::vector<std::string>{"StartTransfer 0 XMPPFile00000003 bob   notes.txt  6",
                                                    "EndTransfer 0 XMPPFile00000003 notes.txt 0"}));
    EXPECT_THAT(client.files.list(), IsEmpty());
}

constexpr std::string_view theirSid = "s1";

TEST(XmppFileTransfer, ReceivesAFileIntoLocalDirectoryFromThePeerAlone) {
    const TempDir dir;
    Exchange exchange([](Wire& client) {
        // The name carries a path that leads out of the folder. Only its last part, report.txt,
        // may reach the host and the disk.
        client.send(iq(bob, "o1", "set", offer(theirSid, "name='../up/report.txt' size='6' date='1969-07-21'")));
        client.expect(ours(bob, "o1", "result", acceptIbb));
        client.send(iq(bob, "i1", "set", ibb("open", theirSid, " block-size='3'/>")));
        client.expect(ours(bob, "i1", "result"));
        // A stranger who knows the sid feeds nothing and ends nothing: bob's first packet is still seq 0.
        client.send(iq(mallory, "m1", "set", data(theirSid, 0, "eHh4")) +
                    iq(mallory, "m2", "set", ibb("close", theirSid, "/>")));
        // The answer is the same as for a sid that does not exist, so it does not tell the
        // stranger that the session is there.
        client.expect(stanzaError(mallory, "m1", "item-not-found"));
        client.expect(stanzaError(mallory, "m2", "item-not-found"));
        client.send(iq(bob, "d1", "set", data(theirSid, 0, "Zm9v")));
        client.expect(ours(bob, "d1", "result"));
        client.send(iq(bob, "d2", "set", data(theirSid, 1, "YmFy")));
        client.expect(ours(bob, "d2", "result"));
        client.send(iq(bob, "c1", "set", ibb("close", theirSid, "/>")));
        client.expect(ours(bob, "c1", "result"));
    });
    Client& client = exchange.client;
    // The offer may already be on its way, but the client handles it only while finish() serves
    // the connection, so settings made here are in time.
    client.files.localDirectory = dir.path();
    exchange.finish();
    EXPECT_EQ(client.log,
              (std::vector<std::string>{"StartTransfer 1 s1 bob example.org pc report.txt 1969-07-21 6", unknownSession,
                                        unknownSession, "Transfer 1 s1 report.txt 3 50",
                                        "Transfer 1 s1 report.txt 6 100", "EndTransfer 1 s1 report.txt 1"}));
    EXPECT_THAT(client.received, ElementsAre("foo", "bar"));
    EXPECT_EQ(dir.list(), std::vector<std::string>{"report.txt"});
    EXPECT_EQ(readFile(dir / "report.txt"), "foobar");
    EXPECT_THAT(client.files.list(), IsEmpty());
}

TEST(XmppFileTransfer, RefusesWhatBreaksAReceivedTransferAndWritesNothingOutsideIt) {
    struct Case {
        std::string_view name;
        std::string_view file;
        std::function<void(Wire&)> script;
        std::vector<std::string> tail;
        // What is at notes.txt afterwards: its text, "(none)" when nothing is there, or "(link)"
        // for a symbolic link. An empty string means that a file was created but got no bytes.
        std::string content;
        // Runs after the receiving folder is set and before the offer is handled, so it can
        // prepare the folder or change the settings and the host's answers.
        std::function<void(Client&, const TempDir&)> setup = [](Client&, const TempDir&) {};
    };
    // Bob leaves out block-size here, and the client opens the session all the same.
    const auto accepted = [](Wire& client) {
        client.readUntil("</iq>");
        client.send(iq(bob, "i1", "set", ibb("open", theirSid, "/>")));
        client.expect(ours(bob, "i1", "result"));
    };
    const auto refused = [](std::string_view id, std::string_view condition) {
        // Copies both views into the returned function. The texts they point to must outlive it,
        // which holds for the literals passed below. The result serves as a whole script or as one
        // step of a longer one.
        return [=](Wire& client) { client.expect(stanzaError(bob, id, condition)); };
    };
    const std::string ended = "EndTransfer 1 s1 notes.txt 0";
    const std::vector<Case> cases{
        {"data before the open",
         "name='notes.txt'",
         [&](Wire& client) {
             client.readUntil("</iq>");
             // Accepting an offer creates no file, so after this refusal nothing is in the folder.
             client.send(iq(bob, "d1", "set", data(theirSid, 0, "Zm9v")));
             refused("d1", "unexpected-request")(client);
         },
         {ended},
         "(none)"},
        {"a second open",
         "name='notes.txt'",
         [&](Wire& client) {
             accepted(client);
             client.send(iq(bob, "d1", "set", data(theirSid, 0, "Zm9v")));
             client.expect(ours(bob, "d1", "result"));
             // The second open ends the running transfer, but the block already written stays on
             // the disk.
             client.send(iq(bob, "i2", "set", ibb("open", theirSid, "/>")));
             refused("i2", "unexpected-request")(client);
         },
         {"Transfer 1 s1 notes.txt 3 -1", ended},
         "foo"},
        {"a packet out of sequence",
         "name='notes.txt'",
         [&](Wire& client) {
             accepted(client);
             // The file exists since the open, and the refused packet leaves it empty.
             client.send(iq(bob, "d1", "set", data(theirSid, 1, "Zm9v")));
             refused("d1", "unexpected-request")(client);
         },
         {ended},
         ""},
        {"only a set is acted on",
         "name='notes.txt'",
         [&](Wire& client) {
             accepted(client);
             // The get and the result carry other bytes under the same seq. Neither is answered or
             // written: the next stanza read is the answer to d1, and the file holds only foo. The
             // -1 in its event is the percentage when the offer gave no size.
             client.send(iq(bob, "g1", "get", data(theirSid, 0, "eHh4")) +
                         iq(bob, "r1", "result", data(theirSid, 0, "eHh4")) +
                         iq(bob, "d1", "set", data(theirSid, 0, "Zm9v")));
             client.expect(ours(bob, "d1", "result"));
             client.send(iq(bob, "c1", "set", ibb("close", theirSid, "/>")));
             client.expect(ours(bob, "c1", "result"));
         },
         {"Transfer 1 s1 notes.txt 3 -1", "EndTransfer 1 s1 notes.txt 1"},
         "foo"},
        {"an existing file",
         "name='notes.txt'",
         [&](Wire& client) {
             client.readUntil("</iq>");
             client.send(iq(bob, "i1", "set", ibb("open", theirSid, "/>")));
             // The offer itself was accepted. The name is tried only when the file is to be
             // created, at the open, and so the refusal comes there.
             refused("i1", "not-acceptable")(client);
         },
         {"Error 613 LocalFile exists and Overwrite is set to False.", ended},
         "old",
         [](Client&, const TempDir& dir) { dir.write("notes.txt", "old"); }},
        {"a link planted there",
         "name='notes.txt'",
         [&](Wire& client) {
             client.readUntil("</iq>");
             client.send(iq(bob, "i1", "set", ibb("open", theirSid, "/>")));
             refused("i1", "not-acceptable")(client);
         },
         {ended, "Error 4 Error creating local file (<dir>/notes.txt: Too many levels of symbolic links)."},
         "(link)",
         [](Client& client, const TempDir& dir) {
             // With overwriting allowed, the existing name is no longer a reason to refuse, so
             // what stops the open is the link itself.
             client.files.overwrite = true;
             ASSERT_EQ(symlink(dir.write("outside/precious", "keep").c_str(), (dir / "notes.txt").c_str()), 0);
         }},
        {"a name that is no file",
         "name='up/..'",
         [&](Wire& client) {
             // The last part of up/.. is "..", which the host is shown as the name, but no file
             // can be created under it.
             client.readUntil("</iq>");
             client.send(iq(bob, "i1", "set", ibb("open", theirSid, "/>")));
             refused("i1", "not-acceptable")(client);
         },
         {"EndTransfer 1 s1 .. 0", "Error 4 Error creating local file."},
         "(none)"},
        {"the host cancels",
         "name='notes.txt'",
         [&](Wire& client) {
             accepted(client);
             client.send(iq(bob, "d1", "set", data(theirSid, 0, "Zm9v")));
             // The event precedes the write, so after a cancel the file stays empty although the
             // block had arrived.
             refused("d1", "not-acceptable")(client);
         },
         {"Transfer 1 s1 notes.txt 3 -1", ended},
         "",
         [](Client& client, const TempDir&) { client.cancelAt = 1; }},
        {"the host refuses",
         "name='notes.txt'",
         refused("o1", "not-acceptable"),
         {ended},
         "(none)",
         [](Client& client, const TempDir&) { client.accept = 0; }},
        {"the host gives no name",
         "name='notes.txt'",
         refused("o1", "bad-request"),
         {ended, "Error 611 Cannot send file: filename cannot be empty."},
         "(none)",
         [](Client& client, const TempDir&) { client.rename = ""; }},
        {"a close before the open",
         "name='notes.txt' size='0'",
         [&](Wire& client) {
             client.readUntil("</iq>");
             client.send(iq(bob, "c1", "set", ibb("close", theirSid, "/>")));
             // The close is acknowledged, yet the transfer counts as failed. The offered size of 0
             // would already be reached, but the session was never opened.
             client.expect(ours(bob, "c1", "result"));
         },
         {ended},
         "(none)"},
        {"no folder: the bytes only in the events, and no size to reach",
         "name='notes.txt'",
         [&](Wire& client) {
             // With no folder the transfer runs its normal course and reports success, and nothing
             // is written.
             accepted(client);
             client.send(iq(bob, "d1", "set", data(theirSid, 0, "Zm9v")));
             client.expect(ours(bob, "d1", "result"));
             client.send(iq(bob, "c1", "set", ibb("close", theirSid, "/>")));
             client.expect(ours(bob, "c1", "result"));
         },
         {"Transfer 1 s1 notes.txt 3 -1", "EndTransfer 1 s1 notes.txt 1"},
         "(none)",
         [](Client& client, const TempDir&) { client.files.localDirectory.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        Exchange exchange([&](Wire& client) {
            client.send(iq(bob, "o1", "set", offer(theirSid, c.file)));
            c.script(client);
        });
        Client& client = exchange.client;
        client.files.localDirectory = dir.path();
        c.setup(client, dir);
        exchange.finish();
        client.pumpUntil([&] { return client.log.size() > c.tail.size(); });
        ASSERT_GT(client.log.size(), c.tail.size());
        std::vector<std::string> tail(client.log.end() - std::ssize(c.tail), client.log.end());
        for (std::string& line : tail)
            line = withFolderShownAs(line, dir.path(), "<dir>");
        EXPECT_EQ(tail, c.tail);
        struct stat status {};
        // lstat looks at the name itself, so a link is seen as a link and not as the file it leads
        // to.
        const std::string content = lstat((dir / "notes.txt").c_str(), &status) != 0 ? "(none)"
                                    : S_ISLNK(status.st_mode)                        ? "(link)"
                                                                                     : readFile(dir / "notes.txt");
        EXPECT_EQ(content, c.content);
        if (c.name == "a link planted there") {
            // The file behind the link, written by the setup, must be untouched.
            EXPECT_EQ(readFile(dir / "outside/precious"), "keep");
        }
        EXPECT_THAT(client.files.list(), IsEmpty());
    }
}

TEST(XmppFileTransfer, TellsTheHostOfAnOfferItCannotTakeBeforeRefusingIt) {
    const std::string noFile = "<si xmlns='http://jabber.org/protocol/si' id='s1' "
                               "profile='http://jabber.org/protocol/si/profile/file-transfer'/>";
    // Cuts out everything from the feature element up to the closing tag of si, which leaves a
    // file without any method to choose.
    std::string noField = offer(theirSid, "name='a'");
    noField.replace(noField.find("<feature"), noField.find("</si>") - noField.find("<feature"), "");
    // With socks5 in the second option, neither offered method is one the client takes. The offer
    // without a file lacks the feature element as well, and the missing file is what gets
    // reported.
    const struct {
        std::string si;
        std::string_view condition;
        std::string_view error;
    } cases[] = {
        {offer(theirSid, "name='a'", "http://jabber.org/protocol/socks5"), "service-unavailable",
         "Error 611 XMPP file transfer protocol error: Cannot found IBB protocol."},
        {noField, "bad-request", "Error 611 XMPP file transfer protocol error: Miss field element."},
        {noFile, "bad-request", "Error 611 XMPP file transfer protocol error: Miss file element."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.error);
        const std::string refusal = stanzaError(bob, "o1", test.condition);
        Exchange exchange([&](Wire& client) {
            client.send(iq(bob, "o1", "set", test.si));
            client.expect(refusal);
        });
        // Switched on after the login, so the log holds only what follows the offer. Events and
        // sent stanzas then share one list, which is what makes their order visible.
        exchange.client.logSent = true;
        exchange.finish();
        exchange.client.pumpUntil([&] { return exchange.client.log.size() >= 2; });
        // No StartTransfer comes before the error: the host is never asked about an offer the
        // client cannot take.
        EXPECT_EQ(exchange.client.log, (std::vector<std::string>{std::string(test.error), "Sent " + refusal}));
        EXPECT_THAT(exchange.client.files.list(), IsEmpty());
    }
}

} // namespace
} // namespace corvane::test
