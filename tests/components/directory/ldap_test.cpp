// LDAPS against a scripted server: the exact bytes of the requests (RFC 4511), and the answers that a real server
// gives only when something is wrong.
#include "support/digest_proof.h"
#include "support/files.h"
#include "support/hosts/ldap.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <thread>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Reads two digits at a time, so "301D" gives the two bytes 30 and 1D. An odd digit at the end is
// dropped and an empty text gives an empty string. std::stoi throws on a pair that does not begin
// with a hex digit, so a mistyped constant ends the test with an exception.
std::string unhex(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
    return bytes;
}

/// The simple bind of cn=admin with "pw", answered with the code.
void acceptBind(Wire& client, int id = 1, int code = 0) {
    // The request is checked before the answer goes out. Tag 0x60 is a BindRequest and 0x61 its
    // response, which must repeat the id to be matched. A test that reconnects or binds again has
    // to pass the id expected at that point, since ids go on counting.
    const ReceivedMessage bind = readMessage(client);
    EXPECT_EQ(bind.operation, 0x60);
    EXPECT_EQ(bind.id, id);
    client.send(ber::message(id, ber::result(0x61, code)));
}

// The lengths nest: 0x11 is 17 bytes for the version (3), the name with its header (10) and the
// password with its header (4). The outer 0x16 is 22, made of the id (3), the header of the bind
// (2) and those 17. The name or the password cannot be changed without changing both lengths.
const std::string adminBind = unhex("301602010160110201030408") + "cn=admin" + unhex("8002") + "pw";

// Works on a bare host without a server, since no connection is needed to read or set properties.
// LdapHost, which the other dialogues use, takes a port and prepares more.
TEST(LdapDialogue, StartsWithTheDocumentedDefaults) {
    Host ldap(CORVANE_EXPORTS(LDAPS));
    ldap.setConfigMethod(CORVANE_LDAP_METHOD_CONFIG);
    const std::pair<int, int> numbers[] = {
        {CORVANE_LDAP_PROP_REMOTE_PORT, 636},
        {CORVANE_LDAP_PROP_SSL_START_MODE, 0},
        {CORVANE_LDAP_PROP_TIMEOUT, 60},
        {CORVANE_LDAP_PROP_LDAP_VERSION, 2},
        {CORVANE_LDAP_PROP_MESSAGE_ID, 1},
        {CORVANE_LDAP_PROP_SEARCH_SCOPE, 2},
        {CORVANE_LDAP_PROP_SEARCH_RETURN_VALUES, 1},
        {CORVANE_LDAP_PROP_DELETE_OLD_RDN, 1},
        {CORVANE_LDAP_PROP_IDLE, 1},
        {CORVANE_LDAP_PROP_CONNECTED, 0},
        {CORVANE_LDAP_PROP_ACCEPT_DATA, 1},
        {CORVANE_LDAP_PROP_ATTR_COUNT, 0},
    };
    for (const auto& [property, value] : numbers)
        EXPECT_EQ(ldap.integer(property), value) << property;
    EXPECT_EQ(ldap.bytes(CORVANE_LDAP_PROP_SSL_CERT_STORE), "MY");
    EXPECT_EQ(ldap.config("SingleResultMode"), "False");
    EXPECT_EQ(ldap.config("MaxResponseLength"), "67108864");

    // A mechanism outside the known range is not kept: 7 reads back as 0.
    ldap.set(CORVANE_LDAP_PROP_AUTH_MECHANISM, 7);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_AUTH_MECHANISM), 0);
    // AuthScheme is a second way to the same property, so a value given through config() shows up
    // there.
    ldap.config("AuthScheme=1");
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_AUTH_MECHANISM), 1);
    // Choosing the firewall type also fills in the port that goes with it.
    ldap.set(CORVANE_LDAP_PROP_FIREWALL_TYPE, 2);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_FIREWALL_PORT), 1080);
    // Paging and single result mode exclude each other: with the mode on, the page size of 50 is
    // not kept and reads as 0.
    ldap.config("SingleResultMode=true");
    ldap.set(CORVANE_LDAP_PROP_PAGE_SIZE, 50);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_PAGE_SIZE), 0);

    // A count of 3 makes rows 0 to 2, blank at first. Row 3 is refused on writing, while reading
    // it gives an empty text and leaves the same outcome in lastError().
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 3);
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_ATTR_TYPE, 2), "");
    const Outcome badIndex{CORVANE_ERR_INVALID_INDEX, "Invalid attribute index (out of range)."};
    EXPECT_EQ(ldap.trySet(CORVANE_LDAP_PROP_ATTR_TYPE, "cn", 3), badIndex);
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_ATTR_VALUE, 3), "");
    EXPECT_EQ(ldap.lastError(), badIndex);
    EXPECT_EQ(ldap.checkIndex(CORVANE_LDAP_PROP_ATTR_TYPE, 3), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(ldap.checkIndex(CORVANE_LDAP_PROP_REFERENCE_URL, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    // A property id that does not exist reads as empty text.
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_ATTR_TYPE + 10000, 0), "");
    EXPECT_EQ(ldap.trySet(CORVANE_LDAP_PROP_SSL_SERVER_CERT, "x").code, -1);

    // The setting is a list of pairs, an OID and a value in hex, with "-" where a control has no
    // value. It is parsed and written out again, which is why the hex comes back in lower case.
    ldap.config("RequestControls=1.2.3 - 1.2.4 0A0B");
    EXPECT_EQ(ldap.config("RequestControls"), "1.2.3 - 1.2.4 0a0b");
}

// The id is taken before the filter is encoded, so a filter that fails still moves MessageId from
// 1 to 2. Nothing is connected for it.
TEST(LdapDialogue, UsesUpTheMessageIdOfAFilterItCannotSend) {
    Host ldap(CORVANE_EXPORTS(LDAPS));
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_SEARCH, "(cn=**)"),
              (Outcome{CORVANE_ERR_LDAP_FILTER, "Error in search filter."}));
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_MESSAGE_ID), 2);
    EXPECT_FALSE(ldap.integer(CORVANE_LDAP_PROP_CONNECTED));
}

// Two explicit binds on one connection, the second refused with code 49. The call succeeds both
// times because the server did answer, so a caller has to look at the result code to learn whether
// the login worked.
TEST(LdapDialogue, BindsWithThePasswordMaskedAndTakesARefusalForAnAnswer) {
    const TempDir folder;
    ScriptedPeer server([](Wire& client) {
        EXPECT_EQ(readMessage(client).bytes, adminBind);
        client.send(ber::message(1, ber::result(0x61, 0)));
        acceptBind(client, 2, 49);
        // The unbind takes id 3 and has an empty body, 42 00. It gets no response in the protocol,
        // so the client closes without waiting for one.
        const ReceivedMessage unbind = readMessage(client);
        EXPECT_EQ(unbind.bytes, unhex("30050201034200"));
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.config("RecordToFile=" + folder / "session");
    ldap.logInAs("cn=admin", "pw");
    EXPECT_EQ(ldap.bind(), success);
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION), "[ok]");
    // An explicit bind that the server refuses is no failure.
    EXPECT_EQ(ldap.bind(), success);
    EXPECT_EQ(ldap.resultCode(), 49);
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION), "[invalid credentials]");
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_UNBIND), success);
    EXPECT_FALSE(ldap.connected());
    // Each bind raises a result event under its own id, the refused one included.
    EXPECT_THAT(ldap.results, ElementsAre(LdapEvent{CORVANE_LDAP_EVENT_RESULT, 1, "", 0, "[ok]"},
                                          LdapEvent{CORVANE_LDAP_EVENT_RESULT, 2, "", 49, "[invalid credentials]"}));
    // The recording is read after the component is gone, when nothing can be added to it any more.
    // The name shows that the bind was recorded, and the missing password shows that it was
    // masked.
    ldap.destroy();
    EXPECT_THAT(readFile(folder / "session"), HasSubstr("cn=admin"));
    EXPECT_THAT(readFile(folder / "session"), Not(HasSubstr("pw")));
}

