// A message centre that speaks just enough SMPP for the benchmark: it accepts every bind, answers each submit_sm with
// a message id of its own, and can send a run of deliver_sm behind the bind's answer. A real centre would spend far
// more time on a message than its client does, and hide any difference between two clients.
#pragma once

#include "harness/measure.h"
#include "peers/loopback_server.h"
#include "peers/smpp_pdu.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace corvane::bench {

/// Serves one session at a time, on a thread of its own, and never stops reading while it has answers to send. Its
/// clients must be gone before it is.
class Smsc {
public:
    /// The addresses of every message, either way.
    static constexpr const char* sender = "1234";
    static constexpr const char* recipient = "4477";

    Smsc();

    int port() const { return server_.port(); }

    /// The message id of a session's submit_sm, counting from 0.
    static std::string messageId(int number);
    /// The text of deliver_sm `number`.
    static std::string deliveryText(int number);

    /// The next session is sent `count` deliver_sm, numbered from `first`, behind its bind's answer.
    void deliverAfterBind(int first, int count);
    /// How many submit_sm it took since the last call, and a hash of their bodies.
    std::string takeAccount();

private:
    void converse(int client);
    /// Appends the answer, if one is due, to `out`.
    void handle(const smpp::Pdu& pdu, std::string& out);
    void appendDeliveries(std::string& out);

    std::atomic<int> firstDelivery_ = 0;
    std::atomic<int> deliveries_ = 0;
    int submittedInSession_ = 0;
    std::mutex mutex_;
    std::int64_t submitted_ = 0;
    Checksum bodies_;
    LoopbackServer server_;
};

} // namespace corvane::bench
