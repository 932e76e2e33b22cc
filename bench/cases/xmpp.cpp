// XMPPS against prosody: messages from one account to another, the roster, and a file transfer.
#include "cases/cases.h"
#include "harness/fingerprint.h"
#include "harness/object.h"
#include "peers/raw_xmpp.h"

#include <corvane/xmpp.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane::bench {
namespace {

using test::Prosody;

constexpr int messageCount = 10000;
constexpr int largeRosterSize = 10000;
constexpr int smallRosterSize = 1000;
/// Both sides use resources of the same length, so that their stanzas have the same length too.
constexpr const char* ourResource = "ours";
constexpr const char* peerResource = "peer";
/// Without a message for this long, the exchange has failed.
constexpr auto stallLimit = std::chrono::seconds(30);

/// Logged in to prosody over TLS from the first byte, as a host would: with the roster and the first presence.
class OurAccount : public Object {
public:
    OurAccount(const Prosody& prosody, const test::Pki& pki, const test::XmppAccount& account)
        : Object(CORVANE_EXPORTS(XMPPS), CORVANE_XMPP_METHOD_CONFIG) {
        set(CORVANE_XMPP_PROP_IM_SERVER, "127.0.0.1");
        set(CORVANE_XMPP_PROP_SERVER_DOMAIN, Prosody::domain);
        set(CORVANE_XMPP_PROP_SSL_START_MODE, CORVANE_SSL_IMPLICIT);
        set(CORVANE_XMPP_PROP_REMOTE_PORT, prosody.tlsPort());
        set(CORVANE_XMPP_PROP_RESOURCE, ourResource);
        config("OpenSSLCAFile=" + pki.rootFile());
        call(CORVANE_XMPP_METHOD_CONNECT, account.name, account.password);
    }
    ~OurAccount() { tryCall(CORVANE_XMPP_METHOD_DISCONNECT, 0, nullptr, nullptr); }

    OurAccount(const OurAccount&) = delete;
    OurAccount& operator=(const OurAccount&) = delete;
};

std::string fullAddress(const test::XmppAccount& account, const char* resource) {
    return account.bareAddress() + '/' + resource;
}

/// Runs `beside` on a thread of its own while `work` runs here, which learns whether `beside` has failed. Rethrows
/// the failure of either.
template <typename Beside, typename Work>
void together(const Beside& beside, const Work& work) {
    std::exception_ptr failure;
    std::atomic<bool> failed = false;
    std::thread thread([&] {
        try {
            beside();
        } catch (...) {
            failure = std::current_exception();
            failed = true;
        }
    });
    try {
        work(failed);
    } catch (...) {
        thread.join();
        throw;
    }
    thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

/// The bodies that arrived, in order.
class Tally {
public:
    void add(std::string_view body) {
        constexpr std::uint64_t multiplier = 1099511628211U;
        for (const char c : body)
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * multiplier;
        ++count_;
    }
    int count() const { return count_; }
    std::string account() const { return counted(count_, "messages, hash ") + std::to_string(hash_); }

private:
    int count_ = 0;
    std::uint64_t hash_ = 14695981039346656037U;
};

std::vector<std::string> messageBodies() {
    std::vector<std::string> bodies;
    for (int i = 0; i < messageCount; ++i) {
        char body[96];
        std::snprintf(body, sizeof body, "Message %05d: your parcel has left our warehouse and arrives tomorrow.", i);
        bodies.emplace_back(body);
    }
    return bodies;
}

/// Waits for the messages, failing when they stall or when the sender fails.
class Arrivals {
public:
    explicit Arrivals(const std::atomic<bool>& senderFailed) : senderFailed_(senderFailed) {}

    bool awaited(const Tally& tally) {
        if (tally.count() >= messageCount || senderFailed_)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (tally.count() != lastCount_) {
            lastCount_ = tally.count();
            lastArrival_ = now;
        } else if (now - lastArrival_ > stallLimit) {
            throw std::runtime_error(counted(tally.count(), "messages arrived, then none"));
        }
        return true;
    }

private:
    const std::atomic<bool>& senderFailed_;
    int lastCount_ = -1;
    std::chrono::steady_clock::time_point lastArrival_;
};

std::string exchangeOurs(OurAccount& sender, OurAccount& receiver, const std::vector<std::string>& bodies) {
    constexpr int bodySlot = 7;
    Tally tally;
    receiver.on(CORVANE_XMPP_EVENT_MESSAGE_IN,
                [&](const test::HostEvent& event) { tally.add(static_cast<const char*>(event.params[bodySlot])); });
    const std::string to = fullAddress(Prosody::bob, ourResource);
    together(
        [&] {
            for (const std::string& body : bodies) {
                sender.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, body);
                sender.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, to);
            }
        },
        [&](const std::atomic<bool>& failed) {
            for (Arrivals arrivals(failed); arrivals.awaited(tally);)
                receiver.call(CORVANE_XMPP_METHOD_DO_EVENTS);
        });
    return tally.account();
}

