// The mail readers, POP and IMAP, against libcurl on Dovecot; and IMAP against itself on a stub, for the methods whose
// time must grow no faster than the mailbox.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/curl.h"
#include "peers/imap_stub.h"

#include "support/files.h"
#include "support/peers/dovecot.h"

#include <corvane/imap.h>
#include <corvane/pop.h>

#include <filesystem>
#include <functional>
#include <string>

namespace corvane::bench {
namespace {

using test::Dovecot;

constexpr int messageCount = 1000;
constexpr std::size_t messageSize = 4 * kibibyte;
constexpr std::string_view headEnd = "\r\n\r\n";
/// The same login on both sides, SASL PLAIN (RFC 4616), which needs no TLS from this Dovecot.
constexpr const char* curlLogin = "AUTH=PLAIN";
/// The head of the message of 1 GiB, whose body is zeros that take no room on the disk.
constexpr std::string_view hugeHead = "Subject: huge\r\n\r\n";
constexpr std::int64_t hugeBodySize = gibibyte - static_cast<std::int64_t>(hugeHead.size());
/// The smaller of the two mailboxes whose times show whether a method takes linear time.
constexpr int largeMailbox = 100'000;

/// Stands for bodies that may come in any order: their number, their bytes and the sum of their hashes.
class Bodies {
public:
    void add(std::string_view body) {
        ++count_;
        size_ += static_cast<std::int64_t>(body.size());
        hashes_ += std::hash<std::string_view>{}(body);
    }

    std::string account() const {
        return counted(count_, "bodies, ") + counted(size_, "bytes, hash ") + std::to_string(hashes_);
    }

private:
    std::int64_t count_ = 0;
    std::int64_t size_ = 0;
    std::size_t hashes_ = 0;
};

/// Exactly messageSize bytes, of lines that differ from those of any other number.
std::string messageNumbered(int number) {
    const std::string name = "Statement " + std::to_string(number);
    std::string message = "From: bank@example.org\r\nTo: ann@example.org\r\nSubject: " + name + std::string(headEnd);
    for (int line = 1;; ++line) {
        const std::string text = name + ", line " + std::to_string(line) + ": the balance stands as shown below.\r\n";
        // Room is left for a last line of at least its line end.
        if (message.size() + text.size() + 2 > messageSize)
            break;
        message += text;
    }
    return message + std::string(messageSize - message.size() - 2, '=') + "\r\n";
}

/// Dovecot with a mailbox of messageCount messages, and the accounts of those messages, whole and without the head.
struct FullMailbox {
    FullMailbox() {
        for (int number = 1; number <= messageCount; ++number) {
            const std::string message = messageNumbered(number);
            dovecot.deliver(message);
            messages.add(message);
            texts.add(std::string_view(message).substr(message.find(headEnd) + headEnd.size()));
        }
    }

    test::Pki pki;
    Dovecot dovecot{pki.issue()};
    Bodies messages;
    Bodies texts;
};

class PeerClient : public Curl {
public:
    PeerClient() { logIn(Dovecot::user, Dovecot::password, curlLogin); }

    /// The body at each URL, on the kept connection: `before`, a message's number, `after`.
    std::string fetchEach(const std::string& before, const std::string& after) {
        Bodies bodies;
        std::string body;
        for (int number = 1; number <= messageCount; ++number) {
            body.clear();
            get(before + std::to_string(number) + after, [&](std::string_view block) { body += block; });
            bodies.add(body);
        }
        return bodies.account();
    }
};

class OurPop : public Object {
public:
    explicit OurPop(const Dovecot& dovecot) : Object(CORVANE_EXPORTS(POPS), CORVANE_POP_METHOD_CONFIG) {
        set(CORVANE_POP_PROP_REMOTE_HOST, "127.0.0.1");
        set(CORVANE_POP_PROP_REMOTE_PORT, dovecot.pop3Port());
        set(CORVANE_POP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        set(CORVANE_POP_PROP_USER, Dovecot::user);
        set(CORVANE_POP_PROP_PASSWORD, Dovecot::password);
        set(CORVANE_POP_PROP_AUTH_MECHANISM, CORVANE_POP_AUTH_PLAIN);
        call(CORVANE_POP_METHOD_CONNECT);
    }

    std::string retrieveEach() {
        Bodies bodies;
        for (int number = 1; number <= messageCount; ++number) {
            set(CORVANE_POP_PROP_MESSAGE_NUMBER, number);
            call(CORVANE_POP_METHOD_RETRIEVE);
            bodies.add(bytes(CORVANE_POP_PROP_MESSAGE));
        }
        return bodies.account();
    }
};

class OurImap : public Object {
public:
    explicit OurImap(const Dovecot& dovecot) : Object(CORVANE_EXPORTS(IMAPS), CORVANE_IMAP_METHOD_CONFIG) {
        set(CORVANE_IMAP_PROP_REMOTE_HOST, "127.0.0.1");
        set(CORVANE_IMAP_PROP_REMOTE_PORT, dovecot.imapPort());
        set(CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        set(CORVANE_IMAP_PROP_USER, Dovecot::user);
        set(CORVANE_IMAP_PROP_PASSWORD, Dovecot::password);
        set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_PLAIN);
        call(CORVANE_IMAP_METHOD_CONNECT);
        call(CORVANE_IMAP_METHOD_SELECT_MAILBOX);
    }

