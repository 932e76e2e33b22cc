// The base of the protocols that speak in lines. An engine says how its replies are judged, and its dialogue then reads
// like the protocol:
//
//     CORVANE_TRY(sendCommand("USER", user_));
//     return sendCommand("PASS", Secret{password_});
#pragma once

#include "foundation/codecs/byte_sink.h"
#include "foundation/scope.h"
#include "transport/connection/client_connection.h"

#include <functional>
#include <optional>

namespace corvane {

/// Credentials: traces and transcripts show a mask in their place.
struct Secret {
    std::string_view text;
};

/// The codes with which a protocol reports what the kit finds.
struct LineProtocolCodes {
    /// A second action while one runs.
    corvane_error busy;
    /// A host text that would hold a line break in a command line, and its text.
    corvane_error lineBreak;
    std::string_view lineBreakText;
};

/// How a protocol asks for TLS on a plain connection.
struct TlsUpgrade {
    /// The port on which SslStartMode Automatic means the upgrade; on any other it means TLS from the first byte.
    int plainPort;
    /// Such as "STARTTLS". Its reply is judged by readReply().
    std::string_view command;
};

class LineClient : public ClientConnection {
public:
    /// Lines end at CR LF, or at either alone.
    explicit LineClient(const LineProtocolCodes& codes);

    bool isIdle() const { return !busy_; }
    /// The failure of an action asked for while another runs.
    Status busyFailure() const { return fail(codes_.busy, "Busy performing current action."); }

protected:
    /// Runs one action of the host's: refused while another runs, in which case nothing else changes; otherwise
    /// under the deadline, with the interrupt flag cleared when it is the outermost one, and after the reply that an
    /// interrupted action left owing. An action that only closes the connection owes nothing to read. What arrives
    /// of a reply that is still owed when the action ends stays held for the next one, so that DoEvents between them
    /// cannot take a line of it.
    enum class OwedReply { Settle, Leave };
    template <typename Work>
    Status runAction(Work work, OwedReply owed = OwedReply::Settle) {
        if (busy_)
            return busyFailure();
        const ScopedValue busy(busy_, true);
        const auto action = beginAction();
        const ScopeExit holdOwed([this] {
            if (isConnected() && owesReply())
                setAcceptData(false);
        });
        clearError();
        if (owed == OwedReply::Settle)
            CORVANE_TRY(settleOwedReply());
        return work();
    }
    /// Closes the connection at once, unless an action runs.
    Status closeWhenIdle() {
        if (!isIdle())
            return busyFailure();
        closeNow();
        return {};
    }
    /// An action ended inside a reply, whose rest settleOwedReply() reads.
    virtual bool owesReply() const { return false; }
    /// Reads and drops, without events, the rest of a reply that an interrupted action did not finish.
    virtual Status settleOwedReply() { return {}; }
    /// Runs one step of the dialogue. After a failure that `keepsDialogueInStep` does not name, nobody can tell what
    /// the server would take the next line for, and the connection closes; an exception drops it at once.
    template <typename Work>
    Status runInStep(Work work, bool (*keepsDialogueInStep)(int code)) {
        try {
            const Status outcome = work();
            if (outcome.failed() && !keepsDialogueInStep(outcome.code()))
                closeNow();
            return outcome;
        } catch (...) {
            discardConnection();
            throw;
        }
    }

    /// Connects by SslStartMode: with TLS from the first byte, or in clear text and then with the upgrade command,
    /// after `greet` has read the greeting and what must come before it. `afterUpgrade` runs once TLS is on.
    Status connectByStartMode(const TlsUpgrade& upgrade, const std::function<Status()>& greet,
                              const std::function<Status()>& afterUpgrade = {});

    /// Connects and reads the server's first reply.
    Status connectAndReadGreeting(Route route);
    /// The kit's failure for a host text with a line break in it, which goes into no command line.
    Status checkCommandLine(std::string_view text) const;
    /// Closes the connection and fails: a reply has grown past maxReplyText. Data that keeps coming keeps the deadline
    /// away, so the reply's size ends the wait.
    Status replyTooLong();

    /// Sends the command, a blank and the argument if there is one, and CR LF; then gives what readReply() gives. When
    /// either holds a line break, or the action was interrupted, nothing is sent.
    Status sendCommand(std::string_view command, std::string_view argument = {});
    /// With the empty command, the line is the secret alone.
    Status sendCommand(std::string_view command, Secret argument);
    /// Sends a block that brings its own line ends, unchecked and untraced, with `secrets` masked in the transcript;
    /// then gives what readReply() gives.
    Status sendRawCommand(std::string_view block, SecretSpans secrets = {});
    /// Where the secret of a line that a host wrote begins, just after a blank; none for most lines.
    using SecretFinder = std::optional<std::size_t> (*)(std::string_view line);
    /// Sends a host's text as it stands, a block of lines too, and CR LF; each line goes to onCommand() and the
    /// transcript with its secret masked. Then gives what readReply() gives.
    Status sendHostText(std::string_view text, SecretFinder findSecret);

    /// Told of each command before it goes out, without its CR LF and with any secret masked.
    virtual void onCommand(std::string_view /*line*/) {}
    /// Reads one whole reply, by waitForReply() for each of its lines, and judges it.
    virtual Status readReply() { return waitForReply(); }

    /// Passes the next `count` bytes to the sink, whatever lines they hold. A failure leaves the rest unread, for a
    /// second readRaw(); once the next command goes out, that rest is dropped as it comes.
    Status readRaw(std::uint64_t count, ByteSink& sink);

    void onDataIn(std::string_view data, bool endOfLine) override;

private:
    Status sendLine(std::string_view command, std::string_view argument, bool isSecret);
    Status sendOrResume(std::string_view bytes, SecretSpans secrets = {});
    void dropUnfinishedRaw();

    LineProtocolCodes codes_;
    ByteSink* rawSink_ = nullptr;
    Status rawFailure_;
    bool busy_ = false;
};

} // namespace corvane
