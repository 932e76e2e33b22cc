// The client's side of the NNTP dialogue (RFC 3977), with STARTTLS (RFC 4642) and AUTHINFO USER and PASS (RFC 4643).
//
// Every reply is one status line, after any lines that have "-" behind their code, and in NNTP a 1xx line is as final
// as the others. A failure before the login closes the connection, so that no password can follow in clear text; a
// refusal leaves it open. An action interrupted inside a reply leaves the rest of it owing, and the next action reads
// that rest and drops it before it sends anything.
#pragma once

#include "transport/protocols/dot_terminated_reader.h"
#include "transport/protocols/line_client.h"
#include "transport/protocols/numbered_reply.h"

#include <functional>
#include <string>

namespace corvane {

class NntpClient : public LineClient {
public:
    NntpClient();

    const std::string& lastReply() const { return reply(); }

    std::string user;
    std::string password;

protected:
    enum class TraceKind { Command, Reply, Status };

    /// Connects and logs in, unless it is connected.
    Status openSession();
    /// Says QUIT and closes; after an interrupted action it only closes.
    Status closeSession();

    /// A command whose positive reply a block ending at "." follows, for receiveBlock().
    Status askForBlock(std::string_view verb, std::string_view argument);
    /// Sends the text as it is, or with the empty text only reads a status line, whatever it says.
    Status rawCommand(std::string_view text);
    /// Gives each piece of the block that the last reply announced, without its stuffing, up to the line of one ".".
    Status receiveBlock(const std::function<void(const DotTerminatedReader::Piece&)>& take);

    /// Reads status lines up to a final one, and judges it.
    Status readReply() override;
    Status refusal() const;
    void trace(TraceKind kind, std::string_view text) const;

private:
    /// What an interrupted action left unread.
    enum class Owed { Nothing, StatusLine, StatusAndBlock, Block };

    Status logIn();
    bool owesReply() const override { return owed_ != Owed::Nothing; }
    Status settleOwedReply() override;
    void onCommand(std::string_view line) override;
    void onDataIn(std::string_view data, bool endOfLine) override;
    void onConnected(const Status& result) override;
    void onDisconnected(const Status& reason) override;

    std::function<void(std::string_view, bool)> receiver_;
    std::function<bool()> received_;
    NumberedReplyReader replies_;
    Owed owed_ = Owed::Nothing;
    bool expectsBlock_ = false;
};

} // namespace corvane
