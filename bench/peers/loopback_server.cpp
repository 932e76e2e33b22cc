/*
 * Holds the conversations one after another on its own thread, until accepting gives a descriptor
 * that is not open.
 */
#include "peers/loopback_server.h"

#include "peers/sockets.h"

namespace corvane::bench {

LoopbackServer::LoopbackServer(Conversation converse) : converse_(std::move(converse)) {
    listenOn(port_);
    thread_ = std::thread([this] { acceptClients(); });
}

LoopbackServer::~LoopbackServer() {
    // Wakes the thread from a blocked accept, without which join would wait for ever.
    shutdown(port_.descriptor(), SHUT_RDWR);
    thread_.join();
}

void LoopbackServer::acceptClients() {
    for (Descriptor client; (client = acceptOn(port_)).isOpen(); client.close())
        converse_(client.get());
}

} // namespace corvane::bench
