// The engine of SNPPS: one page at a time over SNPP level 1 (RFC 1861), with LOGI and CALL when they are set. One
// action runs at a time; a failure before the login closes the connection.
#pragma once

#include "transport/protocols/line_client.h"
#include "transport/protocols/numbered_reply.h"

#include <string>

namespace corvane {

class SnppEngine final : public LineClient {
public:
    SnppEngine();

    // The actions.
    Status connect();
    Status quit();
    /// Switching it off closes the connection at once, without QUIT.
    Status setConnected(bool on);
    /// Connects and logs in when needed, then PAGE, DATA, the message and SEND.
    Status sendPage();
    /// Empties the texts, LoginId too.
    Status resetTexts();
    /// Stores the text, also while another action runs, and sends it.
    Status runCommand(std::string text);

    /// The last reply line, without the NUL that a server may put in front of it.
    std::string_view replyLine() const;

    std::string callerId;
    std::string message;
    std::string pagerId;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

private:
    enum class TraceKind { Command, Reply, Status };

    template <typename Work>
    Status performAction(Work work);
    Status openSession();
    Status logIn();
    Status transmitPage();
    Status sendMessage();
    Status refusal() const;
    void trace(TraceKind kind, std::string_view text) const;

    bool owesReply() const override { return owesReply_; }
    Status settleOwedReply() override;
    Status readReply() override;
    void onCommand(std::string_view line) override;
    void onConnected(const Status& result) override;
    void onDisconnected(const Status& reason) override;

    NumberedReplyReader replies_;
    std::string command_;
    std::string loginId_;
    /// An interrupted action left its reply unread.
    bool owesReply_ = false;
    /// A page failed after the server took its pager, which it keeps until RESE.
    bool holdsPager_ = false;
};

} // namespace corvane
