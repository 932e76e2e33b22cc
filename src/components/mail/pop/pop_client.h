// The client's side of the POP3 dialogue (RFC 1939), with STLS (RFC 2595) and AUTH (RFC 5034).
//
// A failure before the login closes the connection, so that no password can follow in clear text; a refused login
// or command leaves it open. An action interrupted inside a reply leaves the rest of it owing, and the next action
// reads that rest and drops it before it sends anything.
#pragma once

#include "components/mail/pop/pop_message_reader.h"
#include "foundation/auth/sasl_client.h"
#include "transport/protocols/line_client.h"

#include <functional>
#include <string>

namespace corvane {

/// Hosts may store other numbers, which mean no login.
enum class PopAuthMechanism { UserPass = 0, CramMd5 = 1, Ntlm = 2, Apop = 3, Plain = 4, DigestMd5 = 5, Gssapi = 6 };

class PopClient : public LineClient {
public:
    PopClient();

    const std::string& lastReply() const { return reply(); }

    int authMechanism() const { return authMechanism_; }
    Status setAuthMechanism(int mechanism);

    std::string user;
    std::string password;
    /// The setting AllowTerminationOctetInBody.
    bool allowTerminationOctetInBody = false;

protected:
    enum class TraceKind { Command, Reply, Status };

    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// Connects unless it is connected, and logs in.
    Status openSession();
    /// Says QUIT and closes; after an interrupted action it only closes.
    Status closeSession();

    Status command(std::string_view verb, std::string_view argument = {});
    /// A command whose positive reply a multi-line answer follows, for receiveMessage().
    Status askForData(std::string_view verb, std::string_view argument);
    /// Sends the text as it is, or with the empty text only reads a reply.
    Status rawCommand(std::string_view text);
    /// Sends the command, and gives each line of its multi-line answer.
    Status listCommand(std::string_view verb, const std::function<void(std::string_view)>& line);
    /// Reads the lines of a message that the last reply announced, to its terminating line.
    Status receiveMessage(PopMessageReader& reader);

    /// The last reply from its fifth byte on, after "+OK ".
    std::string_view replyText() const;
    void trace(TraceKind kind, std::string_view text) const;
    /// For every action but QUIT: what went before it no longer counts as an interruption.
    void resumeDialogue() { outOfStep_ = false; }
    /// The last action was interrupted in the middle of the dialogue, and QUIT would be read as something else.
    bool isOutOfStep() const { return outOfStep_; }

private:
    Status greet();
    Status logIn();
    Status logInWithApop();
    Status authenticate(SaslMechanism mechanism);
    bool isContinuation() const;
    /// What an interrupted action left unread.
    enum class Owed { Nothing, StatusLine, StatusAndData, Data };

    bool owesReply() const override { return owed_ != Owed::Nothing; }
    Status settleOwedReply() override;
    /// Gives each piece of a multi-line reply to `take`, until `ended`.
    Status receiveDotTerminated(const std::function<void(std::string_view, bool)>& take,
                                const std::function<bool()>& ended);

    Status readReply() override;
    void onCommand(std::string_view line) override;
    void onDataIn(std::string_view data, bool endOfLine) override;
    void onConnected(const Status& result) override;
    void onDisconnected(const Status& reason) override;

    std::function<void(std::string_view, bool)> receiver_;
    std::function<bool()> received_;
    Owed owed_ = Owed::Nothing;
    /// The reply being read announces a multi-line answer.
    bool expectsData_ = false;
    std::string apopTimestamp_;
    std::string authorizationIdentity_;
    int authMechanism_ = 0;
    /// The last action ended in the middle of the dialogue.
    bool outOfStep_ = false;
    /// A raw AUTH command is under way, whose lines are secrets.
    bool rawAuthentication_ = false;
};

} // namespace corvane