// A delete without an earlier bind sends one of its own first. When that is refused the delete
// cannot go on, so here, unlike with an explicit bind, the refusal is an error and the connection
// is closed.
TEST(LdapDialogue, EndsAnOperationWhoseBindIsRefused) {
    // The bind in front is awaited with a Timeout of 0 too.
    for (const int timeout : {60, 0}) {
        ScriptedPeer server([](Wire& client) {
            acceptBind(client, 1, 49);
            // The empty read shows that the delete was not sent after the refusal.
            EXPECT_EQ(client.readSome(), "");
        });
        LdapHost ldap(server.port());
        ldap.logInAs("cn=admin", "pw");
        // With a Timeout of 0 an operation returns without waiting for its answer. The bind in
        // front is the exception, as its result decides whether the operation may be sent.
        ldap.set(CORVANE_LDAP_PROP_TIMEOUT, timeout);
        EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE), (Outcome{CORVANE_ERR_LDAP_PROTOCOL, "[invalid credentials]"}));
        EXPECT_EQ(ldap.resultCode(), 49);
        EXPECT_FALSE(ldap.connected());
        EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
    }
}

// Servers may treat a name with an empty password as an anonymous login and answer with success,
// which a caller could take for a checked password. The component refuses the combination itself,
// both for bind() and for the bind in front of a search.
TEST(LdapDialogue, RefusesANameWithoutAPassword) {
    LdapHost ldap;
    ldap.logInAs("cn=admin", "");
    const Outcome refused{CORVANE_ERR_LDAP_UNAUTHENTICATED_BIND, "A simple bind with a DN needs a password."};
    EXPECT_EQ(ldap.bind(), refused);
    EXPECT_EQ(ldap.search("(cn=*)"), refused);
}

TEST(LdapDialogue, ClosesAfterARefusedStartTlsAndNeverSendsThePasswordInClear) {
    // The OID is 22 characters, 0x16. With its header it makes 0x18 for the extended request, and
    // with the id and the header of the request 0x1D for the whole message.
    const std::string startTls = unhex("301D02010177188016") + "1.3.6.1.4.1.1466.20037";
    ScriptedPeer server(std::vector<ScriptedPeer::Script>{
        [&](Wire& client) {
            EXPECT_EQ(readMessage(client).bytes, startTls);
            // A bind answer in clear text behind the refusal is never read.
            client.send(
                ber::message(1, ber::tlv(0x78, ber::integer(2, 0x0A) + ber::octets("") + ber::octets("no TLS here"))) +
                ber::message(2, ber::result(0x61, 0)));
            // The refusal arrives together with a successful bind response for id 2. The client
            // must send nothing more: no bind in clear text, and no use of the answer that is
            // already there.
            EXPECT_EQ(client.readSome(), "");
        },
        [&](Wire& client) {
            // The second script covers a server that closes without answering. This ends with the
            // component's own text, whereas a refusal passes on the server's message.
            const ReceivedMessage again = readMessage(client);
            EXPECT_EQ(again.operation, 0x77);
            client.close();
        }});
    LdapHost ldap(server.port(), CORVANE_SSL_EXPLICIT);
    ldap.logInAs("cn=admin", "pw");
    EXPECT_EQ(ldap.bind(), (Outcome{CORVANE_ERR_LDAP_PROTOCOL, "no TLS here"}));
    EXPECT_FALSE(ldap.connected());
    EXPECT_EQ(ldap.bind(), (Outcome{CORVANE_ERR_LDAP_PROTOCOL, "Explicit SSL Failed. Protocol Error."}));
    EXPECT_FALSE(ldap.connected());
}

// The wait for the StartTLS answer is a fixed one. Timeout is 0 here and its unit is milliseconds,
// so a wait taken from the property, or a 60 read in its unit, would end before the answer that
// comes after 300 milliseconds.
TEST(LdapDialogue, WaitsSixtySecondsForTheStartTlsAnswerWhateverTheTimeoutsUnit) {
    ScriptedPeer server([](Wire& client) {
        EXPECT_EQ(readMessage(client).operation, 0x77);
        // Longer than 60 milliseconds, well within 60 seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        client.send(ber::message(1, ber::tlv(0x78, ber::integer(2, 0x0A) + ber::octets("") + ber::octets("no"))));
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port(), CORVANE_SSL_EXPLICIT);
    ldap.logInAs("cn=admin", "pw");
    ldap.config("TimeoutInMilliseconds=true");
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 0);
    // Getting the server's own text proves that the answer was waited for and read.
    EXPECT_EQ(ldap.bind(), (Outcome{CORVANE_ERR_LDAP_PROTOCOL, "no"}));
    // Whatever the wait used inside, the caller's Timeout must read as it was set.
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_TIMEOUT), 0);
}

/// An operation that the call gives up on is abandoned (RFC 4511 section 4.11): what the server still sends for it
/// raises nothing, and the next operation sees only its own responses.
TEST(LdapDialogue, AbandonsTheOperationThatItGivesUpOn) {
    // The operation and response tags pick the request under test. interrupts tells whether the
    // call is ended from its own event or by the timeout.
    struct Case {
        std::string_view name;
        unsigned char operation;
        unsigned char response;
        bool interrupts;
    };
    const Case cases[] = {
        {"a search that times out", 0x63, 0x65, false},
        {"a search interrupted from its event", 0x63, 0x65, true},
        {"a modify that times out", 0x66, 0x67, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer server([&](Wire& client) {
            acceptBind(client);
            EXPECT_EQ(readMessage(client).operation, c.operation);
            std::string early;
            // The condition on the operation keeps the loop from running for a modify, which has
            // no entries to answer with. For a search five entries go out, so an interrupt on the
            // third leaves two that must be dropped.
            for (int i = 0; c.operation == 0x63 && i < 5; ++i)
                early += ber::message(2, ber::entry("cn=old" + std::to_string(i), {{"sn", {"old"}}}));
            client.send(early);
            // The abandon is a message with its own id, 3, whose content is the id of the
            // operation it ends, 2. It has no response.
            const ReceivedMessage abandon = readMessage(client);
            EXPECT_EQ(abandon.bytes, unhex("3006020103500102"));
            // What crossed the abandon on its way.
            client.send(ber::message(2, ber::entry("cn=late", {{"sn", {"late"}}})) +
                        ber::message(2, ber::result(c.response, 0, "", "late")));
            // The next search has id 4: bind 1, operation 2, abandon 3.
            const ReceivedMessage next = readMessage(client);
            EXPECT_EQ(next.id, 4);
            client.send(ber::message(4, ber::entry("cn=new", {{"sn", {"new"}}})) +
                        ber::message(4, ber::result(0x65, 0, "", "done")));
            EXPECT_EQ(client.readSome(), "");
        });
        LdapHost ldap(server.port());
        ldap.logInAs("cn=admin", "pw");
        ASSERT_EQ(ldap.bind(), success);
        // This handler takes the place of the one the host installs, so it has to fill entries
        // itself.
        ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT, [&](const HostEvent& event) {
            ldap.entries.push_back(event.text(1));
            if (c.interrupts && ldap.entries.size() == 3) {
                EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_INTERRUPT), success);
            }
        });
        ldap.config("TimeoutInMilliseconds=true");
        // The long timeout in the interrupted case makes sure that the interrupt, and not the
        // clock, ends the call.
        ldap.set(CORVANE_LDAP_PROP_TIMEOUT, c.interrupts ? 20000 : 300);
        EXPECT_EQ(c.operation == 0x63 ? ldap.search("(sn=old)") : ldap.call(CORVANE_LDAP_METHOD_MODIFY),
                  c.interrupts ? interrupted : timedOut);
        // Giving up costs the operation and not the connection. The login stays valid, which is
        // why the next search goes out without another bind.
        EXPECT_TRUE(ldap.connected());
        EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
        EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_MESSAGE_ID), 4);

        // Clearing both lists lets the checks below show what the second search alone produced.
        // The late entry and the late result for id 2 arrive ahead of its own responses and must
        // leave no trace.
        ldap.entries.clear();
        ldap.results.clear();
        ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 20000);
        EXPECT_EQ(ldap.search("(sn=new)"), success);
        EXPECT_THAT(ldap.entries, ElementsAre("cn=new"));
        EXPECT_THAT(ldap.rows(), ElementsAre("sn=new"));
        EXPECT_THAT(ldap.results, ElementsAre(LdapEvent{CORVANE_LDAP_EVENT_SEARCH_COMPLETE, 4, "", 0, "done"}));
        EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION), "done");
        EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
    }
}