    std::string fetchEach() {
        Bodies bodies;
        for (int number = 1; number <= messageCount; ++number) {
            set(CORVANE_IMAP_PROP_MESSAGE_SET, std::to_string(number));
            call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT);
            bodies.add(bytes(CORVANE_IMAP_PROP_MESSAGE));
        }
        return bodies.account();
    }
};

/// IMAPS on the stub, logged in and with the mailbox selected, counting the message information that it raises.
class StubClient : public Object {
public:
    explicit StubClient(const ImapStub& stub) : Object(CORVANE_EXPORTS(IMAPS), CORVANE_IMAP_METHOD_CONFIG) {
        set(CORVANE_IMAP_PROP_REMOTE_HOST, "127.0.0.1");
        set(CORVANE_IMAP_PROP_REMOTE_PORT, stub.port());
        set(CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        set(CORVANE_IMAP_PROP_USER, Dovecot::user);
        set(CORVANE_IMAP_PROP_PASSWORD, Dovecot::password);
        on(CORVANE_IMAP_EVENT_MESSAGE_INFO, [this](const test::HostEvent& event) {
            ++records_;
            bytes_ += event.integer64(sizeSlot);
        });
        call(CORVANE_IMAP_METHOD_CONNECT);
        call(CORVANE_IMAP_METHOD_SELECT_MAILBOX);
    }
    StubClient(const StubClient&) = delete;
    StubClient& operator=(const StubClient&) = delete;
    ~StubClient() { tryCall(CORVANE_IMAP_METHOD_DISCONNECT, 0, nullptr, nullptr); }

    /// The UIDs of the first `count` messages, without their information.
    void search(int count) { call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, setOf(count)); }
    /// The information of the first `count` messages.
    void fetchInformation(int count) {
        set(CORVANE_IMAP_PROP_MESSAGE_SET, setOf(count));
        call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO);
    }

    /// The records raised since the last account, and their sizes.
    std::string takeAccount() {
        return counted(std::exchange(records_, 0), "records, ") + counted(std::exchange(bytes_, 0), "bytes");
    }

private:
    static constexpr int sizeSlot = 5;

    static std::string setOf(int count) { return "1:" + std::to_string(count); }

    std::int64_t records_ = 0;
    std::int64_t bytes_ = 0;
};

/// The time that `work` takes for twice the mailbox over twice the time for the mailbox, with the accounts of both.
Figure linearity(StubClient& client, void (StubClient::*work)(int), std::int64_t bytesPerRecord) {
    const auto twice = [&] {
        (client.*work)(largeMailbox);
        (client.*work)(largeMailbox);
        return client.takeAccount();
    };
    const auto doubled = [&] {
        (client.*work)(2 * largeMailbox);
        return client.takeAccount();
    };
    return timeRatio(counted(2 * largeMailbox, "records, ") + counted(2 * largeMailbox * bytesPerRecord, "bytes"),
                     doubled, twice);
}

using Retrieval = std::function<void(const Dovecot& dovecot, const std::string& path)>;

/// With a mailbox of one message of 1 GiB, whose body `retrieve` writes to the file.
Figure hugeMessageMemory(std::int64_t fileSize, const Retrieval& retrieve) {
    const test::Pki pki;
    Dovecot dovecot(pki.issue());
    dovecot.deliverSparse(gibibyte, hugeHead);
    const test::TempDir folder;
    const std::string path = folder / "message";
    return memoryGrowth(counted(fileSize, "bytes"), [&] {
        retrieve(dovecot, path);
        return counted(static_cast<std::int64_t>(std::filesystem::file_size(path)), "bytes");
    });
}

} // namespace

Figure popRetrievals() {
    FullMailbox mailbox;
    OurPop ours(mailbox.dovecot);
    ours.set(CORVANE_POP_PROP_INCLUDE_HEADERS, true);
    PeerClient peer;
    const std::string before = "pop3://127.0.0.1:" + std::to_string(mailbox.dovecot.pop3Port()) + "/";
    return timeRatio(
        mailbox.messages.account(), [&] { return ours.retrieveEach(); }, [&] { return peer.fetchEach(before, ""); });
}

Figure imapFetches() {
    FullMailbox mailbox;
    OurImap ours(mailbox.dovecot);
    PeerClient peer;
    const std::string before = "imap://127.0.0.1:" + std::to_string(mailbox.dovecot.imapPort()) + "/INBOX/;MAILINDEX=";
    return timeRatio(
        mailbox.texts.account(), [&] { return ours.fetchEach(); },
        [&] { return peer.fetchEach(before, ";SECTION=TEXT"); });
}

Figure imapSearch() {
    const ImapStub stub({largeMailbox, 2 * largeMailbox});
    StubClient client(stub);
    client.set(CORVANE_IMAP_PROP_UID_MODE, true);
    // One record for each UID found, and no fetch.
    client.config("FetchAfterSearch=false");
    return linearity(client, &StubClient::search, 0);
}

Figure imapMailbox() {
    const ImapStub stub({largeMailbox, 2 * largeMailbox});
    StubClient client(stub);
    return linearity(client, &StubClient::fetchInformation, ImapStub::bodySize);
}

Figure imapMemory() {
    return hugeMessageMemory(hugeBodySize, [](const Dovecot& dovecot, const std::string& path) {
        OurImap imap(dovecot);
        imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, path);
        imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
        imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT);
    });
}

} // namespace corvane::bench
