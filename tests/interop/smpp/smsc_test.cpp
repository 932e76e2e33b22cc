// SMPPS against a message centre built on the npm package smpp: the fields of each PDU as that package decoded
// them, and the centre's own requests.
#include "support/files.h"
#include "support/hosts/smpp.h"
#include "support/peers/server.h"
#include "support/pki.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <sstream>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// The centre of smsc/smsc.js, on a free port; with a key and a certificate, over TLS.
class Smsc {
public:
    // The key decides: when it is empty, the certificate is not passed and the centre speaks clear
    // text.
    explicit Smsc(const std::string& keyFile = {}, const std::string& certificateFile = {}) {
        const std::filesystem::path modules = sourcePath("build/peers/smsc/node_modules");
        if (!std::filesystem::exists(modules / "smpp"))
            throw std::runtime_error("the SMPP peer is not installed; scripts/test installs it");
        std::filesystem::copy(sourcePath("tests/interop/smpp/smsc/smsc.js"), folder_ / "smsc.js");
        // Node looks for packages from the script's own folder upwards, so the link has to stand
        // next to the copied smsc.js.
        std::filesystem::create_directory_symlink(modules, folder_ / "node_modules");
        // With exec, node takes the place of the shell, so the process that the server object
        // holds is the centre itself.
        std::string command = "cd '" + folder_.path() + "' && exec node smsc.js " + port_.text();
        if (!keyFile.empty())
            command += " '" + keyFile + "' '" + certificateFile + "'";
        server_.emplace(Command{"/bin/sh", "-c", command}, port_);
    }

    int port() const { return port_.number(); }
    /// The PDUs that it received, one line of JSON each.
    std::vector<std::string> received() const {
        // Takes the output as it is at this moment. A PDU that is still on its way is not in it,
        // so a test that waits for one has to ask again.
        std::vector<std::string> lines;
        std::istringstream output(server_->output());
        for (std::string line; std::getline(output, line);)
            lines.push_back(line);
        return lines;
    }

private:
    // The server is declared last, so it is destroyed first, before its port and its folder.
    TempDir folder_;
    ReservedPort port_;
    std::optional<Server> server_;
};

TEST(SmscPeer, BindsInEachModeAndRefusesAWrongPassword) {
    const Smsc centre;
    for (const std::string_view mode : {"", "BindAsTransmitter=true", "BindAsReceiver=true"}) {
        // A new host for each mode, since a mode that was set would otherwise carry over to the
        // next round.
        SmppHost smpp(centre.port());
        if (!mode.empty())
            smpp.config(mode);
        EXPECT_EQ(smpp.connect("ann", "wrong"),
                  (Outcome{CORVANE_ERR_SMPP_PROTOCOL, "SMPP protocol error (invalid password)."}));
        // Ends what the refused bind has left, so that the next connect starts afresh.
        smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT);
        EXPECT_EQ(smpp.connect("ann", "secret"), success);
        EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), success);
        EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT), success);
        // The trace must hide the password, although the centre does receive it, as the check on
        // its output shows.
        for (const TracedPdu& traced : smpp.trace)
            EXPECT_THAT(traced.bytes, Not(HasSubstr("secret")));
    }
    const std::vector<std::string> received = centre.received();
    for (const std::string_view command : {"bind_transceiver", "bind_transmitter", "bind_receiver"})
        EXPECT_THAT(received,
                    Contains(AllOf(HasSubstr(command), HasSubstr("\"system_id\":\"ann\""),
                                   HasSubstr("\"password\":\"secret\""), HasSubstr("\"interface_version\":80"))));
    EXPECT_THAT(received, Contains(HasSubstr("\"command\":\"unbind\"")));
}

// The centre numbers its messages, so the ids follow the order of sending: "Hello" is m1, the
// UCS-2 text takes m2, and the two parts of the long text are m3 and m4.
TEST(SmscPeer, SubmitsInGsmAndUcs2AndByParts) {
    const Smsc centre;
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect("ann", "secret"), success);
    smpp.addRecipient("1234");
    EXPECT_EQ(smpp.send("Hello"), success);
    EXPECT_EQ(smpp.answer(), "m1");
    smpp.config("DataCoding=8");
    // "Grüße" in UCS-2, as hexadecimal digits.
    smpp.config("DecodeHexStrings=true");
    // Four digits make one character: 0047 is G, 0072 is r, 00fc is ü, 00df is ß and 0065 is e.
    EXPECT_EQ(smpp.send("0047007200fc00df0065"), success);
    smpp.config("DataCoding=0");
    // Has to be switched off again, or the plain text that follows would be taken for hexadecimal
    // digits.
    smpp.config("DecodeHexStrings=false");
    smpp.config("SplitLargeMessages=true");
    // A single GSM message holds 160 characters, so 200 need two parts, and the answer lists an id
    // for each.
    EXPECT_EQ(smpp.send(std::string(200, 'x')), success);
    EXPECT_EQ(smpp.answer(), "m3 m4");
    // Method 1 describes the parts in the sar fields and not in a header inside the text. Here
    // even 150 characters are split in two.
    smpp.config("SplitMessageMethod=1");
    EXPECT_EQ(smpp.send(std::string(150, 'y')), success);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_SEND_DATA, "\x01\x02"), success);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT), success);

    const std::vector<std::string> received = centre.received();
    EXPECT_THAT(received, Contains(AllOf(HasSubstr("submit_sm"), HasSubstr("\"short_message\":\"Hello\""),
                                         HasSubstr("\"destination_addr\":\"1234\""))));
    EXPECT_THAT(received, Contains(AllOf(HasSubstr("\"data_coding\":8"), HasSubstr("Grüße"))));
    // The header reads 00 for joined parts, 03 for the length, 01 for the reference, then 02 parts
    // of which this is number 02. The value 64 in esm_class is the bit that announces such a
    // header.
    EXPECT_THAT(received, Contains(AllOf(HasSubstr("\"udh\":[\"0003010202\"]"), HasSubstr("\"esm_class\":64"))));
    // The reference is 2 because the count goes on from the split before, although the method has
    // changed.
    EXPECT_THAT(received, Contains(AllOf(HasSubstr("\"sar_msg_ref_num\":2"), HasSubstr("\"sar_total_segments\":2"),
                                         HasSubstr("\"sar_segment_seqnum\":2"))));
    // The package reads the payload in the GSM default alphabet, where 01 and 02 are "£" and "$".
    EXPECT_THAT(received, Contains(AllOf(HasSubstr("data_sm"), HasSubstr("\"message_payload\":\"£$\""))));
}