/// A bind cannot be abandoned, so a bind that the call gives up on closes the connection.
TEST(LdapDialogue, ClosesOnABindThatItGivesUpOn) {
    ScriptedPeer server([](Wire& client) {
        EXPECT_EQ(readMessage(client).operation, 0x60);
        // An empty read without an abandon before it: the client closes at once.
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    ldap.config("TimeoutInMilliseconds=true");
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 300);
    // The outcome is still the timeout. The close shows only in Connected.
    EXPECT_EQ(ldap.bind(), timedOut);
    EXPECT_FALSE(ldap.connected());
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
}

/// Half a request on the wire would make the server read the next one as its rest.
TEST(LdapDialogue, ClosesOnARequestThatItGivesUpOnHalfSent) {
    // Keeps the server from reading until the client has given up. If it read earlier, the request
    // could go out whole and the test would miss its case.
    std::promise<void> released;
    ScriptedPeer server([&](Wire& client) {
        acceptBind(client);
        // The client's socket fills up while nothing is read.
        released.get_future().wait();
        client.readToEnd();
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    // No ASSERT, which would leave the server waiting.
    EXPECT_EQ(ldap.bind(), success);
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 1);
    ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, "jpegPhoto");
    // 16 << 20 is 16 MiB, meant to be more than the socket buffers of both ends take, so that
    // sending stalls halfway through the value.
    ldap.set(CORVANE_LDAP_PROP_ATTR_VALUE, std::string(16 << 20, 'x'));
    ldap.config("TimeoutInMilliseconds=true");
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 300);
    // The timeout also covers the sending of a request, not just the wait for its answer. No
    // abandon can follow, since its bytes would land inside the unfinished request.
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_ADD), timedOut);
    EXPECT_FALSE(ldap.connected());
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
    // Has to be reached on every path, because the server's script waits for it without a limit.
    released.set_value();
}

/// RFC 4511 section 4.1.1.1: while what comes for an operation given up on is dropped, no other request gets its id,
/// so that its late answer is never taken for another's.
TEST(LdapDialogue, GivesNoRequestTheIdOfAnOperationGivenUpOn) {
    ScriptedPeer server([](Wire& client) {
        acceptBind(client);
        EXPECT_EQ(readMessage(client).operation, 0x66);
        EXPECT_EQ(readMessage(client).bytes, unhex("3006020103500102"));
        // The delete reuses id 3, which the abandon had. That is allowed, as an abandon gets no
        // response that could be mistaken. Id 2 is still reserved for the late answer of the
        // modify.
        const ReceivedMessage remove = readMessage(client);
        EXPECT_EQ(remove.operation, 0x4A);
        EXPECT_EQ(remove.id, 3);
        client.send(ber::message(2, ber::result(0x67, 0, "", "late")) +
                    ber::message(remove.id, ber::result(0x6B, 0, "", "deleted")));
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    ASSERT_EQ(ldap.bind(), success);
    ldap.config("TimeoutInMilliseconds=true");
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 300);
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_MODIFY), timedOut);
    // Sets the counter back to the id that was given up on. The next request has to skip it and go
    // out as 3, after which the property reads 4.
    ldap.set(CORVANE_LDAP_PROP_MESSAGE_ID, 2);
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 20000);
    // Removes the event of the bind, so that the list holds just what happened during the delete.
    ldap.results.clear();
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE), success);
    EXPECT_THAT(ldap.results, ElementsAre(LdapEvent{CORVANE_LDAP_EVENT_RESULT, 3, "", 0, "deleted"}));
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_MESSAGE_ID), 4);
}

/// A server that honours every abandon never answers for them; the ids kept for them are bounded by closing.
TEST(LdapDialogue, ClosesOnceSixtyFourOperationsGivenUpOnGoUnanswered) {
    // The script reads 64 pairs of modify and abandon and answers none of them. The 65th modify is
    // followed by the end of the connection instead of an abandon.
    ScriptedPeer server([](Wire& client) {
        acceptBind(client);
        for (int i = 0; i < 64; ++i) {
            const ReceivedMessage modify = readMessage(client);
            EXPECT_EQ(modify.operation, 0x66);
            EXPECT_EQ(readMessage(client).operation, 0x50);
        }
        EXPECT_EQ(readMessage(client).operation, 0x66);
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    ASSERT_EQ(ldap.bind(), success);
    ldap.config("TimeoutInMilliseconds=true");
    // Short on purpose, since the test waits this long 65 times: about 1.3 seconds in all.
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 20);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(ldap.call(CORVANE_LDAP_METHOD_MODIFY), timedOut) << i;
    // Checked between the 64th and the 65th, so the limit is pinned exactly: 64 ids are kept, and
    // one more closes the connection.
    EXPECT_TRUE(ldap.connected());
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_MODIFY), timedOut);
    EXPECT_FALSE(ldap.connected());
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
}

// The modify was sent without waiting but not given up on, so its id is still live. Its answer
// raises an event under id 2, yet it must not end the wait of the delete, which has id 3.
TEST(LdapDialogue, TakesNoLateAnswerForTheAwaitedOne) {
    ScriptedPeer server([](Wire& client) {
        acceptBind(client);
        EXPECT_EQ(readMessage(client).operation, 0x66);
        EXPECT_EQ(readMessage(client).operation, 0x4A);
        // Both answers come after the delete was read, the late one first, so the waiting call
        // meets the wrong id before its own.
        client.send(ber::message(2, ber::result(0x67, 32, "ou=late", "too late")));
        client.trickle(ber::message(3, ber::result(0x6B, 0, "", "gone")));
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    // Sent without waiting, its answer comes during the wait of the next operation.
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 0);
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_MODIFY), success);
    // No unit was configured, so this counts in seconds, unlike in the tests that switch to
    // milliseconds.
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 20);
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE), success);
    // The code and text are those of the delete. Had the late answer been taken for it, they would
    // be 32 and "too late".
    EXPECT_EQ(ldap.resultCode(), 0);
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION), "gone");
    EXPECT_THAT(ldap.results, ElementsAre(LdapEvent{CORVANE_LDAP_EVENT_RESULT, 1, "", 0, "[ok]"},
                                          LdapEvent{CORVANE_LDAP_EVENT_RESULT, 2, "ou=late", 32, "too late"},
                                          LdapEvent{CORVANE_LDAP_EVENT_RESULT, 3, "", 0, "gone"}));
}

