// The client's side of the SMTP dialogue (RFC 5321), with STARTTLS (RFC 3207) and AUTH (RFC 4954).
//
// A refusal leaves the session open for the next command, but for 421, with which the server closes it (RFC 5321
// section 3.8). Every other failure closes it, since nobody can tell any more what the server would take the next line
// for.
#pragma once

#include "components/mail/smtp/envelope.h"
#include "formats/mime/message_data_writer.h"
#include "foundation/auth/sasl_client.h"
#include "transport/protocols/line_client.h"

#include <functional>
#include <optional>
#include <string>

namespace corvane {

/// Hosts may store other numbers, which mean no login.
enum class SmtpAuthMechanism { Login = 0, CramMd5 = 1, Ntlm = 2, Gssapi = 6 };

class SmtpClient : public LineClient {
public:
    SmtpClient();

    const std::string& lastReply() const { return reply(); }

    SmtpAuthMechanism authMechanism() const { return authMechanism_; }
    Status setAuthMechanism(SmtpAuthMechanism mechanism);

    std::string user;
    std::string password;
    /// With 0 the client greets with HELO only.
    int allowExtensions = -1;

protected:
    enum class TraceKind { Command, Reply, Status };
    /// Writes a message's data, but for the final ".".
    using DataSource = std::function<Status(MessageDataWriter&)>;

    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// Does what is still to be done of connecting, greeting, starting TLS and logging in. Any failure closes the
    /// connection, so that nothing can follow in clear text or without the login.
    Status openSession();
    /// Says QUIT and closes. An interruption or a timeout is no failure here.
    Status closeSession();

    Status command(std::string_view verb, std::string_view argument = {});
    /// Sends the text unchecked, or with an empty one only reads a reply.
    Status freeCommand(std::string_view text);
    /// Raises ExpandReply for each line of the answer.
    Status expandList(std::string_view list);
    /// The message to every recipient of the envelope, in one mail transaction, or in several when the server takes no
    /// more recipients in one. It succeeds only when the server has taken each.
    Status transmit(const Envelope& envelope, const DataSource& writeData);

    /// The last reply line without its code.
    std::string_view replyText() const;
    void trace(TraceKind kind, std::string_view text) const;

private:
    /// The first digit of a reply's code.
    enum class ReplyClass : char { Preliminary = '1', Completed = '2', Intermediate = '3' };

    Status connectAndGreet();
    Status sendHello();
    Status logIn();
    Status authenticate(SaslMechanism mechanism);
    /// How far one transaction's envelope came.
    struct EnvelopeSent {
        /// The first recipient's command that is left for a further transaction, or the envelope's size.
        std::size_t rest;
        bool hasRecipient;
    };
    Result<EnvelopeSent> sendEnvelope(const Envelope& envelope, std::size_t first);
    Status sendMessageData(const DataSource& writeData);

    template <typename Exchange>
    Status keepingInStep(Exchange exchange);
    bool replyIs(ReplyClass replyClass) const { return reply().starts_with(static_cast<char>(replyClass)); }
    Status requireReply(ReplyClass replyClass);
    Status refusal() const;
    /// A refusal after which the dialogue goes on.
    bool isRefusalInSession(const Status& answer) const;

    Status readReply() override;
    void onCommand(std::string_view line) override;
    void onConnected(const Status& result) override;
    void onDisconnected(const Status& reason) override;

    std::string hello_;
    SmtpAuthMechanism authMechanism_ = SmtpAuthMechanism::Login;
    /// Who is logged in on the current connection.
    std::optional<std::string> sessionUser_;
    bool expanding_ = false;
};

} // namespace corvane