TEST(SmscPeer, TakesReceiptsMessagesAndTheCentresRequests) {
    const Smsc centre;
    SmppHost smpp(centre.port());
    std::vector<std::string> receipts;
    // Read inside the event, while the setting belongs to the message being delivered. It names m1
    // for the receipt and is empty for the ordinary message.
    smpp.onMessage = [&](const HostEvent&) { receipts.push_back(smpp.config("MessageInReceiptedMessageId")); };
    ASSERT_EQ(smpp.connect("ann", "secret"), success);
    // The recipient's address tells the centre what to do next: "receipt" brings a receipt and a
    // message, "ping" a link enquiry and "bye" an unbind.
    smpp.addRecipient("receipt");
    EXPECT_EQ(smpp.send("hi"), success);
    // The centre's messages arrive after the answer to the submit, so events are processed until
    // both are there.
    ASSERT_TRUE(smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return smpp.messages.size() == 2; }));
    EXPECT_EQ(smpp.messages[0].source, "receipt");
    EXPECT_THAT(smpp.messages[0].message, HasSubstr("stat:DELIVRD"));
    // UCS-2 arrives as raw bytes, high byte first, so 20 AC is the euro sign. The s suffix keeps
    // the zero bytes, at the first of which a plain literal would end.
    EXPECT_EQ(smpp.messages[1].message, "\0G\0r\0\xFC\0\xDF\0e\0 \x20\xAC"s);
    EXPECT_EQ(receipts, (std::vector<std::string>{"m1", ""}));

    // Replaces the recipient at index 0. Adding one would send to the earlier address as well.
    smpp.set(CORVANE_SMPPS_PROP_RECIPIENT_ADDRESS, "ping", 0);
    EXPECT_EQ(smpp.send("hi"), success);
    // The host answers the centre's requests while it processes events, so this keeps processing
    // them and reads the centre's output anew each time, until a line names the command.
    const auto centreGot = [&](std::string_view command) {
        return smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] {
            const auto received = centre.received();
            return std::any_of(received.begin(), received.end(),
                               [&](const std::string& line) { return line.find(command) != line.npos; });
        });
    };
    EXPECT_TRUE(centreGot("enquire_link_resp"));
    smpp.set(CORVANE_SMPPS_PROP_RECIPIENT_ADDRESS, "bye", 0);
    EXPECT_EQ(smpp.send("hi"), success);
    EXPECT_TRUE(centreGot("unbind_resp"));
    // Answering the unbind must also end the session on the host's side.
    EXPECT_TRUE(smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return !smpp.bound(); }));
}

TEST(SmscPeer, ConnectsOverTlsToAHostName) {
    const Pki pki;
    // A certificate for the name alone: the numeric address would not match it.
    const Identity server = pki.issue({.altNames = "DNS:localhost"});
    const Smsc centre(server.keyFile, server.chainFile);
    SmppHost smpp(centre.port());
    // TLS starts with the connection, before any PDU.
    smpp.set(CORVANE_SMPPS_PROP_SSL_START_MODE, CORVANE_SSL_IMPLICIT);
    // The test's own root is no authority that the system knows, so it is named here.
    smpp.config("OpenSSLCAFile=" + pki.rootFile());
    EXPECT_EQ(smpp.connect("ann", "secret"), success);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT), success);
}

TEST(SmscPeer, TheExampleSendsAMessage) {
    const Smsc centre;
    // The example is given no password among its arguments. It inherits this variable from the
    // test process.
    setenv("SMPP_PASSWORD", "secret", 1);
    EXPECT_EQ(run({buildPath("examples/smpp_send"), "localhost", std::to_string(centre.port()), "ann", "4477",
                   "See you at noon"}),
              "> Bind As Transceiver\n< Bind As Transceiver Response\n> Submit SM\n< Submit SM Response\n"
              "message id m1\n> Unbind\n< Unbind Response\n");
    EXPECT_THAT(centre.received(), Contains(HasSubstr("\"short_message\":\"See you at noon\"")));
    // Without arguments the example must exit with 2 and explain itself on the error stream.
    Process usage({buildPath("examples/smpp_send")});
    EXPECT_EQ(usage.wait(), 2);
    EXPECT_THAT(usage.errors(), HasSubstr("usage:"));
}

} // namespace
} // namespace corvane::test