/// Takes the bodies of the messages that have arrived whole, and drops what comes before the last.
void takeMessages(std::string& received, Tally& tally) {
    constexpr std::string_view bodyStart = "<body>";
    constexpr std::string_view bodyEnd = "</body>";
    constexpr std::string_view messageEnd = "</message>";
    std::size_t start = 0;
    for (std::size_t end; (end = received.find(messageEnd, start)) != std::string::npos;) {
        const std::size_t body = received.find(bodyStart, start);
        if (body < end) {
            const std::size_t text = body + bodyStart.size();
            tally.add(std::string_view(received).substr(text, received.find(bodyEnd, text) - text));
        }
        start = end + messageEnd.size();
    }
    received.erase(0, start);
}

/// The stanza that XMPPS writes for the body, with the id that it would give.
std::string peerMessage(const std::string& from, const std::string& to, int number, const std::string& body) {
    char id[16];
    std::snprintf(id, sizeof id, "%08x", static_cast<unsigned>(number));
    return "<message to='" + to + "' from='" + from + "' type='normal' id='XMPPMessage" + id + "'><body>" + body +
           "</body></message>";
}

std::string exchangePeers(RawXmppClient& sender, RawXmppClient& receiver, const std::vector<std::string>& bodies,
                          int& sentCount) {
    Tally tally;
    const std::string from = fullAddress(Prosody::alice, peerResource);
    const std::string to = fullAddress(Prosody::bob, peerResource);
    together(
        [&] {
            for (const std::string& body : bodies)
                sender.send(peerMessage(from, to, sentCount++, body));
        },
        [&](const std::atomic<bool>& failed) {
            std::string received;
            for (Arrivals arrivals(failed); arrivals.awaited(tally);) {
                receiver.receive(received);
                takeMessages(received, tally);
            }
        });
    return tally.account();
}

std::string rosterAccount(std::int64_t contacts, std::int64_t bytes) {
    return counted(contacts, "contacts of ") + counted(bytes, "bytes");
}

/// Asks for the roster, and reads every address of it.
std::string requestRosters(Object& account, int times) {
    std::int64_t contacts = 0;
    std::int64_t bytes = 0;
    for (int request = 0; request < times; ++request) {
        account.call(CORVANE_XMPP_METHOD_REQUEST_ROSTER);
        const int count = account.integer(CORVANE_XMPP_PROP_BUDDY_COUNT);
        for (int i = 0; i < count; ++i)
            bytes += static_cast<std::int64_t>(account.text(CORVANE_XMPP_PROP_BUDDY_ID, i).size());
        contacts += count;
    }
    return rosterAccount(contacts, bytes);
}

std::vector<std::string> contacts(int count) {
    std::vector<std::string> addresses;
    for (int i = 0; i < count; ++i) {
        char address[32];
        std::snprintf(address, sizeof address, "contact%05d@%s", i, Prosody::domain);
        addresses.emplace_back(address);
    }
    return addresses;
}

