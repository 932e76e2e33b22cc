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

using namespace std::literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view header =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
    "id='s1' from='example.org' version='1.0'>";
constexpr std::string_view ourHeader = "<?xml version='1.0'?><stream:stream to='example.org' xmlns='jabber:client' "
                                       "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";

constexpr std::string_view forbidden =
    "<error type='cancel'><forbidden xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>";
constexpr std::string_view offerId = "00000002";
constexpr std::string_view ourSid = "XMPPFile00000003";
constexpr std::string_view bob = "bob@example.org/pc";
constexpr std::string_view mallory = "mallory@evil.example/x";
constexpr std::string_view acceptIbb = "<si xmlns='http://jabber.org/protocol/si'><feature "
                                       "xmlns='http://jabber.org/protocol/feature-neg'><x xmlns='jabber:x:data' "
                                       "type='submit'><field var='stream-method'><value>"
                                       "http://jabber.org/protocol/ibb</value></field></x></feature></si>";

/// Logs in without TLS as alice@example.org/r.
void logIn(Wire& client) {
    client.expect(ourHeader);
    client.send(concat({header, "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                                "<mechanism>PLAIN</mechanism></mechanisms></stream:features>"}));
    client.readUntil("</auth>");
    client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
    client.expect(ourHeader);
    client.send(concat({header, "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>"}));
    client.readUntil("</iq>");
    client.send("<iq type='result' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                "<jid>alice@example.org/r</jid></bind></iq>");
}

const std::string unknownSession =
    "Error 611 XMPP file transfer protocol error: Unknown file transfer session.";

std::string idOf(int number) {
    char id[9];
    std::snprintf(id, sizeof id, "%08X", number);
    return id;
}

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
    return ours(to, id, "error",
                concat({"<error type='cancel'><", condition, " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>"}));
}

std::string ibb(std::string_view element, std::string_view sid, std::string_view rest = {}) {
    return concat({"<", element, " xmlns='http://jabber.org/protocol/ibb' sid='", sid, "'", rest});
}

std::string data(std::string_view sid, int seq, std::string_view base64) {
    return ibb("data", sid, concat({" seq='", std::to_string(seq), "'>", base64, "</data>"}));
}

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
        events().connect(*this, wanted);
        EXPECT_OK(setRemotePort(port));
        startMode = SslStartMode::None;
        domains.imServer = "localhost";
        domains.serverDomain = "example.org";
        setTimeout(20);
    }

    /// Serves the connection until the condition holds.
    template <typename Condition>
    void pumpUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            doEvents();
        EXPECT_TRUE(condition());
    }
    bool ended() const { return !log.empty() && log.back().starts_with("EndTransfer"); }

    XmppFileTransfers files{*this};
    std::vector<std::string> log;
    std::vector<std::string> received;
    int accept = 1;
    std::optional<std::string> rename;
    /// Cancels in the Transfer event of that number, from 1.
    int cancelAt = 0;

private:
    void onElement(const XmppElement& element) override {
        if (element.item.localName == "iq")
            files.handleIq(element.root());
    }
    void onErrorStanza(const XmppElement& element) override { files.handleError(element.root()); }
    void onDisconnected(const Status& reason) override {
        files.endAll();
        XmppSession::onDisconnected(reason);
    }

    void deliver(Event event, std::span<const EventArgument> arguments) override {
        std::vector<std::string> shown;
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
        for (const std::string& item : shown)
            line += (line.empty() && &item == &shown.front() ? "" : " ") + item;
        switch (event) {
        case Event::StartTransfer:
            log.push_back("StartTransfer " + line);
            if (rename)
                *std::get<InOut<std::string>>(arguments[5]).variable = *rename;
            *std::get<InOut<int>>(arguments[8]).variable = accept;
            break;
        case Event::Transfer:
            log.push_back("Transfer " + line);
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

    int transfers = 0;
};

/// Runs the script as the server, logs the client in, and serves it until the script is done.
struct Exchange {
    explicit Exchange(std::function<void(Wire&)> script)
        : peer([this, script = std::move(script)](Wire& client) {
              logIn(client);
              script(client);
              done = true;
              client.readToEnd();
          }),
          client(peer.port()) {
        EXPECT_OK(client.login("alice", "secret"));
    }
    void finish() {
        client.pumpUntil([&] { return done.load(); });
    }

    std::atomic<bool> done = false;
    ScriptedPeer peer;
    Client client;
};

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
            client.expect(stanzaError(bob, "probe", "item-not-found"));
            client.send(iq(bob, offerId, "result", acceptIbb));
            client.expect(ours(bob, "00000004", "set", ibb("open", ourSid, " block-size='3'/>")));
            int id = 4;
            for (std::size_t seq = 0; seq < c.blocks.size(); ++seq) {
                client.send(iq(bob, idOf(id), "result"));
                ++id;
                client.expect(ours(bob, idOf(id), "set",
                                   data(ourSid, static_cast<int>(seq), c.blocks[seq])));
            }
            client.send(iq(bob, idOf(id), "result"));
            client.expect(ours(bob, idOf(id + 1), "set", ibb("close", ourSid, "/>")));
        });
        Client& client = exchange.client;
        client.files.localFile = dir.write("notes.txt", c.content);
        client.files.blockSize = 3;
        ASSERT_OK(client.files.sendFile("bob"));
        exchange.finish();
        client.pumpUntil([&] { return client.ended(); });
        std::vector<std::string> expected{"StartTransfer 0 XMPPFile00000003 bob   notes.txt  " + size,
                                          unknownSession, "Error 600 XMPP protocol error.", unknownSession};
        for (const std::string& line : c.progress)
            expected.push_back("Transfer " + line);
        expected.push_back("EndTransfer 0 XMPPFile00000003 notes.txt 1");
        EXPECT_EQ(client.log, expected);
        EXPECT_THAT(client.files.list(), IsEmpty());
    }
}

} // namespace
} // namespace corvane::test
