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

    /// Data as it is: an IAC in it is not doubled. The rest of a command that went out in part goes first. AcceptData
    /// stays as the host set it.
    Status send(Bytes bytes);
    /// Out of band, in one attempt, after the rest of a command that went out in part.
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
    /// One attempt; what the socket does not take is sent ahead of everything else when it can take more.
    Status writeSequence(std::string_view bytes);
    Status flushPending();
    /// One attempt at the rest of a command, which must be out before other bytes follow it.
    Status sendPendingFirst();
    void startAfresh();

    void onDataIn(std::string_view data, bool endOfLine) override;
    void onReadyToSend() override;

    void onData(std::string_view data) override;
    void onCommand(int command) override;
    void onRequest(TelnetReader::Request request, int option) override;
    void onSubnegotiation(std::string_view bytes) override;
    void onSubnegotiationTooLong() override;

    TelnetReader reader_;
    std::string pending_;
};

} // namespace corvane
