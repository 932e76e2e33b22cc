/*
 * Accepts whatever it is sent. Outside a message each line is a command and gets a reply; inside
 * one, lines are compared and counted in silence until the lone dot.
 */
#include "peers/mail_sink.h"

#include "peers/sockets.h"

namespace corvane::bench {

MailSink::MailSink(std::string countedLine)
    : countedLine_(std::move(countedLine)), server_([this](int client) { converse(client); }) {}

void MailSink::converse(int client) {
    // A client may have left in the middle of a message, and the next one starts with commands.
    inMessage_ = false;
    sendBytes(client, "220 Ready\r\n");
    receiveLines(client, [&](std::string_view line) {
        if (const std::string_view reply = takeLine(line); !reply.empty())
            sendBytes(client, reply);
    });
}

std::string_view MailSink::takeLine(std::string_view line) {
    if (!inMessage_)
        return takeCommand(line);
    if (line == countedLine_)
        ++lines_;
    // An empty reply tells converse to send nothing.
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
