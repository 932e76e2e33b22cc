// The engine of the components that send mail. It holds one message and the actions that send it, put it into a queue
// folder, or send such a folder. One action runs at a time.
#pragma once

#include "components/mail/smtp/message_headers.h"
#include "components/mail/smtp/outgoing_message.h"
#include "components/mail/smtp/queue_folder.h"
#include "components/mail/smtp/smtp_client.h"
#include "platform/random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

class SmtpEngine : public SmtpClient {
public:
    // The actions. Each gives busyFailure() inside another, and those that need a session open one.
    Status connect();
    Status quit();
    /// A session that was opened for this message is closed after it, unless the server refused it.
    Status send() { return sendWith("MAIL"); }
    Status sendToTerminalAndEmail() { return sendWith("SAML"); }
    Status sendToTerminalOrEmail() { return sendWith("SOML"); }
    Status sendToTerminalOnly() { return sendWith("SEND"); }
    /// With an empty text, asks about the To recipients.
    Status expand(std::string_view list);
    /// The addresses replace the To recipients, and the server's answer is added to them.
    Status verifyAddresses(std::string_view addresses);
    Status runCommand(std::string_view text);
    /// Gives the path of the new queue file.
    Result<std::string> queueMessage(std::string_view folder);
    Status processQueue(std::string_view folder);
    Status resetMessage();

    /// Switching it off closes the connection at once, without QUIT.
    Status setConnected(bool on);

    MessageFields& fields() { return fields_; }
    void setFrom(std::string sender);
    void setReplyTo(std::string_view addresses);
    void setSubject(std::string_view subject);
    void setMessageDate(std::string_view date);
    void setMessageText(std::string_view text);
    /// The setting Charset.
    const std::string& charset() const { return charset_; }

    /// Gives the header block that the message would have now.
    std::string buildHeaders();
    /// The headers of the last build.
    const std::vector<MessageHeader>& headers() const { return headers_; }

    /// The body as it goes out, with its dots stuffed.
    std::string messageText;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// Called once for each message, before its headers are built and before anything is sent.
    virtual Result<MessageBody> composeBody() { return MessageBody{.text = messageText}; }
    /// The server or the queue folder has the message.
    virtual void onMessageTaken() noexcept {}

private:
    static constexpr std::uint16_t defaultMaxHeaderLength = 72;

    template <typename Work>
    Status performAction(Work work);
    Status ensureSession();
    void leaveSession();

    Status sendWith(std::string_view verb);
    Status prepareMessage(std::string_view verb, OutgoingMessage& message);
    Status writeQueueFile(OutgoingMessage& message, ByteSink& file);
    Status sendQueuedFiles(const QueueFolder& folder, const std::vector<std::string>& names);
    Status sendQueuedFile(const std::string& path);
    Result<std::string> queryArgument() const;

    MessageFields fields_;
    std::vector<MessageHeader> headers_;
    RefusalPolicy refusalPolicy_;
    std::string charset_;
    std::uint32_t queueWriterId_ = randomNumber();
    std::uint16_t maxHeaderLength_ = defaultMaxHeaderLength;
    bool allowEmptyTo_ = false;
    bool keepQueue_ = false;

    friend RefusalPolicy& reach(SmtpEngine& engine, Collaborator<RefusalPolicy>) { return engine.refusalPolicy_; }
};

inline MessageFields& reach(SmtpEngine& engine, Collaborator<MessageFields>) {
    return engine.fields();
}

} // namespace corvane