// Id 0 belongs to no request: the server uses it for messages of its own accord, such as this
// notice. It is raised as an extended response, and the waiting modify ends when the connection
// closes.
TEST(LdapDialogue, ReportsANoticeOfDisconnectionAndEndsTheWaitOnTheClose) {
    ScriptedPeer server([](Wire& client) {
        acceptBind(client);
        readMessage(client);
        client.send(
            ber::message(0, ber::result(0x78, 52, "", "shutting down", ber::tlv(0x8A, "1.3.6.1.4.1.1466.20036"))));
        client.close();
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    // The bind in front succeeded, so the outcome is the closed connection and not a refused
    // login.
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_MODIFY), ldapClosed);
    EXPECT_EQ(ldap.results.back(), (LdapEvent{CORVANE_LDAP_EVENT_EXTENDED_RESPONSE, 0, "", 52, "shutting down"}));
    EXPECT_FALSE(ldap.connected());
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
}

/// What the server writes behind the bind response is read before the search waits, whether it came in the same
/// write or in one of its own once the search was sent.
TEST(LdapDialogue, ReadsWhatCameWithTheBindResponseBeforeTheNextOperationWaits) {
    // further is what the server adds behind the bind response, and closes says whether it then
    // hangs up. The remaining fields are what the search must return and which events it must
    // raise.
    struct Case {
        std::string_view name;
        std::string further;
        bool closes;
        Outcome outcome;
        std::vector<LdapEvent> results;
        std::vector<Outcome> errors;
    };
    const LdapEvent bound{CORVANE_LDAP_EVENT_RESULT, 1, "", 0, "[ok]"};
    const Outcome malformed{CORVANE_ERR_LDAP_MALFORMED, "Error decoding incoming data."};
    // The third case, 30 80, is the indefinite length form of BER, which LDAP does not permit. It
    // is refused from the header alone, though the server keeps the connection open.
    const Case cases[] = {
        {"a premature end of the search",
         ber::message(2, ber::result(0x65, 0, "", "early")),
         false,
         success,
         {bound, {CORVANE_LDAP_EVENT_SEARCH_COMPLETE, 2, "", 0, "early"}},
         {}},
        {"a notice of disconnection",
         ber::message(0, ber::result(0x78, 52, "", "shutting down", ber::tlv(0x8A, "1.3.6.1.4.1.1466.20036"))),
         true,
         ldapClosed,
         {bound, {CORVANE_LDAP_EVENT_EXTENDED_RESPONSE, 0, "", 52, "shutting down"}},
         {}},
        {"a refused length form", unhex("3080"), false, malformed, {bound}, {malformed}},
    };
    for (const Case& c : cases) {
        // Both orders must end alike. In one write the extra bytes may already be in the client's
        // buffer when the search starts, so waiting on the socket first would miss them.
        for (const bool together : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (together ? ", in one write" : ", in two writes"));
            ScriptedPeer server([&](Wire& client) {
                EXPECT_EQ(readMessage(client).bytes, adminBind);
                // These are the bytes of the bind response. The name hides the event of the same
                // name outside the script.
                const std::string bound = ber::message(1, ber::result(0x61, 0));
                client.send(together ? bound + c.further : bound);
                EXPECT_EQ(readMessage(client).operation, 0x63);
                // Sent after the search was read, so in this order nothing can have arrived with
                // the bind.
                if (!together)
                    client.send(c.further);
                if (c.closes)
                    client.close();
                else
                    client.readToEnd();
            });
            LdapHost ldap(server.port());
            ldap.logInAs("cn=admin", "pw");
            ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 5);
            ASSERT_EQ(ldap.bind(), success);
            EXPECT_EQ(ldap.search("(cn=a)"), c.outcome);
            EXPECT_EQ(ldap.results, c.results);
            EXPECT_EQ(ldap.errors, c.errors);
            // The connection survives a search that the server ends early, but not a notice with a
            // close, nor data that cannot be decoded.
            EXPECT_EQ(ldap.connected(), c.outcome == success);
            // Closing from this side lets the server's readToEnd() return in the case where the
            // connection is still open.
            ldap.set(CORVANE_LDAP_PROP_CONNECTED, false);
        }
    }
}

// Follows one search from its exact request to the rows, references and referral that its events
// show. The server answers with an entry, a reference holding two URLs, a second entry, and a
// result with code 10.
TEST(LdapDialogue, SearchesAndSpreadsValuesOverRows) {
    ScriptedPeer server([](Wire& client) {
        acceptBind(client);
        // The comparison starts at byte 5, behind the message header (2) and the id (3). The
        // length 0x2C is 44: the base with its header (6), five short fields (15), the filter (11)
        // and the attribute list (12).
        const ReceivedMessage search = readMessage(client);
        EXPECT_EQ(search.operation, 0x63);
        // Base, scope 2, deref 0, no limits, typesOnly false, (cn=J*), attributes cn and mail.
        EXPECT_EQ(search.bytes.substr(5), unhex("632C04046F3D6578") + unhex("0A01020A0100020100020100010100") +
                                              unhex("A4090402636E300380014A") + unhex("300A0402636E04046D61696C"));
        // The first entry covers both odd cases at once: cn has two values and mail has none.
        client.send(ber::message(2, ber::entry("cn=Jo,o=ex", {{"cn", {"Jo", "Joe"}}, {"mail", {}}})) +
                    ber::message(2, ber::tlv(0x73, ber::octets("ldap://a/o=b") + ber::octets("ldap://c/o=d"))) +
                    ber::message(2, ber::entry("cn=Jim,o=ex", {{"cn", {"Jim"}}})) +
                    ber::message(2, ber::result(0x65, 10, "", "", ber::tlv(0xA3, ber::octets("ldap://e/o=ex")))));
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    ASSERT_EQ(ldap.bind(), success);
    ldap.set(CORVANE_LDAP_PROP_DN, "o=ex");
    // A row without a name asks for nothing.
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 3);
    ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, "cn", 0);
    ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, "mail", 2);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> urls;
    // The rows are copied inside the event, as the next entry overwrites the attribute properties.
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT, [&](const HostEvent& event) {
        ldap.entries.push_back(event.text(1));
        rows.push_back(ldap.rows());
    });
    // Raised once per URL, while the count reads 2 both times: all URLs of one reference are
    // stored before the first event.
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT_REFERENCE, [&](const HostEvent& event) {
        urls.push_back(event.text(1) + " of " + std::to_string(ldap.integer(CORVANE_LDAP_PROP_REFERENCE_COUNT)));
    });
    std::string referral;
    // The referral of the final result is read during the event as well, and it has replaced the
    // two URLs of the reference.
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_COMPLETE, [&](const HostEvent& event) {
        referral = std::to_string(event.integer(2)) + " " + event.text(3) + " " +
                   std::to_string(ldap.integer(CORVANE_LDAP_PROP_REFERENCE_COUNT)) + " " +
                   ldap.text(CORVANE_LDAP_PROP_REFERENCE_URL, 0);
    });
    // With this setting each reference URL is also raised as a search result, which is why entries
    // below has four items and the second person is at index 3.
    ldap.config("IncludeSearchReferences=true");
    // Code 10 is an answer and no failure of the call, just like the other result codes.
    EXPECT_EQ(ldap.search("(cn=J*)"), success);
    EXPECT_EQ(referral, "10 [referral] 1 ldap://e/o=ex");
    EXPECT_THAT(ldap.entries, ElementsAre("cn=Jo,o=ex", "ldap://a/o=b", "ldap://c/o=d", "cn=Jim,o=ex"));
    // Rows follow values: the first row of an attribute carries its name, and further values
    // follow under an empty name. An attribute without values still gets one row, "mail=".
    EXPECT_THAT(rows[0], ElementsAre("cn=Jo", "=Joe", "mail="));
    EXPECT_THAT(rows[3], ElementsAre("cn=Jim"));
    EXPECT_THAT(urls, ElementsAre("ldap://a/o=b of 2", "ldap://c/o=d of 2"));
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
    // After the search the rows of the last entry remain, so the lookup finds Jim. Names are
    // compared with their case, so "CN" is not found.
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_ATTR_VALUE_BY_NAME, "cn"), success);
    EXPECT_EQ(ldap.answer(), "Jim");
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_ATTR_VALUE_BY_NAME, "CN"),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "No attribute row is named CN."}));
}

