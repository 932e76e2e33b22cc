// The engine of TelnetS: the TCP client, with Telnet's commands taken out of what it receives and reported, and the
// host's own commands and answers written as they are. It answers no option request by itself.
#pragma once

#include "components/tcp/tcp_client/tcp_client_engine.h"
#include "components/terminal/telnet/telnet_reader.h"

#include <string>

namespace corvane {

class TelnetEngine final : public TcpClientEngine, private TelnetReader::Handler {
public:
    TelnetEngine();

    /// Connects to the host at RemotePort and waits, with no limit when Timeout is 0.
    Status connectTo(std::string host);
    /// As the TCP client's, with a fresh reader.
    Status setConnected(bool on);

    /// Data as it is: an IAC in it is not doubled. The commands that wait for room go first; when they cannot, nothing
    /// of the data goes out. AcceptData stays as the host set it.
    Status send(Bytes bytes);
    /// Out of band, in one attempt, after the commands that wait for room.
    Status sendUrgent(Bytes bytes);
    /// IAC and the low byte.
    Status sendTelnetCommand(int command);
    Status sendDo(int option) { return sendRequest(telnet::doOption, option); }
    Status sendDont(int option) { return sendRequest(telnet::dont, option); }
    Status sendWill(int option) { return sendRequest(telnet::will, option); }
    Status sendWont(int option) { return sendRequest(telnet::wont, option); }
    /// IAC SB, the bytes from the option code on, IAC SE.
    Status sendSubnegotiation(Bytes bytes);

    /// Everything received goes to the host as it came.
    bool transparent = false;

private:
    Status sendRequest(unsigned char request, int option);
    /// One attempt; what the socket does not take waits in the queue, ahead of everything else.
    Status writeSequence(std::string_view bytes);
    /// One attempt at the queue.
    Status flushQueue();
    /// The queue, until it is out with `wait`, else in one attempt; fails with CORVANE_ERR_WOULD_BLOCK while some of
    /// it is left.
    Status sendQueueFirst(bool wait);
    void startAfresh();

    void onDataIn(std::string_view data, bool endOfLine) override;
    void onReadyToSend() override;

    void onData(std::string_view data) override;
    void onCommand(int command) override;
    void onRequest(TelnetReader::Request request, int option) override;
    void onSubnegotiation(std::string_view bytes) override;
    void onSubnegotiationTooLong() override;

    TelnetReader reader_;
    /// The rest of a command that the socket took in part, and the commands written after it.
    std::string queue_;
    /// A waiting send of the queue is under way.
    bool flushing_ = false;
};

} // namespace corvane
