// A real SMTP server (aiosmtpd) on a free loopback port, with what Python's `email` package reads in each message.
//
// It refuses every recipient whose address holds "refused", and takes two at most of those at "limited." in one
// transaction, with 452 for the others. It demands neither TLS nor a login, so a client that goes
// on without them is found out by what arrives.
#pragma once

#include "support/peers/server.h"
#include "support/pki.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::test {

struct MailPart {
    /// The first header of that name, unfolded and decoded to UTF-8; "(none)" when there is none.
    std::string header(std::string_view name) const;

    /// Such as "text/plain".
    std::string contentType;
    std::string charset;
    std::string filename;
    /// With its transfer encoding undone.
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<MailPart> parts;
};

struct ReceivedMail : MailPart {
    std::string sender;
    std::vector<std::string> recipients;
    /// Who was logged in.
    std::string user;
    bool secure = false;
    /// The whole message, with its dot-stuffing undone.
    std::string data;
    /// What the parser found wrong, in any part or header.
    std::vector<std::string> defects;
};

enum class SmtpTls { None, StartTls, Implicit };

class SmtpServer {
public:
    /// For LOGIN, CRAM-MD5 and NTLM.
    static constexpr std::string_view user = "ann";
    static constexpr std::string_view password = "open sesame";

    explicit SmtpServer(SmtpTls tls = SmtpTls::None, const Identity& identity = {});

    int port() const { return port_.number(); }

    /// The messages that it has accepted since the last call, in order.
    std::vector<ReceivedMail> takeMessages();
    /// Throws unless there is exactly one.
    ReceivedMail takeMessage();

private:
    TempDir folder_;
    ReservedPort port_;
    Server server_;
    std::size_t taken_ = 0;
};

} // namespace corvane::test
