// XMPPS file transfer through the C interface against a real prosody, with slixmpp as the other party: files each way
// (empty, one block, many), a name with folders, a refusal on either side, a cancel and a file that is there already.
#include "prosody_user.h"
#include "support/files.h"
#include "support/peers/prosody.h"
#include "xmpp_party.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::IsEmpty;

/// XMPPS as alice of the prosody, logged in over STARTTLS, with the transfer events kept.
class Alice : public ProsodyUser {
public:
    Alice(const Prosody& prosody, const Pki& pki) : ProsodyUser(prosody, pki) {
        set(CORVANE_XMPP_PROP_LOCAL_DIRECTORY, folder.path());
        on(CORVANE_XMPP_EVENT_START_TRANSFER, [this](const HostEvent& event) {
            sids.push_back(event.text(1));
            offered.push_back(event.text(5));
            event.answer(8, accept);
        });
        on(CORVANE_XMPP_EVENT_TRANSFER, [this](const HostEvent& event) {
            ++blocks;
            if (cancel)
                event.answer(6, 1);
        });
        on(CORVANE_XMPP_EVENT_END_TRANSFER,
           [this](const HostEvent& event) { ended.push_back(event.text(2) + " " + std::to_string(event.integer(3))); });
        EXPECT_EQ(connect(Prosody::alice.name, Prosody::alice.password), success) << prosody.log();
    }

    /// Serves the connection until the party reports the event.
    PartyEvent serveUntil(const XmppParty& party, std::string_view name, const PartyFields& fields = {}) {
        EXPECT_TRUE(callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return !party.events(name, fields).empty(); }));
        const std::vector<PartyEvent> found = party.events(name, fields);
        return found.empty() ? PartyEvent{} : found.front();
    }
    void serveUntilEnded(std::size_t count) {
        EXPECT_TRUE(callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return ended.size() >= count; }));
    }

    TempDir folder;
    int accept = 1;
    bool cancel = false;
    int blocks = 0;
    std::vector<std::string> sids;
    std::vector<std::string> offered;
    std::vector<std::string> ended;
};