/// Serves the account's connection until the transfer of the file ends, and says whether it completed.
bool serveTransfer(Object& account) {
    constexpr int completedSlot = 3;
    int completed = -1;
    account.on(CORVANE_XMPP_EVENT_END_TRANSFER,
               [&](const test::HostEvent& event) { completed = CORVANE_TO_INT(event.params[completedSlot]); });
    while (completed < 0)
        account.call(CORVANE_XMPP_METHOD_DO_EVENTS);
    return completed == 1;
}

} // namespace

Figure xmppMessages() {
    const test::Pki pki;
    const Prosody prosody(pki.issue());
    OurAccount ourSender(prosody, pki, Prosody::alice);
    OurAccount ourReceiver(prosody, pki, Prosody::bob);
    RawXmppClient peerSender(prosody.tlsPort(), pki.rootFile(), Prosody::alice, peerResource);
    RawXmppClient peerReceiver(prosody.tlsPort(), pki.rootFile(), Prosody::bob, peerResource);
    // XMPPS has used the first ids for its login.
    int peerSent = 4;

    const std::vector<std::string> bodies = messageBodies();
    Tally expected;
    for (const std::string& body : bodies)
        expected.add(body);
    return timeRatio(
        expected.account(), [&] { return exchangeOurs(ourSender, ourReceiver, bodies); },
        [&] { return exchangePeers(peerSender, peerReceiver, bodies, peerSent); });
}

Figure xmppRoster() {
    const test::Pki pki;
    const std::vector<std::string> addresses = contacts(largeRosterSize);
    const std::vector<std::string> fewer(addresses.begin(), addresses.begin() + smallRosterSize);
    const Prosody prosody(pki.issue(), true, {{Prosody::alice, addresses}, {Prosody::bob, fewer}});
    OurAccount large(prosody, pki, Prosody::alice);
    OurAccount small(prosody, pki, Prosody::bob);

    std::int64_t bytes = 0;
    for (const std::string& address : addresses)
        bytes += static_cast<std::int64_t>(address.size());
    constexpr int smallRequests = largeRosterSize / smallRosterSize;
    return timeRatio(
        rosterAccount(largeRosterSize, bytes), [&] { return requestRosters(large, 1); },
        [&] { return requestRosters(small, smallRequests); });
}

Figure xmppFileMemory() {
    // The largest block that a transfer allows; a host that sends a large file would choose it.
    constexpr int blockSize = 65535;
    constexpr int dataSlot = 5;
    constexpr std::int64_t zeroBlock = 64 * kibibyte;
    const test::Pki pki;
    const Prosody prosody(pki.issue());
    const test::TempDir folder;
    writeSparseFile(folder / "huge", gibibyte);
    Fingerprint expected;
    const std::string zeros(zeroBlock, '\0');
    for (std::int64_t sent = 0; sent < gibibyte; sent += zeroBlock)
        expected.add(zeros);

    return memoryGrowth(expected.account() + ", completed", [&] {
        OurAccount sender(prosody, pki, Prosody::alice);
        OurAccount receiver(prosody, pki, Prosody::bob);
        Fingerprint received;
        // Without a LOCAL_DIRECTORY the bytes reach only the event.
        receiver.on(CORVANE_XMPP_EVENT_TRANSFER, [&](const test::HostEvent& event) {
            received.add(
                {static_cast<const char*>(event.params[dataSlot]), static_cast<std::size_t>(event.lengths[dataSlot])});
        });
        sender.config("BlockSize=" + std::to_string(blockSize));
        sender.set(CORVANE_XMPP_PROP_LOCAL_FILE, folder / "huge");
        sender.call(CORVANE_XMPP_METHOD_SEND_FILE, fullAddress(Prosody::bob, ourResource));
        bool sent = false;
        bool arrived = false;
        together([&] { sent = serveTransfer(sender); },
                 [&](const std::atomic<bool>&) { arrived = serveTransfer(receiver); });
        return received.account() + (sent && arrived ? ", completed" : ", not completed");
    });
}

} // namespace corvane::bench
