// The client's side of the IMAP4rev1 dialogue (RFC 3501): tagged commands, the responses that answer them with their
// literals, STARTTLS and the logins.
//
// A failure before the login closes the connection, so that no password can follow in clear text; a refused login
// or command leaves it open. A command interrupted before its tagged line leaves that line owing, literals and all,
// and the next command reads it and drops it before it sends anything.
#pragma once

#include "components/mail/imap/imap_response.h"
#include "foundation/auth/sasl_client.h"
#include "foundation/codecs/byte_sink.h"
#include "transport/protocols/line_client.h"

#include <functional>
#include <string>

namespace corvane {

/// Hosts may store other numbers, which mean no login.
enum class ImapAuthMechanism {
    Login = 0,
    CramMd5 = 1,
    Ntlm = 2,
    None = 3,
    Plain = 4,
    DigestMd5 = 5,
    Gssapi = 6,
    Xoauth2 = 7
};

class ImapClient : public LineClient {
public:
    ImapClient();

    const std::string& lastReply() const { return line_; }

    int authMechanism() const { return authMechanism_; }
    Status setAuthMechanism(int mechanism);

    std::string user;
    std::string password;
    std::string authorizationIdentity;

protected:
    enum class TraceKind { Command, Reply, Status };

    /// Where a literal of a response goes: a sink that takes it as it arrives, or nullptr to keep it in the response.
    using LiteralRoute = std::function<ByteSink*(const ImapResponse& sofar)>;
    using UntaggedHandler = std::function<Status(const UntaggedResponse&)>;
    /// Answers a continuation request, the line "+" or "+ " and its text.
    using ContinuationHandler = std::function<Status(std::string_view)>;

    struct Handlers {
        UntaggedHandler untagged;
        LiteralRoute literals;
        ContinuationHandler continuation;
        /// The lines of a literal kept in a response are not told as transfers: those of a body or a header block,
        /// which are told otherwise. (No initializer here, so that `{}` can serve as a default argument below.)
        bool quietLiterals;
    };

    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// Connects unless it is connected, and logs in.
    Status openSession();
    /// The server has accepted a login, or greeted with PREAUTH, on this connection.
    bool isLoggedIn() const { return loggedIn_ && isConnected(); }
    /// Says LOGOUT and closes.
    Status closeSession();

    /// Sends the tag, the text and CR LF, and reads responses to the tagged one. A refusal gives its line.
    Status command(std::string_view text, const Handlers& handlers = {});
    /// The same with a secret after the text and a blank.
    Status command(std::string_view text, Secret secret, const Handlers& handlers = {});
    /// Sends a continuation answer from within a handler.
    Status sendContinuation(std::string_view line, bool isSecret = false);

    /// The tag of the command being read, which an answer such as ESEARCH's names (RFC 4466 section 2.6.2).
    const std::string& commandTag() const { return tag_; }
    void trace(TraceKind kind, std::string_view text) const;
    /// Traces a literal kept in a response line by line, and with `transfers` tells each line as a transfer too.
    void reportLines(std::string_view literal, bool transfers) const;
    /// Told of each untagged response that no handler takes: counts and the like.
    virtual Status onUnsolicited(const UntaggedResponse& /*response*/) { return {}; }
    /// The connection ended: what belonged to it no longer holds.
    virtual void onSessionEnded() {}

private:
    Status greet();
    Status logIn();
    Status authenticate(SaslMechanism mechanism);
    Status authenticateXoauth2();
    Status commandLine(std::string_view text, const std::optional<Secret>& secret, const Handlers& handlers);
    Status readResponse(ImapResponse& response, const Handlers& handlers);
    /// Waits for the next line from the server, which becomes line_ without its line end: a LF, or CR LF.
    Status waitForLine();
    bool owesReply() const override { return !owedTag_.empty(); }
    Status settleOwedReply() override;
    Status readReply() override;
    void onCommand(std::string_view line) override;
    void onDisconnected(const Status& reason) override;

    std::string nextTag();

    std::string line_;
    /// The command being read; empty for the greeting.
    std::string tag_;
    const Handlers* handlers_ = nullptr;
    /// The tag of a command that an interruption left unanswered, and the octets of a literal still unread.
    std::string owedTag_;
    std::uint64_t owedLiteral_ = 0;
    int tagCounter_ = 0;
    int authMechanism_ = 0;
    bool preauthenticated_ = false;
    bool loggedIn_ = false;
    /// The reply still owed is the login's.
    bool loginOwed_ = false;
    /// The connection is being opened, or the login is under way.
    bool openingSession_ = false;
    /// The responses being read are the rest of an interrupted command, and reach no event.
    bool settling_ = false;
    /// A continuation answer is going out, whose reply the running command reads.
    bool answering_ = false;
};

} // namespace corvane
