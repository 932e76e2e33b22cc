#include "peers/smsc.h"

#include "peers/sockets.h"

#include <array>
#include <poll.h>

namespace corvane::bench {
namespace {

constexpr std::size_t blockSize = 65536;

/// The fields of a deliver_sm in front of its short_message (SMPP 3.4 section 4.6.1).
std::string deliveryBody(std::string_view text) {
    std::string body;
    body += '\0'; // service_type
    body += std::string("\0\1", 2) + Smsc::recipient + '\0';
    body += std::string("\0\1", 2) + Smsc::sender + '\0';
    // esm_class, protocol_id, priority_flag, schedule_delivery_time, validity_period, registered_delivery,
    // replace_if_present_flag, data_coding, sm_default_msg_id.
    body += std::string(9, '\0');
    smpp::appendShortMessage(body, text);
    return body;
}

} // namespace

Smsc::Smsc() : server_([this](int client) { converse(client); }) {}

std::string Smsc::messageId(int number) {
    return "M" + std::to_string(1'000'000 + number);
}

std::string Smsc::deliveryText(int number) {
    return "Delivery " + std::to_string(number) + " of the day";
}

void Smsc::deliverAfterBind(int first, int count) {
    firstDelivery_ = first;
    deliveries_ = count;
}

std::string Smsc::takeAccount() {
    const std::scoped_lock lock(mutex_);
    std::string account = counted(std::exchange(submitted_, 0), "submitted, ") + bodies_.account();
    bodies_ = {};
    return account;
}

void Smsc::converse(int client) {
    submittedInSession_ = 0;
    std::array<char, blockSize> block;
    std::string unread;
    std::string unsent;
    std::size_t sentCount = 0;
    for (;;) {
        const bool sending = sentCount < unsent.size();
        pollfd ready{client, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0};
        require(retryOnInterrupt([&] { return poll(&ready, 1, -1); }) == 1, "poll");
        if (sending && (ready.revents & POLLOUT) != 0) {
            const ssize_t sent =
                send(client, unsent.data() + sentCount, unsent.size() - sentCount, MSG_NOSIGNAL | MSG_DONTWAIT);
            sentCount += sent > 0 ? static_cast<std::size_t>(sent) : 0;
            if (sentCount == unsent.size()) {
                unsent.clear();
                sentCount = 0;
            }
        }
        if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;
        const ssize_t count = recv(client, block.data(), block.size(), MSG_DONTWAIT);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR))
            return;
        unread.append(block.data(), count > 0 ? static_cast<std::size_t>(count) : 0);
        std::size_t start = 0;
        while (const std::optional<smpp::Pdu> pdu = smpp::firstPdu(std::string_view(unread).substr(start))) {
            handle(*pdu, unsent);
            start += pdu->length;
        }
        unread.erase(0, start);
    }
}

void Smsc::handle(const smpp::Pdu& pdu, std::string& out) {
    switch (pdu.id) {
    case smpp::bindTransceiver:
        smpp::appendPdu(out, pdu.id | smpp::response, 0, pdu.sequence, std::string_view("smsc\0", 5));
        return appendDeliveries(out);
    case smpp::submitSm: {
        {
            const std::scoped_lock lock(mutex_);
            ++submitted_;
            bodies_.add(pdu.body);
        }
        const std::string id = messageId(submittedInSession_++);
        return smpp::appendPdu(out, pdu.id | smpp::response, 0, pdu.sequence, {id.c_str(), id.size() + 1});
    }
    case smpp::unbind:
    case smpp::enquireLink:
        return smpp::appendPdu(out, pdu.id | smpp::response, 0, pdu.sequence, {});
    default:
        return; // The answers to its deliver_sm.
    }
}

void Smsc::appendDeliveries(std::string& out) {
    const int first = firstDelivery_.exchange(0);
    const int count = deliveries_.exchange(0);
    for (int number = first; number < first + count; ++number)
        smpp::appendPdu(out, smpp::deliverSm, 0, static_cast<std::uint32_t>(number - first + 1),
                        deliveryBody(deliveryText(number)));
}

} // namespace corvane::bench