TEST(XmppFilesWithProsody, SendsFilesOfEverySizeToSlixmpp) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    XmppParty bob(prosody, pki, Prosody::bob);
    const TempDir dir;
    struct Case {
        std::string name;
        std::string content;
        int blockSize;
        int blocks;
    };
    const std::vector<Case> cases{
        {"empty", "", 4096, 0},
        {"one-block", noise(4096, 2), 4096, 1},
        {"many-blocks", noise(10000, 3), 1000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alice.blocks = 0;
        alice.config("BlockSize=" + std::to_string(c.blockSize));
        alice.set(CORVANE_XMPP_PROP_LOCAL_FILE, dir.write(c.name, c.content));
        const std::size_t ended = alice.ended.size();
        ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_SEND_FILE, bob.address()), success);
        const PartyEvent file = alice.serveUntil(bob, "file", {{"name", c.name}});
        EXPECT_EQ(file["from"], alice.address());
        EXPECT_EQ(file["size"], std::to_string(c.content.size()));
        EXPECT_EQ(readFile(file["path"]), c.content);
        alice.serveUntilEnded(ended + 1);
        EXPECT_EQ(alice.ended.back(), c.name + " 1");
        EXPECT_EQ(alice.blocks, c.blocks);
    }

    // Refused by the other party: the transfer ends as not completed, and the refusal shows as an error.
    bob.command("files", {{"accept", "0"}});
    bob.waitFor("switched", {{"name", "files"}});
    alice.set(CORVANE_XMPP_PROP_LOCAL_FILE, dir / "one-block");
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_SEND_FILE, bob.address()), success);
    alice.serveUntilEnded(cases.size() + 1);
    EXPECT_EQ(alice.ended.back(), "one-block 0");
    EXPECT_THAT(alice.errors, Contains(testing::Field(&Outcome::code, CORVANE_ERR_XMPP_ERROR)));
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppFilesWithProsody, ReceivesFilesFromSlixmppOnlyInsideLocalDirectory) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    XmppParty bob(prosody, pki, Prosody::bob);
    const TempDir dir;
    const std::string content = noise(10000, 4);
    const std::string path = dir.write("source", content);
    const auto send = [&](std::string_view name) {
        bob.command("send_file",
                    {{"to", alice.address()}, {"path", path}, {"name", std::string(name)}, {"block_size", "4096"}});
        return alice.serveUntil(bob, "file_sent", {{"name", std::string(name)}});
    };

    // Only the last part of the name counts: the file lands in LOCAL_DIRECTORY itself.
    EXPECT_EQ(send("../up/report.bin")["result"], "ok");
    alice.serveUntilEnded(1);
    EXPECT_EQ(alice.ended.back(), "report.bin 1");
    EXPECT_EQ(alice.folder.list(), std::vector<std::string>{"report.bin"});
    EXPECT_EQ(readFile(alice.folder / "report.bin"), content);

    // A file that is there already, with OVERWRITE off.
    const PartyEvent existing = send("report.bin");
    EXPECT_EQ(existing["result"], "failed");
    alice.serveUntilEnded(2);
    EXPECT_EQ(alice.ended.back(), "report.bin 0");
    EXPECT_EQ(alice.errors.back(),
              (Outcome{CORVANE_ERR_XMPP_FILE_EXISTS, "LocalFile exists and Overwrite is set to False."}));
    EXPECT_EQ(readFile(alice.folder / "report.bin"), content);

    // Cancelled in the first block.
    alice.cancel = true;
    EXPECT_EQ(send("cancelled.bin")["result"], "failed");
    alice.serveUntilEnded(3);
    EXPECT_EQ(alice.ended.back(), "cancelled.bin 0");
    alice.cancel = false;

    // Refused in StartTransfer.
    alice.accept = 0;
    const PartyEvent refused = send("refused.bin");
    EXPECT_EQ(refused["result"], "refused");
    EXPECT_EQ(refused["condition"], "not-acceptable");
    alice.serveUntilEnded(4);
    EXPECT_EQ(alice.ended.back(), "refused.bin 0");
    EXPECT_THAT(alice.offered, testing::ElementsAre("report.bin", "report.bin", "cancelled.bin", "refused.bin"));

    // A third account that knows the sid of a running transfer neither feeds it nor ends it.
    alice.accept = 1;
    XmppParty mallory(prosody, pki, Prosody::mallory);
    const std::string big = noise(200000, 5);
    bob.command(
        "send_file",
        {{"to", alice.address()}, {"path", dir.write("big", big)}, {"name", "big.bin"}, {"block_size", "1024"}});
    ASSERT_TRUE(alice.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return alice.sids.size() == 5; }));
    const std::string forged = "<iq type='set' to='" + alice.address() + "' id='raw";
    const std::string stream = " xmlns='http://jabber.org/protocol/ibb' sid='" + alice.sids.back() + "'";
    mallory.command("raw", {{"xml", forged + "1'><data" + stream + " seq='0'>eHh4</data></iq>"}});
    mallory.command("raw", {{"xml", forged + "2'><close" + stream + "/></iq>"}});
    ASSERT_TRUE(alice.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return mallory.events("iq").size() == 2; }));
    for (const PartyEvent& answer : mallory.events("iq"))
        EXPECT_THAT(answer["xml"], testing::HasSubstr("item-not-found"));
    EXPECT_EQ(alice.serveUntil(bob, "file_sent", {{"name", "big.bin"}})["result"], "ok");
    alice.serveUntilEnded(5);
    EXPECT_EQ(alice.ended.back(), "big.bin 1");
    EXPECT_EQ(readFile(alice.folder / "big.bin"), big);
    EXPECT_EQ(alice.disconnect(), success);
}

} // namespace
} // namespace corvane::test
