// TLS over one non-blocking socket, in either role. It raises no event and words no failure: after TlsStep::Failed,
// OpenSSL's error queue holds the reason.
#pragma once

#include "foundation/status.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct ssl_st;
struct ssl_ctx_st;

namespace corvane {

/// The most data that one record carries (RFC 8446 section 5.1).
inline constexpr std::size_t maxTlsRecord = 16384;

/// Whether the bytes can be the start of a TLS record (RFC 8446 section 5.1): its type, then the major version 3. No
/// text begins so.
bool startsTlsRecord(std::string_view bytes);

enum class TlsStep { Done, Blocked, PeerNotified, PeerGone, Failed };

struct [[nodiscard]] TlsResult {
    TlsStep step = TlsStep::Done;
    std::size_t count = 0;
    /// With Failed: the socket's error, if that was the cause.
    Status socketError;
};

class TlsSession {
public:
    /// The role is that of the context's method.
    explicit TlsSession(ssl_ctx_st& context);

    ssl_st* handle() const { return ssl_.get(); }
    /// The socket stays the caller's.
    void attach(int descriptor);

    TlsResult handshake();
    TlsResult read(std::span<char> buffer);
    /// Writes record after record. OpenSSL insists on being given a record again that the socket did not take, so that
    /// one is copied and counted as written. Done means that every byte was counted.
    TlsResult write(std::string_view bytes);
    /// Writes the record that was held back, if there is one.
    TlsResult flush();
    /// Flushes, and sends close_notify.
    TlsResult sendCloseNotify();

    bool holdsRecord() const { return !heldRecord_.empty(); }
    /// Whether a read may give data although the socket has none.
    bool hasBufferedInput() const;
    /// All that was taken off the socket, whether it held data or not.
    std::uint64_t socketBytesRead() const;
    /// Whether the handshake or read that was blocked last waits for the socket to take bytes. True at first, so that a
    /// wait starts a handshake that nobody has.
    bool waitsForWritable() const { return waitsForWritable_; }
    /// Whether the record that is held back waits for the peer's part of a renegotiation.
    bool writeWaitsForReadable() const { return writeWaitsForReadable_; }
    /// Whether the handshake is complete and nothing has failed since.
    bool isSound() const;
    bool wasRenegotiated() const;
    /// What a server sent where its first handshake message was due, when that was no TLS record: the first bytes of
    /// a greeting or an answer in clear text, at which the handshake failed. Empty otherwise.
    std::string_view clearTextAnswer() const;

    bool allowsRenegotiation = true;

private:
    struct Release {
        void operator()(ssl_st* ssl) const;
    };

    void prepareCall();
    TlsResult writeRecord(std::string_view bytes);
    void hold(std::string_view record);
    TlsResult outcome(int result);
    TlsResult inputOutcome(int result);

    std::unique_ptr<ssl_st, Release> ssl_;
    std::string heldRecord_;
    /// What the callback on the socket's reads keeps: the reads that a call has left, and the first bytes read.
    struct SocketReads {
        int left = 0;
        std::array<char, 48> first{};
        std::size_t firstCount = 0;
    };
    SocketReads socketReads_;
    bool waitsForWritable_ = true;
    bool writeWaitsForReadable_ = false;
    /// What OpenSSL has read ahead, if anything, is not a whole record.
    bool starved_ = false;
    bool failed_ = false;
};

} // namespace corvane