/// The codes of RFC 4511 section 4.1.9 and appendix A, answered without a diagnostic message.
TEST(LdapDialogue, GivesEachStandardResultCodeItsText) {
    // The server sends no message of its own for these, so the component supplies the text. Code 9
    // has none and has to give an empty description, not the text of a neighbour.
    const std::pair<int, std::string_view> texts[] = {
        {0, "[ok]"},
        {8, "[strong auth required]"},
        {10, "[referral]"},
        {11, "[admin limit exceeded]"},
        {12, "[unavailable critical extension]"},
        {13, "[confidentiality required]"},
        {14, "[sasl bind in progress]"},
        {16, "[no such attribute]"},
        {36, "[alias dereferencing problem]"},
        {54, "[loop detect]"},
        {69, "[object class mods prohibited]"},
        {71, "[affects multiple DSAs]"},
        {80, "[other]"},
        {9, ""},
    };
    ScriptedPeer server([&](Wire& client) {
        acceptBind(client);
        for (const auto& [code, text] : texts) {
            // Answering with the id of the request spares the script from counting the bind that
            // comes before the first delete.
            const ReceivedMessage request = readMessage(client);
            client.send(ber::message(request.id, ber::result(0x6B, code)));
        }
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    for (const auto& [code, text] : texts) {
        // The call succeeds for each of the codes, so the code and the text are the sole sign of a
        // refusal.
        EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE), success);
        EXPECT_EQ(ldap.resultCode(), code);
        EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DESCRIPTION), text) << code;
    }
}

TEST(LdapDialogue, KeepsTheAttributesReadBeforeAMalformedOneAndGoesOn) {
    // An attribute that ends after its name: the set of values is missing altogether, so no row is
    // made for it.
    const std::string noValues = ber::tlv(0x30, ber::octets("mail"));
    // The value claims 5 bytes where 2 are left in its set. The name and the set could be read, so
    // the row "mail=" is there before the failure is found.
    const std::string valuePastItsSet = ber::tlv(0x30, ber::octets("mail") + ber::tlv(0x31, unhex("0405") + "ab"));
    const std::tuple<std::string, Outcome, std::vector<std::string>> cases[] = {
        {noValues, {CORVANE_ERR_LDAP_NO_ELEMENT, "Error decoding incoming data."}, {"cn=Jo"}},
        {valuePastItsSet, {CORVANE_ERR_LDAP_MALFORMED, "Error decoding incoming data."}, {"cn=Jo", "mail="}},
    };
    for (const auto& [attribute, failure, firstRows] : cases) {
        ScriptedPeer server([&](Wire& client) {
            acceptBind(client);
            readMessage(client);
            const std::string attributes =
                ber::tlv(0x30, ber::octets("cn") + ber::tlv(0x31, ber::octets("Jo"))) + attribute;
            client.send(ber::message(2, ber::tlv(0x64, ber::octets("cn=Jo,o=ex") + ber::tlv(0x30, attributes))) +
                        ber::message(2, ber::entry("cn=Jim,o=ex", {{"cn", {"Jim"}}})) +
                        ber::message(2, ber::result(0x65, 0)));
            client.readSome();
        });
        LdapHost ldap(server.port());
        ldap.logInAs("cn=admin", "pw");
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> order;
        // Takes the place of the host's handler, so it collects the errors itself and notes their
        // order against the entries.
        ldap.on(CORVANE_LDAP_EVENT_ERROR, [&](const HostEvent& event) {
            ldap.errors.push_back(event.outcome());
            order.push_back("error");
        });
        ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT, [&](const HostEvent& event) {
            order.push_back(event.text(1));
            rows.push_back(ldap.rows());
        });
        EXPECT_EQ(ldap.search("(cn=*)"), success);
        // One error for the damaged entry, raised before its event. The entry is delivered with
        // what was read of it, the next one is decoded as usual, and the search as a whole
        // succeeds.
        EXPECT_THAT(ldap.errors, ElementsAre(failure));
        EXPECT_THAT(order, ElementsAre("error", "cn=Jo,o=ex", "cn=Jim,o=ex"));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], firstRows);
        EXPECT_THAT(rows[1], ElementsAre("cn=Jim"));
        EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
    }
}

