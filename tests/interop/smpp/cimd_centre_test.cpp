// SMPPS in CIMD2 against the centre simulator of kannel-extras. It listens on every address, so each test runs in a
// network namespace of its own, where only its loopback exists.
#include "support/hosts/smpp.h"
#include "support/peers/server.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// Writes one line to a file of /proc/self.
void writeOwnProcessFile(const char* name, const std::string& line) {
    std::ofstream file(std::string("/proc/self/") + name);
    file << line;
    if (!file.flush())
        throw std::runtime_error(std::string("cannot write /proc/self/") + name);
}

/// Moves this process into a network namespace with nothing but a loopback that is up. A user who is not root makes
/// a user namespace with it, in which that user is root.
void isolateNetwork() {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(CLONE_NEWNET | (user == 0 ? 0 : CLONE_NEWUSER)) != 0)
        throw std::runtime_error("cannot make a network namespace for the CIMD2 centre");
    if (user != 0) {
        writeOwnProcessFile("setgroups", "deny");
        writeOwnProcessFile("uid_map", "0 " + std::to_string(user) + " 1");
        writeOwnProcessFile("gid_map", "0 " + std::to_string(group) + " 1");
    }
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request{};
    std::strcpy(request.ifr_name, "lo");
    request.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
    const bool up = probe >= 0 && ioctl(probe, SIOCSIFFLAGS, &request) == 0;
    if (probe >= 0)
        close(probe);
    if (!up)
        throw std::runtime_error("cannot bring up the loopback of the network namespace");
}

/// test_cimd2 with user "ann", password "secret" and a banner, answering every request, on a free port. It serves
/// one connection.
class CimdCentre {
public:
    CimdCentre() {
        const std::filesystem::path peers = sourcePath("build/peers");
        const std::filesystem::path program = peers / "usr/lib/kannel/test/test_cimd2";
        if (!std::filesystem::exists(program))
            throw std::runtime_error("the CIMD2 centre is not unpacked; scripts/test unpacks it");
        port_.emplace();
        server_.emplace(Command{"/usr/bin/env", "LD_LIBRARY_PATH=" + peerLibraries(), program.string(), "--user", "ann",
                                "--password", "secret", "--intro", "CIMD2-A ConnectionInfo\r\n", "--activity", "1",
                                "--port", port_->text()},
                        *port_);
    }

    int port() const { return port_->number(); }

private:
    std::optional<ReservedPort> port_;
    std::optional<Server> server_;
};

class CimdCentreTest : public testing::Test {
protected:
    // Here and not in SetUpTestSuite, where a failure would only skip the tests.
    void SetUp() override { [[maybe_unused]] static const bool isolated = (isolateNetwork(), true); }
};

TEST_F(CimdCentreTest, RefusesAWrongPassword) {
    const CimdCentre centre;
    SmppHost smpp(centre.port(), CORVANE_SMPP_PROTOCOL_CIMD2);
    smpp.config("WaitForBanner=ConnectionInfo");
    EXPECT_EQ(smpp.connect("ann", "wrong").code, CORVANE_ERR_CIMD);
    EXPECT_FALSE(smpp.bound());
}

TEST_F(CimdCentreTest, LogsInSubmitsEnquiresCancelsAndLogsOut) {
    const CimdCentre centre;
    SmppHost smpp(centre.port(), CORVANE_SMPP_PROTOCOL_CIMD2);
    smpp.config("WaitForBanner=ConnectionInfo");
    ASSERT_EQ(smpp.connect("ann", "secret"), success);
    ASSERT_TRUE(smpp.bound());

    smpp.addRecipient("358401234567");
    EXPECT_EQ(smpp.send("meet at 10:30"), success);
    const std::string id = smpp.answer();
    EXPECT_THAT(id, HasSubstr("358401234567:"));
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_SEND_DATA, std::string("\x00\x01\xFE\xFF", 4)), success);
    smpp.config("SplitLargeMessages=true");
    EXPECT_EQ(smpp.send(std::string(400, 'a')), success);
    EXPECT_EQ(std::count(smpp.answer().begin(), smpp.answer().end(), ' '), 2);
    std::vector<std::string> statuses;
    smpp.on(CORVANE_SMPPS_EVENT_MESSAGE_STATUS, [&](const HostEvent& event) { statuses.push_back(event.text(0)); });
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_MESSAGE_STATUS, id), success);
    EXPECT_THAT(statuses, testing::ElementsAre(id));
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CANCEL_MESSAGE, id), success);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), success);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT), success);
    EXPECT_FALSE(smpp.bound());

    EXPECT_EQ(smpp.trace.front().name, "Other Data");
    for (const TracedPdu& traced : smpp.trace)
        EXPECT_THAT(traced.bytes, Not(HasSubstr("secret")));
    EXPECT_THAT(smpp.errors, Not(Contains(testing::Field(&Outcome::code, CORVANE_ERR_CIMD_MESSAGE))));
}

} // namespace
} // namespace corvane::test
