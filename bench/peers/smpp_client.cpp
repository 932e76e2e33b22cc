#include "peers/smpp_client.h"

#include "peers/smpp_pdu.h"
#include "peers/smsc.h"
#include "peers/sockets.h"

#include <array>
#include <netinet/tcp.h>

namespace corvane::bench {
namespace {

constexpr std::size_t blockSize = 65536;
/// SMPP 5.0, which SMPPS names by default.
constexpr char interfaceVersion = 0x50;

std::string bindBody(const SmppLogin& login) {
    std::string body = login.userId + '\0' + login.password + '\0';
    body += '\0'; // system_type
    body += interfaceVersion;
    body += std::string("\0\1\0", 3); // addr_ton, addr_npi, address_range
    return body;
}

class Session {
public:
    explicit Session(int port) : socket_(connectTo(port)) {
        const int on = 1;
        require(setsockopt(socket_.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0, "setsockopt");
    }

    void send(std::uint32_t id, std::string_view body) {
        out_.clear();
        smpp::appendPdu(out_, id, 0, ++sequence_, body);
        sendBytes(socket_.get(), out_);
    }

    /// The next PDU, whose body lasts until the next call. Throws when the connection ends first.
    smpp::Pdu receive() {
        for (;;) {
            if (const std::optional<smpp::Pdu> pdu = smpp::firstPdu(std::string_view(unread_).substr(head_))) {
                head_ += pdu->length;
                return *pdu;
            }
            unread_.erase(0, std::exchange(head_, 0));
            const std::string_view received = receiveBytes(socket_.get(), block_);
            if (received.empty())
                throw std::runtime_error("the centre closed the session");
            unread_ += received;
        }
    }

    /// Gives the answer to `id`, the last request.
    smpp::Pdu exchange(std::uint32_t id, std::string_view body) {
        send(id, body);
        for (;;)
            if (const smpp::Pdu answer = receive(); answer.id == (id | smpp::response))
                return answer;
    }

private:
    Descriptor socket_;
    std::uint32_t sequence_ = 0;
    std::string out_;
    std::array<char, blockSize> block_;
    std::string unread_;
    std::size_t head_ = 0;
};

} // namespace

/// The fields of SMPP 3.4 section 4.4.1 with the defaults of SMPPS: NPI 1 for both addresses and priority_flag 1.
std::string submitBody(std::string_view text) {
    std::string body;
    body += '\0'; // service_type
    body += std::string("\0\1", 2) + Smsc::sender + '\0';
    body += std::string("\0\1", 2) + Smsc::recipient + '\0';
    body += std::string("\0\0\1", 3); // esm_class, protocol_id, priority_flag
    // schedule_delivery_time, validity_period, registered_delivery, replace_if_present_flag, data_coding,
    // sm_default_msg_id.
    body += std::string(6, '\0');
    smpp::appendShortMessage(body, text);
    return body;
}

std::string submitRaw(int port, const SmppLogin& login, const std::vector<std::string>& texts) {
    Session session(port);
    session.exchange(smpp::bindTransceiver, bindBody(login));
    for (const std::string& text : texts)
        session.send(smpp::submitSm, submitBody(text));

    Checksum ids;
    while (ids.count() < static_cast<std::int64_t>(texts.size()))
        if (const smpp::Pdu answer = session.receive(); answer.id == (smpp::submitSm | smpp::response))
            ids.add(smpp::cString(answer.body));
    session.exchange(smpp::unbind, {});
    return counted(ids.count(), "answers, ") + ids.account();
}

} // namespace corvane::bench