// Two pages of one call, each requested with an id of its own. The page event changes DN and page
// size in between, and the second request must still carry the values with which the search began.
TEST(LdapDialogue, AsksForEachPageAsTheSearchBeganAndStopsWhenCancelled) {
    ScriptedPeer server([](Wire& client) {
        acceptBind(client);
        const ReceivedMessage first = readMessage(client);
        client.send(
            ber::message(2, ber::entry("cn=a,o=ex", {})) +
            ber::message(2, ber::result(0x65, 0), ber::pagedControl("next") + ber::tlv(0x30, ber::octets("1.2.9"))));
        // The first request holds a page size of 2 and an empty cookie, 02 01 02 04 00. The second
        // holds the same size and the four bytes of "next", 04 04.
        const ReceivedMessage second = readMessage(client);
        EXPECT_EQ(second.id, 3);
        // The same request with the cookie in its paged control.
        EXPECT_THAT(first.bytes, HasSubstr(unhex("0201020400")));
        EXPECT_THAT(second.bytes, HasSubstr("o=ex"));
        EXPECT_THAT(second.bytes, HasSubstr(unhex("0201020404") + "next"));
        EXPECT_THAT(second.bytes, Not(HasSubstr("o=other")));
        client.send(ber::message(3, ber::entry("cn=b,o=ex", {})) +
                    ber::message(3, ber::result(0x65, 0), ber::pagedControl("more")));
        // The second answer offers a further cookie, "more", but the event cancelled the search,
        // so no third request follows.
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    ASSERT_EQ(ldap.bind(), success);
    ldap.set(CORVANE_LDAP_PROP_DN, "o=ex");
    ldap.set(CORVANE_LDAP_PROP_PAGE_SIZE, 2);
    int pages = 0;
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_PAGE, [&](const HostEvent& event) {
        ldap.set(CORVANE_LDAP_PROP_DN, "o=other");
        // A page size of 0 would mean no paging. The search keeps the size it started with, so the
        // second request still asks for pages of 2.
        EXPECT_EQ(ldap.trySet(CORVANE_LDAP_PROP_PAGE_SIZE, 0), success);
        // The search is still running while its event is raised, so starting another is refused as
        // busy.
        EXPECT_EQ(ldap.search("(cn=*)"), ldapBusy);
        // Answering 1 in parameter 4 cancels the search. The call still succeeds, but no
        // completion event is raised.
        if (++pages == 2)
            event.answer(4, 1);
    });
    EXPECT_EQ(ldap.search("(objectClass=*)"), success);
    EXPECT_EQ(pages, 2);
    EXPECT_THAT(ldap.entries, ElementsAre("cn=a,o=ex", "cn=b,o=ex"));
    EXPECT_EQ(ldap.count(CORVANE_LDAP_EVENT_SEARCH_COMPLETE), 0);
    // The control came with the first page and is still listed after the second, which had none
    // but the paging control. The paging control itself is not listed.
    EXPECT_EQ(ldap.config("ResponseControls"), "1.2.9 -");
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
}

/// The page that is owed is the one abandoned, and nothing of it reaches the next operation.
TEST(LdapDialogue, AbandonsTheOwedPageOfAPagedSearchGivenUpOn) {
    ScriptedPeer server([](Wire& client) {
        acceptBind(client);
        readMessage(client);
        client.send(ber::message(2, ber::entry("cn=a,o=ex", {})) +
                    ber::message(2, ber::result(0x65, 0), ber::pagedControl("next")));
        EXPECT_EQ(readMessage(client).id, 3);
        // The search began as id 2, but its second page was asked for under id 3. Abandoning 2
        // would name a request that has already been answered, so the message with id 4 names 3.
        EXPECT_EQ(readMessage(client).bytes, unhex("3006020104500103"));
        client.send(ber::message(3, ber::entry("cn=b,o=ex", {})) +
                    ber::message(3, ber::result(0x65, 0), ber::pagedControl("more")));
        // The delete is id 5, after bind 1, search 2, page 3 and abandon 4.
        const ReceivedMessage remove = readMessage(client);
        EXPECT_EQ(remove.id, 5);
        client.send(ber::message(remove.id, ber::result(0x6B, 0)));
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    ASSERT_EQ(ldap.bind(), success);
    ldap.set(CORVANE_LDAP_PROP_PAGE_SIZE, 1);
    ldap.config("TimeoutInMilliseconds=true");
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 300);
    EXPECT_EQ(ldap.search("(cn=*)"), timedOut);
    // One page was complete before the timeout. The count is checked again after the delete, to
    // show that the late second page raised no event.
    EXPECT_EQ(ldap.count(CORVANE_LDAP_EVENT_SEARCH_PAGE), 1);
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 20000);
    ldap.results.clear();
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE), success);
    // The entry of the late page, cn=b, must not turn up although it arrived before the answer to
    // the delete.
    EXPECT_THAT(ldap.entries, ElementsAre("cn=a,o=ex"));
    EXPECT_THAT(ldap.results, ElementsAre(LdapEvent{CORVANE_LDAP_EVENT_RESULT, 5, "", 0, "[ok]"}));
    EXPECT_EQ(ldap.count(CORVANE_LDAP_EVENT_SEARCH_PAGE), 1);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
}

// Clearing Connected inside the event closes the connection under the running search. The call
// reports this as interrupted and not as a lost connection, since the caller asked for it.
TEST(LdapDialogue, ReportsASearchClosedFromItsOwnEventAsInterrupted) {
    ScriptedPeer server([](Wire& client) {
        acceptBind(client);
        readMessage(client);
        client.send(ber::message(2, ber::entry("cn=a,o=ex", {})));
        client.readSome();
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT, [&](const HostEvent&) { ldap.set(CORVANE_LDAP_PROP_CONNECTED, false); });
    EXPECT_EQ(ldap.search("(cn=*)"), interrupted);
    EXPECT_FALSE(ldap.connected());
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
}

// In single result mode the search returns as soon as it is sent, and each read of ResultDN
// outside an event fetches the next entry. The first connection serves a full search and one that
// is closed early, and the second serves a search that the server cuts off.
TEST(LdapDialogue, PullsEntriesOneAtATimeAndForgetsAClosedSearch) {
    ScriptedPeer server(std::vector<ScriptedPeer::Script>{
        [](Wire& client) {
            acceptBind(client);
            readMessage(client);
            std::string answer;
            for (int i = 0; i < 3; ++i)
                answer += ber::message(2, ber::entry("cn=" + std::to_string(i), {{"sn", {"x"}}}));
            client.send(answer + ber::message(2, ber::result(0x65, 0)));
            readMessage(client);
            client.send(ber::message(3, ber::entry("cn=late", {})));
            client.readSome();
        },
        [](Wire& client) {
            // Ids go on counting over the new connection: bind 1 and searches 2 and 3 on the
            // first, so this bind is 4 and its search 5.
            acceptBind(client, 4);
            readMessage(client);
            client.send(ber::message(5, ber::entry("cn=new", {})));
            client.close();
        }});
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    ldap.config("SingleResultMode=true");
    std::vector<std::string> insideEvents;
    // Inside the event the property gives the entry being reported and does not fetch another.
    // Otherwise this handler would eat entries, and the two lists would differ.
    ldap.on(CORVANE_LDAP_EVENT_SEARCH_RESULT,
            [&](const HostEvent&) { insideEvents.push_back(ldap.text(CORVANE_LDAP_PROP_RESULT_DN)); });
    EXPECT_EQ(ldap.search("(sn=x)"), success);
    // The search counts as running until its entries have been pulled, so other operations are
    // refused meanwhile.
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 0);
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE), ldapBusy);
    std::vector<std::string> pulled;
    // An empty name marks the end. The property is read once per round, as each read moves on to
    // the next entry.
    for (std::string dn; !(dn = ldap.text(CORVANE_LDAP_PROP_RESULT_DN)).empty();)
        pulled.push_back(dn);
    EXPECT_THAT(pulled, ElementsAre("cn=0", "cn=1", "cn=2"));
    EXPECT_EQ(insideEvents, pulled);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);

    EXPECT_EQ(ldap.search("(sn=x)"), success);
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DN), "cn=late");
    // Closing drops the unfinished search: the component is idle at once, and a new search may
    // start.
    ldap.set(CORVANE_LDAP_PROP_CONNECTED, false);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);

    // A lost connection hands out what arrived, then ends the search.
    EXPECT_EQ(ldap.search("(sn=x)"), success);
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DN), "cn=new");
    // An empty name alone cannot tell a finished search from a broken one. lastError() makes the
    // difference.
    EXPECT_EQ(ldap.text(CORVANE_LDAP_PROP_RESULT_DN), "");
    EXPECT_EQ(ldap.lastError(), ldapClosed);
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
}

