// An SMPPS object for a centre on loopback, which keeps what PDU_TRACE, MESSAGE_IN and ERROR show, and a tiny PDU
// writer and reader of the test's own for the centre's side.
#pragma once

#include "support/hosts/host.h"
#include "support/peers/scripted_peer.h"

#include <corvane/smpp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::test {

/// Octets most significant first.
inline std::string be(std::uint32_t value, int count = 4) {
    std::string bytes;
    for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

inline std::string smppPdu(std::uint32_t id, std::uint32_t status, std::uint32_t sequence, std::string_view body = {}) {
    return be(static_cast<std::uint32_t>(16 + body.size())) + be(id) + be(status) + be(sequence) + std::string(body);
}

struct ReceivedPdu {
    std::uint32_t id = 0;
    std::uint32_t status = 0;
    std::uint32_t sequence = 0;
    std::string body;
};

inline std::uint32_t readBe(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char c : bytes)
        value = (value << 8) | static_cast<unsigned char>(c);
    return value;
}

inline ReceivedPdu readPdu(Wire& client) {
    const std::string header = client.read(16);
    const std::uint32_t length = readBe(header.substr(0, 4));
    return {readBe(header.substr(4, 4)), readBe(header.substr(8, 4)), readBe(header.substr(12, 4)),
            client.read(length - 16)};
}

struct TracedPdu {
    int direction;
    std::string bytes;
    int commandLength;
    int commandId;
    std::string name;
    std::string status;
    int sequence;
};

struct IncomingMessage {
    std::string source;
    std::string message;
    int part, total, reference;
    std::string destination;
};

class SmppHost : public Host {
public:
    explicit SmppHost(int port = 1, int protocol = CORVANE_SMPP_PROTOCOL_SMPP) : Host(CORVANE_EXPORTS(SMPPS)) {
        setConfigMethod(CORVANE_SMPPS_METHOD_CONFIG);
        set(CORVANE_SMPPS_PROP_REMOTE_HOST, "localhost");
        set(CORVANE_SMPPS_PROP_REMOTE_PORT, port);
        set(CORVANE_SMPPS_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        set(CORVANE_SMPPS_PROP_PROTOCOL, protocol);
        on(CORVANE_SMPPS_EVENT_PDU_TRACE, [this](const HostEvent& event) {
            trace.push_back({event.integer(0), event.bytes(1), event.integer(2), event.integer(3), event.text(4),
                             event.text(5), event.integer(6)});
        });
        on(CORVANE_SMPPS_EVENT_MESSAGE_IN, [this](const HostEvent& event) {
            messages.push_back(
                {event.text(0), event.bytes(3), event.integer(4), event.integer(5), event.integer(6), event.text(7)});
            if (onMessage)
                onMessage(event);
        });
        on(CORVANE_SMPPS_EVENT_ERROR, [this](const HostEvent& event) { errors.push_back(event.outcome()); });
    }

    Outcome connect(std::string_view user = "u", std::string_view password = "") {
        return call(CORVANE_SMPPS_METHOD_CONNECT, user, password);
    }
    Outcome send(std::string_view text) { return call(CORVANE_SMPPS_METHOD_SEND_MESSAGE, text); }
    void addRecipient(std::string_view address, int type = 0) {
        EXPECT_EQ(call(CORVANE_SMPPS_METHOD_ADD_RECIPIENT, type, address), success);
    }
    bool bound() const { return integer(CORVANE_SMPPS_PROP_CONNECTED) != 0; }

    std::vector<TracedPdu> trace;
    std::vector<IncomingMessage> messages;
    std::vector<Outcome> errors;
    std::function<void(const HostEvent&)> onMessage;
};

} // namespace corvane::test
