// The input is a byte each for the method, the login and the start of TLS, and the script of a mail server.
#include "foundation/escapes/base64.h"
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/files.h"
#include "support/hosts/smtp.h"

#include <algorithm>
#include <array>

using namespace corvane;
using fuzz::password;
using fuzz::require;
using fuzz::succeeded;

namespace {

constexpr std::string_view endOfMessage = "Hello\r\n.\r\n";

void sendOne(test::SmtpHost& smtp, fuzz::Player& server) {
    if (succeeded(smtp, smtp.send()))
        require(server.hasHeard(endOfMessage), "a message that counts as sent has been sent");
}

void holdSession(test::SmtpHost& smtp, fuzz::Player& server) {
    if (!succeeded(smtp, smtp.call(CORVANE_SMTP_METHOD_CONNECT))) {
        require(!smtp.connected(), "a failure to connect closes the connection");
        return;
    }
    succeeded(smtp, smtp.call(CORVANE_SMTP_METHOD_EXPAND, "staff"));
    succeeded(smtp, smtp.call(CORVANE_SMTP_METHOD_VERIFY_ADDRESSES, "bob"));
    sendOne(smtp, server);
    succeeded(smtp, smtp.call(CORVANE_SMTP_METHOD_DISCONNECT));
    require(!smtp.connected(), "Disconnect closes the connection");
}

void sendQueue(test::SmtpHost& smtp, fuzz::Player& server) {
    const test::TempDir queue;
    require(succeeded(smtp, smtp.call(CORVANE_SMTP_METHOD_QUEUE, queue.path())), "a message can be queued");
    const bool sent = succeeded(smtp, smtp.call(CORVANE_SMTP_METHOD_PROCESS_QUEUE, queue.path()));
    require(!sent || queue.list().empty(), "a success empties the queue");
    require(!queue.list().empty() || server.hasHeard(endOfMessage), "no message is lost");
}

constexpr std::array actions = {sendOne, holdSession, sendQueue};
constexpr std::array mechanisms = {CORVANE_MAIL_AUTH_LOGIN, CORVANE_MAIL_AUTH_CRAM_MD5, CORVANE_MAIL_AUTH_NTLM};
constexpr std::array startModes = {CORVANE_SSL_NONE, CORVANE_SSL_EXPLICIT, CORVANE_SSL_IMPLICIT};

} // namespace

CORVANE_FUZZ(input) {
    const auto action = fuzz::takeChoice(input, actions);
    const auto mechanism = fuzz::takeChoice(input, mechanisms);
    const auto startMode = fuzz::takeChoice(input, startModes);

    fuzz::Player server(input);
    test::SmtpHost smtp;
    smtp.set(CORVANE_SMTP_PROP_BCC, "eve@example.net");
    smtp.set(CORVANE_SMTP_PROP_AUTH_MECHANISM, mechanism);
    smtp.set(CORVANE_SMTP_PROP_SSL_START_MODE, startMode);
    smtp.logInAs("ann", password);
    action(smtp, server);

    require(smtp.integer(CORVANE_SMTP_PROP_IDLE) != 0, "the component is idle again");
    require(std::ranges::count(smtp.trace, "> " + encodeBase64(password)) == 0, "the password is not traced");
    if (startMode != CORVANE_SSL_NONE)
        require(!server.hasHeard("\nAUTH ") && !server.hasHeard("\nMAIL FROM"), "nothing goes on without TLS");
}