TEST(LdapDialogue, EndsTheOperationOnAResponseItCannotRead) {
    const std::string refusedLength = unhex("3080");
    // The header announces 0x00100000 bytes, which is 1048576 and above the limit of 1000000 set
    // below. No content follows, so the refusal has to come from the header alone.
    const std::string hugeLength = unhex("308400100000");
    // The result holds its code but neither the name nor the message that must follow, so an
    // element is missing.
    const std::string badResult = ber::message(2, ber::tlv(0x6B, ber::integer(0, 0x0A)));
    // The tag 0x70 is 112 in decimal, the number in the expected text.
    const std::string unknown = ber::message(2, ber::tlv(0x70, ""));
    const std::pair<std::string, Outcome> cases[] = {
        {refusedLength, {CORVANE_ERR_LDAP_MALFORMED, "Error decoding incoming data."}},
        {hugeLength, {CORVANE_ERR_LDAP_MALFORMED, "A response is longer than MaxResponseLength."}},
        {badResult, {CORVANE_ERR_LDAP_NO_ELEMENT, "Error decoding incoming data."}},
        {unknown, {CORVANE_ERR_LDAP_PROTOCOL, "unknown response type: 112."}},
    };
    for (const auto& [answer, failure] : cases) {
        // Builds one script for each connection. bindId is copied because the script runs after
        // this function has returned, while answer lives on in the loop.
        const auto answering = [&](int bindId) {
            return [&, bindId](Wire& client) {
                acceptBind(client, bindId);
                readMessage(client);
                client.send(answer);
                client.readSome();
            };
        };
        // The first connection uses ids 1 and 2, so the bind on the second has id 3.
        ScriptedPeer server(std::vector<ScriptedPeer::Script>{answering(1), answering(3)});
        LdapHost ldap(server.port());
        ldap.logInAs("cn=admin", "pw");
        ldap.config("MaxResponseLength=1000000");
        // With a Timeout of 0 the delete returns before its answer is read, so the failure cannot
        // be its outcome. It is raised as an error event once events are processed.
        ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 0);
        EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE), success);
        ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 20);
        EXPECT_TRUE(ldap.callUntil(CORVANE_LDAP_METHOD_DO_EVENTS, [&] { return !ldap.errors.empty(); }));
        EXPECT_THAT(ldap.errors, ElementsAre(failure));
        EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
        // Starts the second half on a new connection, where the operation waits for its answer.
        ldap.set(CORVANE_LDAP_PROP_CONNECTED, false);
        // An operation that waits ends with the failure at once.
        EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_DELETE), failure);
        EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
        ldap.set(CORVANE_LDAP_PROP_CONNECTED, false);
    }
}

