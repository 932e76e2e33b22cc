// The SMPP client, against a centre that only answers.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/smpp_client.h"
#include "peers/smpp_pdu.h"
#include "peers/smsc.h"

#include <corvane/smpp.h>

namespace corvane::bench {
namespace {

constexpr int submitCount = 10'000;
constexpr int deliveryCount = 10'000;
const SmppLogin login{"bench", "secret"};

std::vector<std::string> messageTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < submitCount; ++i)
        texts.push_back("Your parcel " + std::to_string(i) + " has left our warehouse.");
    return texts;
}

/// A session with the centre, bound as a transceiver.
class OurSession : public Object {
public:
    explicit OurSession(const Smsc& smsc) : Object(CORVANE_EXPORTS(SMPPS), CORVANE_SMPPS_METHOD_CONFIG) {
        set(CORVANE_SMPPS_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        set(CORVANE_SMPPS_PROP_REMOTE_HOST, "127.0.0.1");
        set(CORVANE_SMPPS_PROP_REMOTE_PORT, smsc.port());
        set(CORVANE_SMPPS_PROP_SENDER_ADDRESS, Smsc::sender);
        call(CORVANE_SMPPS_METHOD_ADD_RECIPIENT, 0, Smsc::recipient);
    }

    /// Until `done` holds.
    template <typename Condition>
    void serve(Condition done) {
        while (!done())
            call(CORVANE_SMPPS_METHOD_DO_EVENTS);
    }

    void bind() { call(CORVANE_SMPPS_METHOD_CONNECT, login.userId, login.password); }
    void unbind() { call(CORVANE_SMPPS_METHOD_DISCONNECT); }
};

/// Without SynchronousSendMessage no submission waits for its answer, and the answers show in PduTrace only.
std::string submitOurs(const Smsc& smsc, const std::vector<std::string>& texts) {
    OurSession smpp(smsc);
    smpp.config("SynchronousSendMessage=false");
    Checksum ids;
    smpp.on(CORVANE_SMPPS_EVENT_PDU_TRACE, [&](const test::HostEvent& event) {
        constexpr int received = 1;
        if (event.integer(0) != received || event.integer(3) != static_cast<int>(smpp::submitSm | smpp::response))
            return;
        const std::string_view pdu(static_cast<const char*>(event.params[1]), event.lengths[1]);
        ids.add(smpp::cString(pdu.substr(smpp::headerLength)));
    });
    smpp.bind();
    for (const std::string& text : texts)
        smpp.call(CORVANE_SMPPS_METHOD_SEND_MESSAGE, text);
    smpp.serve([&] { return ids.count() == static_cast<std::int64_t>(texts.size()); });
    smpp.unbind();
    return counted(ids.count(), "answers, ") + ids.account();
}

/// What the client and the centre say of `texts`.
std::string expectedSubmission(const std::vector<std::string>& texts) {
    Checksum ids;
    Checksum bodies;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ids.add(Smsc::messageId(static_cast<int>(i)));
        bodies.add(submitBody(texts[i]));
    }
    const auto count = static_cast<std::int64_t>(texts.size());
    return counted(count, "answers, ") + ids.account() + "; " + counted(count, "submitted, ") + bodies.account();
}

/// Adds to `texts` the deliver_sm that the centre sends one session, numbered from `first`.
void receiveOurs(Smsc& smsc, int first, int count, Checksum& texts) {
    smsc.deliverAfterBind(first, count);
    OurSession smpp(smsc);
    const std::int64_t done = texts.count() + count;
    smpp.on(CORVANE_SMPPS_EVENT_MESSAGE_IN, [&](const test::HostEvent& event) {
        texts.add({static_cast<const char*>(event.params[3]), static_cast<std::size_t>(event.lengths[3])});
    });
    smpp.bind();
    smpp.serve([&] { return texts.count() == done; });
    smpp.unbind();
}

} // namespace

Figure smppSubmissions() {
    Smsc smsc;
    const std::vector<std::string> texts = messageTexts();
    const auto submitWith = [&](auto submit) {
        const std::string client = submit();
        return client + "; " + smsc.takeAccount();
    };
    return timeRatio(
        expectedSubmission(texts), [&] { return submitWith([&] { return submitOurs(smsc, texts); }); },
        [&] { return submitWith([&] { return submitRaw(smsc.port(), login, texts); }); });
}

Figure smppDeliveries() {
    Smsc smsc;
    const auto account = [](const Checksum& texts) { return counted(texts.count(), "messages, ") + texts.account(); };
    Checksum expected;
    for (int i = 0; i < 2 * deliveryCount; ++i)
        expected.add(Smsc::deliveryText(i));
    return timeRatio(
        account(expected),
        [&] {
            Checksum texts;
            receiveOurs(smsc, 0, 2 * deliveryCount, texts);
            return account(texts);
        },
        [&] {
            Checksum texts;
            receiveOurs(smsc, 0, deliveryCount, texts);
            receiveOurs(smsc, deliveryCount, deliveryCount, texts);
            return account(texts);
        });
}

} // namespace corvane::bench
