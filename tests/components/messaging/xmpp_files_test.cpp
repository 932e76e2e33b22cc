// XMPPS file transfer through the C interface against a scripted server that plays the other party: a file each way,
// the host's answers in StartTransfer, the settings, and what SEND_FILE refuses.
#include "support/files.h"
#include "support/hosts/xmpp.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;

constexpr std::string_view acceptIbb = "<si xmlns='http://jabber.org/protocol/si'><feature "
                                       "xmlns='http://jabber.org/protocol/feature-neg'><x xmlns='jabber:x:data' "
                                       "type='submit'><field var='stream-method'><value>"
                                       "http://jabber.org/protocol/ibb</value></field></x></feature></si>";

std::string concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts)
        out += part;
    return out;
}

std::string fromBob(std::string_view id, std::string_view type, std::string_view payload = {}) {
    return concat({"<iq from='bob@example.org/pc' to='alice@example.org/desk' id='", id, "' type='", type, "'",
                   payload.empty() ? "/>" : concat({">", payload, "</iq>"})});
}

std::string toBob(std::string_view id, std::string_view type, std::string_view payload = {}) {
    return concat({"<iq from='alice@example.org/desk' to='bob@example.org/pc' id='", id, "' type='", type, "'",
                   payload.empty() ? "/>" : concat({">", payload, "</iq>"})});
}

std::string ibb(std::string_view sid, std::string_view rest) {
    return concat({" xmlns='http://jabber.org/protocol/ibb' sid='", sid, "'", rest});
}

TEST(XmppFiles, SendsAndReceivesAFileThroughTheCInterface) {
    const TempDir dir;
    ScriptedPeer server([](Wire& client) {
        xmppAcceptLogin(client);
        client.expect("<iq type='set' id='00000002' to='bob@example.org/pc' from='alice@example.org/desk'><si "
                      "xmlns='http://jabber.org/protocol/si' id='XMPPFile00000003' "
                      "profile='http://jabber.org/protocol/si/profile/file-transfer'><file "
                      "xmlns='http://jabber.org/protocol/si/profile/file-transfer' name='notes.txt' size='6'/><feature "
                      "xmlns='http://jabber.org/protocol/feature-neg'><x xmlns='jabber:x:data' type='form'><field "
                      "var='stream-method' type='list-single'><option><value>http://jabber.org/protocol/ibb</value>"
                      "</option></field></x></feature></si></iq>");
        client.send(fromBob("00000002", "result", acceptIbb));
        client.expect(toBob("00000004", "set", concat({"<open", ibb("XMPPFile00000003", " block-size='6'/>")})));
        client.send(fromBob("00000004", "result"));
        // RFC 4648 section 10.
        client.expect(toBob("00000005", "set", concat({"<data", ibb("XMPPFile00000003", " seq='0'>Zm9vYmFy</data>")})));
        client.send(fromBob("00000005", "result"));
        client.expect(toBob("00000006", "set", concat({"<close", ibb("XMPPFile00000003", "/>")})));
        client.send(fromBob("00000006", "result"));

        client.send(fromBob("o1", "set",
                            "<si xmlns='http://jabber.org/protocol/si' id='s1' "
                            "profile='http://jabber.org/protocol/si/profile/file-transfer'><file "
                            "xmlns='http://jabber.org/protocol/si/profile/file-transfer' name='in.txt' size='3'/>"
                            "<feature xmlns='http://jabber.org/protocol/feature-neg'><x xmlns='jabber:x:data' "
                            "type='form'><field var='stream-method' type='list-single'><option><value>"
                            "http://jabber.org/protocol/ibb</value></option></field></x></feature></si>"));
        client.expect(toBob("o1", "result", acceptIbb));
        client.send(fromBob("i1", "set", concat({"<open", ibb("s1", "/>")})));
        client.expect(toBob("i1", "result"));
        client.send(fromBob("d1", "set", concat({"<data", ibb("s1", " seq='0'>YmF6</data>")})));
        client.expect(toBob("d1", "result"));
        client.send(fromBob("c1", "set", concat({"<close", ibb("s1", "/>")})));
        client.expect(toBob("c1", "result"));
        xmppAcceptLogout(client);
    });
    XmppHost xmpp(server.port());
    std::vector<std::string> events;
    std::vector<std::string> received;
    xmpp.on(CORVANE_XMPP_EVENT_START_TRANSFER, [&](const HostEvent& event) {
        events.push_back(concat({"start ", std::to_string(event.integer(0)), " ", event.text(1), " ", event.text(2),
                                 "@", event.text(3), "/", event.text(4), " ", event.text(5), " ",
                                 std::to_string(event.integer64(7)), " ", std::to_string(event.integer(8))}));
        if (event.integer(0) == 1)
            event.answer(5, "renamed.txt");
    });
    xmpp.on(CORVANE_XMPP_EVENT_TRANSFER, [&](const HostEvent& event) {
        events.push_back(concat({"transfer ", std::to_string(event.integer(0)), " ", event.text(2), " ",
                                 std::to_string(event.integer64(3)), " ", std::to_string(event.integer(4))}));
        received.push_back(event.bytes(5));
    });
    xmpp.on(CORVANE_XMPP_EVENT_END_TRANSFER, [&](const HostEvent& event) {
        events.push_back(concat({"end ", std::to_string(event.integer(0)), " ", event.text(1), " ", event.text(2), " ",
                                 std::to_string(event.integer(3))}));
    });
    ASSERT_EQ(xmpp.connect(), success);

    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SEND_FILE, "bob@example.org/pc"),
              (Outcome{CORVANE_ERR_XMPP_NO_LOCAL_FILE, "LocalFile cannot be empty."}));
    xmpp.set(CORVANE_XMPP_PROP_LOCAL_FILE, dir.write("notes.txt", "foobar"));
    EXPECT_EQ(xmpp.config("BlockSize"), "4096");
    xmpp.config("BlockSize=0");
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SEND_FILE, "bob@example.org/pc"),
              (Outcome{CORVANE_ERR_XMPP_INVALID_ARGUMENT, "BlockSize must be between 1 and 65535."}));
    xmpp.config("BlockSize=6");
    EXPECT_EQ(xmpp.config("Overwrite"), "0");
    xmpp.config("overwrite=yes");
    EXPECT_EQ(xmpp.config("Overwrite"), "1");
    xmpp.set(CORVANE_XMPP_PROP_LOCAL_DIRECTORY, dir.path() + "/in");
    dir.write("in/renamed.txt", "an older file");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_LOCAL_FILE), dir / "notes.txt");

    ASSERT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SEND_FILE, "bob@example.org/pc"), success);
    ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] {
        return std::ranges::count_if(events, [](const std::string& e) { return e.starts_with("end"); }) == 2;
    }));
    EXPECT_THAT(events,
                ElementsAre("start 0 XMPPFile00000003 bob@example.org/pc notes.txt 6 1", "transfer 0 notes.txt 6 100",
                            "end 0 XMPPFile00000003 notes.txt 1", "start 1 s1 bob@example.org/pc in.txt 3 1",
                            "transfer 1 renamed.txt 3 100", "end 1 s1 renamed.txt 1"));
    EXPECT_THAT(received, ElementsAre("", "baz"));
    EXPECT_EQ(readFile(dir / "in/renamed.txt"), "baz");
    EXPECT_EQ(xmpp.disconnect(), success);
    EXPECT_TRUE(xmpp.errors.empty());
}

} // namespace
} // namespace corvane::test