TEST(LdapDialogue, RefusesAForgedProofOfDigestMd5) {
    ScriptedPeer server([](Wire& client) {
        const ReceivedMessage first = readMessage(client);
        // The opening bind has an empty name, 04 00, and names the mechanism without credentials.
        // 0x0A is the length of "DIGEST-MD5", and 0x0C adds its header.
        EXPECT_EQ(first.bytes, unhex("3018020101601302010304") + unhex("00A30C040A") + "DIGEST-MD5");
        client.send(ber::message(1, ber::result(0x61, 14, "", "",
                                                ber::tlv(0x87, "realm=\"ex\",nonce=\"abc\",qop=\"auth,auth-conf\","
                                                               "charset=utf-8,algorithm=md5-sess"))));
        // The server offers auth and auth-conf, and the client settles on auth. The digest URI is
        // built from the service name and the host connected to.
        const ReceivedMessage second = readMessage(client);
        EXPECT_THAT(second.bytes, HasSubstr("username=\"ann\""));
        EXPECT_THAT(second.bytes, HasSubstr("qop=auth,"));
        EXPECT_THAT(second.bytes, HasSubstr("digest-uri=\"ldap/127.0.0.1\""));
        // The code says success, but the proof does not match what the password gives. A server
        // that does not know the password must not pass for the real one, so the bind fails and
        // the connection is closed.
        client.send(ber::message(2, ber::result(0x61, 0, "", "", ber::tlv(0x87, "rspauth=0123"))));
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("ann", "sesame");
    ldap.set(CORVANE_LDAP_PROP_AUTH_MECHANISM, CORVANE_LDAP_AUTH_DIGEST_MD5);
    EXPECT_EQ(ldap.bind(), (Outcome{CORVANE_ERR_LDAP_PROTOCOL, "Server authentication failed: invalid rspauth."}));
    EXPECT_FALSE(ldap.connected());
}

/// A server that knows no password may still answer the first BindRequest with success, at once.
TEST(LdapDialogue, TakesNoSuccessOfDigestMd5WithoutTheProof) {
    // No credentials at all, or a proof made up without any challenge before it. Both have to fail
    // in the same way.
    const std::string answers[] = {"", "rspauth=0123"};
    for (const std::string& credentials : answers) {
        // The bind, and the one in front of a search, which is then never sent.
        for (const bool searching : {false, true}) {
            SCOPED_TRACE(credentials + (searching ? ", searching" : ""));
            ScriptedPeer server([&](Wire& client) {
                EXPECT_EQ(readMessage(client).operation, 0x60);
                client.send(ber::message(
                    1, ber::result(0x61, 0, "", "", credentials.empty() ? "" : ber::tlv(0x87, credentials))));
                // Nothing follows the early success, neither a second bind nor the search.
                EXPECT_EQ(client.readSome(), "");
            });
            LdapHost ldap(server.port());
            ldap.logInAs("ann", "sesame");
            ldap.set(CORVANE_LDAP_PROP_AUTH_MECHANISM, CORVANE_LDAP_AUTH_DIGEST_MD5);
            EXPECT_EQ(searching ? ldap.search("(cn=a)") : ldap.bind(),
                      (Outcome{CORVANE_ERR_LDAP_PROTOCOL, "Server authentication failed: invalid rspauth."}));
            EXPECT_FALSE(ldap.connected());
            // The success that was not believed must not be reported as a result either.
            EXPECT_TRUE(ldap.results.empty());
        }
    }
}

TEST(LdapDialogue, TakesTheProofOfDigestMd5BeforeTheSuccessAndMasksTheCredentials) {
    const TempDir folder;
    // The same bytes as the opening bind of the exchange, but with id 3: the mechanism is named
    // and no credentials are attached.
    const std::string digestOnly = unhex("3018020103601302010304") + unhex("00A30C040A") + "DIGEST-MD5";
    ScriptedPeer server([&](Wire& client) {
        readMessage(client);
        client.send(ber::message(1, ber::result(0x61, 14, "", "",
                                                ber::tlv(0x87, "realm=\"ex\",nonce=\"abc\",qop=\"auth\","
                                                               "charset=utf-8,algorithm=md5-sess"))));
        const ReceivedMessage second = readMessage(client);
        // The proof is computed from the client's own response, which starts at "username=" and
        // runs to the end of the message, together with the realm and the password.
        const std::string response = second.bytes.substr(second.bytes.find("username="));
        // The proof comes with code 14, bind in progress, so the client has to check it, keep the
        // result and send one more step before the success arrives.
        client.send(ber::message(
            2, ber::result(0x61, 14, "", "", ber::tlv(0x87, "rspauth=" + digestProof(response, "ex", "sesame")))));
        // The empty step carries no credentials.
        const ReceivedMessage third = readMessage(client);
        EXPECT_EQ(third.bytes, digestOnly);
        client.send(ber::message(3, ber::result(0x61, 0)));
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.config("RecordToFile=" + folder / "session");
    ldap.logInAs("ann", "sesame");
    ldap.set(CORVANE_LDAP_PROP_AUTH_MECHANISM, CORVANE_LDAP_AUTH_DIGEST_MD5);
    EXPECT_EQ(ldap.bind(), success);
    EXPECT_EQ(ldap.resultCode(), 0);
    EXPECT_TRUE(ldap.connected());
    ldap.destroy();
    // The mechanism shows that the binds were recorded. "username" opens the credentials, so its
    // absence shows that they were masked.
    EXPECT_THAT(readFile(folder / "session"), HasSubstr("DIGEST-MD5"));
    EXPECT_THAT(readFile(folder / "session"), Not(HasSubstr("username")));
}

// A server that answers code 14 each time would keep the client binding for ever. After the tenth
// round the client stops and closes, so the script sees no eleventh bind.
TEST(LdapDialogue, GivesUpASaslExchangeAfterTenRounds) {
    ScriptedPeer server([](Wire& client) {
        for (int round = 1; round <= 10; ++round) {
            const ReceivedMessage bind = readMessage(client);
            EXPECT_EQ(bind.operation, 0x60);
            client.send(ber::message(bind.id, ber::result(0x61, 14)));
        }
        EXPECT_EQ(client.readSome(), "");
    });
    LdapHost ldap(server.port());
    ldap.logInAs("EX\\ann", "sesame");
    ldap.set(CORVANE_LDAP_PROP_AUTH_MECHANISM, CORVANE_LDAP_AUTH_GSSAPI);
    ldap.set(CORVANE_LDAP_PROP_TIMEOUT, 5);
    EXPECT_EQ(ldap.bind(), (Outcome{CORVANE_ERR_LDAP_PROTOCOL, "The SASL exchange did not end."}));
    EXPECT_FALSE(ldap.connected());
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_IDLE), 1);
}

// Both mechanisms log in with NTLM but open differently, which shows in the bytes behind the
// mechanism name in the first bind.
TEST(LdapDialogue, OpensTheNtlmMechanismsAsEachExpects) {
    const std::pair<int, std::string> mechanisms[] = {
        {CORVANE_LDAP_AUTH_GSS_SPNEGO, "GSS-SPNEGO"},
        {CORVANE_LDAP_AUTH_GSSAPI, "GSSAPI"},
    };
    for (const auto& [mechanism, name] : mechanisms) {
        ScriptedPeer server([&](Wire& client) {
            const ReceivedMessage first = readMessage(client);
            const std::size_t named = first.bytes.find(name);
            // Without this stop, adding the length of the name to npos would wrap round, to 9 for
            // the ten letters of "GSS-SPNEGO", and the checks would run on the wrong bytes.
            ASSERT_NE(named, std::string::npos);
            // For GSS-SPNEGO this starts with the tag and length of the credentials, two bytes
            // that the comparison skips. For GSSAPI the message ends with the name, so there is no
            // credentials field at all.
            const std::string credentials = first.bytes.substr(named + name.size());
            // RFC 4178 carries the NTLM negotiate message at once; GSSAPI waits for the server.
            if (mechanism == CORVANE_LDAP_AUTH_GSS_SPNEGO)
                EXPECT_EQ(credentials.substr(2, 12), std::string("NTLMSSP\0\x01\0\0\0", 12));
            else
                EXPECT_EQ(credentials, "");
            client.send(ber::message(1, ber::result(0x61, 49)));
            client.readSome();
        });
        LdapHost ldap(server.port());
        ldap.logInAs("EX\\ann", "sesame");
        ldap.set(CORVANE_LDAP_PROP_AUTH_MECHANISM, mechanism);
        // The refusal with code 49 is an answer to an explicit bind, so the call succeeds.
        EXPECT_EQ(ldap.bind(), success) << name;
        EXPECT_EQ(ldap.resultCode(), 49) << name;
    }
}

TEST(LdapDialogue, TakesOptionalElementsByTheirTags) {
    ScriptedPeer server([](Wire& client) {
        acceptBind(client);
        // The OID is 23 characters, 0x17, and nothing follows it: an empty request value is left
        // out and not sent as an empty field.
        EXPECT_EQ(readMessage(client).bytes, unhex("301E02010277198017") + "1.3.6.1.4.1.4203.1.11.3");
        // The response has a value, tag 0x8B, but no name, tag 0x8A. The value must not be taken
        // for the name just because it comes first.
        client.send(ber::message(2, ber::tlv(0x78, ber::integer(0, 0x0A) + ber::octets("") + ber::octets("") +
                                                       ber::tlv(0x8B, "dn:cn=admin"))));
        // The abandon has id 3 and names operation 5. Its control is marked as not critical, 01 01
        // 00, and "-" in the setting means that no value is written.
        const ReceivedMessage abandon = readMessage(client);
        EXPECT_EQ(abandon.bytes, unhex("3014020103500105A00C300A0405") + "1.2.3" + unhex("010100"));
        // The new RDN is 15 bytes, 0x0F: the escaped comma belongs to the name, and the split
        // comes at the next one. The flag for deleting the old RDN is FF although the property was
        // set to 0.
        const ReceivedMessage move = readMessage(client);
        EXPECT_THAT(move.bytes, HasSubstr(unhex("040F") + "cn=Smith\\, John" + unhex("0101FF8001") + "b"));
        // A control without its type is passed over.
        client.send(ber::message(4, ber::result(0x6D, 0, "", "", ber::tlv(0xA3, ber::octets("ldap://x/"))),
                                 ber::tlv(0x30, ber::tlv(0x01, "\xFF")) +
                                     ber::tlv(0x30, ber::octets("1.2.9") + ber::tlv(0x01, "\xFF"))));
        client.readSome();
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    // Starts as something other than empty, so that the check below proves that the event set it.
    std::string name = "unset";
    std::string value;
    ldap.on(CORVANE_LDAP_EVENT_EXTENDED_RESPONSE, [&](const HostEvent& event) {
        name = event.text(4);
        value = event.bytes(5);
    });
    std::string referral;
    // Also raised for the bind, which carries no referral, hence the test of the count.
    ldap.on(CORVANE_LDAP_EVENT_RESULT, [&](const HostEvent&) {
        if (ldap.integer(CORVANE_LDAP_PROP_REFERENCE_COUNT) == 1)
            referral = ldap.text(CORVANE_LDAP_PROP_REFERENCE_URL, 0);
    });
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_EXTENDED_REQUEST, "1.3.6.1.4.1.4203.1.11.3", ""), success);
    EXPECT_EQ(name, "");
    EXPECT_EQ(value, "dn:cn=admin");
    ldap.config("RequestControls=1.2.3 -");
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_ABANDON, 5), success);
    // Clears the control again, or the move would carry it too.
    ldap.config("RequestControls=");
    ldap.set(CORVANE_LDAP_PROP_DN, "cn=Smith\\, John,ou=a");
    ldap.set(CORVANE_LDAP_PROP_DELETE_OLD_RDN, 0);
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_MOVE_TO_DN, "b"), success);
    // The move turns the property on and leaves it so, which a caller who had set 0 will notice in
    // later calls.
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_DELETE_OLD_RDN), 1);
    EXPECT_EQ(referral, "ldap://x/");
    EXPECT_EQ(ldap.config("ResponseControls"), "1.2.9 -");
    // The referral could be read during the event. Once the call has returned, the count is 0
    // again.
    EXPECT_EQ(ldap.integer(CORVANE_LDAP_PROP_REFERENCE_COUNT), 0);
}

TEST(LdapDialogue, WritesLongValuesWithTheirLengthsWhole) {
    // 70000 is 0x011170, too much for one or two length bytes, so the header has to be 04 83 01 11
    // 70. The content is NUL bytes, which would also show a value cut at the first one.
    const std::string photo(70000, '\0');
    ScriptedPeer server([&](Wire& client) {
        acceptBind(client);
        const ReceivedMessage add = readMessage(client);
        EXPECT_THAT(add.bytes, HasSubstr(unhex("0483011170") + photo));
        client.send(ber::message(2, ber::result(0x69, 0)));
    });
    LdapHost ldap(server.port());
    ldap.logInAs("cn=admin", "pw");
    ldap.set(CORVANE_LDAP_PROP_ATTR_COUNT, 1);
    ldap.set(CORVANE_LDAP_PROP_ATTR_TYPE, "jpegPhoto");
    // Passed with its length, as a plain C string would end at the first NUL.
    ldap.set(CORVANE_LDAP_PROP_ATTR_VALUE, std::string_view(photo));
    EXPECT_EQ(ldap.call(CORVANE_LDAP_METHOD_ADD), success);
    EXPECT_EQ(ldap.results.back(), (LdapEvent{CORVANE_LDAP_EVENT_RESULT, 2, "", 0, "[ok]"}));
}

} // namespace
} // namespace corvane::test
