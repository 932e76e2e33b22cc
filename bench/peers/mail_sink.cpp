#include "peers/mail_sink.h"

#include "peers/sockets.h"

#include <array>

namespace corvane::bench {
namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr std::size_t blockSize = 16384;

} // namespace

MailSink::MailSink(std::string countedLine) : countedLine_(std::move(countedLine)) {
    listenOn(port_);
    thread_ = std::thread([this] { acceptClients(); });
}

MailSink::~MailSink() {
    shutdown(port_.descriptor(), SHUT_RDWR);
    thread_.join();
}

void MailSink::acceptClients() {
    for (Descriptor client; (client = acceptOn(port_)).isOpen(); client.close())
        converse(client.get());
}

void MailSink::converse(int client) {
    inMessage_ = false;
    sendBytes(client, "220 Ready\r\n");
    std::array<char, blockSize> block;
    std::string unread;
    for (std::string_view received; !(received = receiveBytes(client, block)).empty();) {
        unread += received;
        std::size_t start = 0;
        for (std::size_t end; (end = unread.find(lineEnd, start)) != std::string::npos; start = end + lineEnd.size())
            if (const std::string_view reply = takeLine({&unread[start], end - start}); !reply.empty())
                sendBytes(client, reply);
        unread.erase(0, start);
    }
}

std::string_view MailSink::takeLine(std::string_view line) {
    if (!inMessage_)
        return takeCommand(line);
    if (line == countedLine_)
        ++lines_;
    if (line != ".")
        return {};
    inMessage_ = false;
    ++messages_;
    return "250 Taken\r\n";
}

std::string_view MailSink::takeCommand(std::string_view line) {
    inMessage_ = line == "DATA";
    if (inMessage_)
        return "354 Go on\r\n";
    return line == "QUIT" ? "221 Bye\r\n" : "250 OK\r\n";
}

} // namespace corvane::bench
