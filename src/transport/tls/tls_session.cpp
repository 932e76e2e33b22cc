#include "transport/tls/tls_session.h"

#include "transport/certificates/openssl_types.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvane {
namespace {

constexpr int maxSocketReadsPerCall = 4;

/// OpenSSL stays in a call for as long as messages without data keep coming, so a peer could hold it there beyond any
/// deadline. Once the call has used up its reads, the socket seems empty, and the next wait finds it ready again.
///
/// The first bytes read are kept, to tell a server that answers in clear text, on which OpenSSL would wait for as long
/// as the bytes are too few for a record header.
template <typename SocketReads>
long watchReads(BIO* socket, int operation, const char* buffer, std::size_t /*size*/, int /*command*/,
                long /*argument*/, int result, std::size_t* count) noexcept {
    if ((operation & ~BIO_CB_RETURN) != BIO_CB_READ)
        return result;
    SocketReads& reads = *reinterpret_cast<SocketReads*>(BIO_get_callback_arg(socket));
    if (operation == (BIO_CB_READ | BIO_CB_RETURN)) {
        if (result > 0 && count) {
            const std::size_t kept = std::min(*count, reads.first.size() - reads.firstCount);
            std::memcpy(reads.first.data() + reads.firstCount, buffer, kept);
            reads.firstCount += kept;
        }
        return result;
    }
    if (reads.left-- > 0)
        return result;
    BIO_clear_retry_flags(socket);
    BIO_set_retry_read(socket);
    return -1;
}

} // namespace

bool startsTlsRecord(std::string_view bytes) {
    constexpr char changeCipherSpec = 0x14;
    constexpr char applicationData = 0x17;
    constexpr char versionMajor = 0x03;
    return !bytes.empty() && bytes[0] >= changeCipherSpec && bytes[0] <= applicationData &&
           (bytes.size() < 2 || bytes[1] == versionMajor);
}

void TlsSession::Release::operator()(SSL* ssl) const {
    SSL_free(ssl);
}

TlsSession::TlsSession(SSL_CTX& context) : ssl_(allocated(SSL_new(&context))) {
    if (SSL_is_server(handle()))
        SSL_set_accept_state(handle());
    else
        SSL_set_connect_state(handle());
}

void TlsSession::attach(int descriptor) {
    allocated(SSL_set_fd(handle(), descriptor));
    BIO_set_callback_ex(SSL_get_rbio(handle()), &watchReads<SocketReads>);
}

void TlsSession::prepareCall() {
    socketReads_.left = maxSocketReadsPerCall;
    // Set each time, since the session may have been moved.
    BIO_set_callback_arg(SSL_get_rbio(handle()), reinterpret_cast<char*>(&socketReads_));

    // SSL_get_error() would blame this call for what the host or another object left behind. Looking is far cheaper
    // than clearing, and this runs for every read.
    if (ERR_peek_error() != 0)
        ERR_clear_error();
    errno = 0;
}

TlsResult TlsSession::handshake() {
    prepareCall();
    const TlsResult result = inputOutcome(SSL_do_handshake(handle()));
    if (result.step == TlsStep::Done || clearTextAnswer().empty())
        return result;
    ERR_clear_error();
    failed_ = true;
    return {.step = TlsStep::Failed};
}

std::string_view TlsSession::clearTextAnswer() const {
    const std::string_view first(socketReads_.first.data(), socketReads_.firstCount);
    return SSL_is_server(handle()) || first.empty() || startsTlsRecord(first) ? std::string_view() : first;
}

TlsResult TlsSession::read(std::span<char> buffer) {
    prepareCall();
    return inputOutcome(SSL_read(handle(), buffer.data(), static_cast<int>(buffer.size())));
}

TlsResult TlsSession::write(std::string_view bytes) {
    TlsResult result = flush();
    std::size_t counted = 0;
    while (result.step == TlsStep::Done && counted < bytes.size()) {
        const std::string_view record = bytes.substr(counted, maxTlsRecord);
        result = writeRecord(record);
        if (result.step == TlsStep::Blocked)
            hold(record);
        counted += result.step == TlsStep::Blocked ? record.size() : result.count;
    }
    if (result.step == TlsStep::Blocked && counted == bytes.size())
        result.step = TlsStep::Done;
    result.count = counted;
    return result;
}

void TlsSession::hold(std::string_view record) {
    failed_ = true; // Should the copy run out of memory, the session cannot go on.
    heldRecord_ = record;
    failed_ = false;
}

TlsResult TlsSession::flush() {
    if (failed_)
        return {.step = TlsStep::Failed};
    while (holdsRecord()) {
        TlsResult result = writeRecord(heldRecord_);
        if (result.step != TlsStep::Done)
            return result;
        heldRecord_.erase(0, result.count);
    }
    return {};
}

TlsResult TlsSession::writeRecord(std::string_view bytes) {
    prepareCall();
    TlsResult result = outcome(SSL_write(handle(), bytes.data(), static_cast<int>(bytes.size())));
    // A write that finishes a renegotiation may have read ahead.
    if (std::exchange(writeWaitsForReadable_, result.step == TlsStep::Blocked && SSL_want_read(handle())))
        starved_ = false;
    return result;
}

TlsResult TlsSession::sendCloseNotify() {
    if (TlsResult flushed = flush(); flushed.step != TlsStep::Done)
        return flushed;
    prepareCall();
    const int result = SSL_shutdown(handle());
    return result >= 0 ? TlsResult() : outcome(result);
}

bool TlsSession::hasBufferedInput() const {
    return !starved_ && SSL_has_pending(handle());
}

std::uint64_t TlsSession::socketBytesRead() const {
    return BIO_number_read(SSL_get_rbio(handle()));
}

bool TlsSession::isSound() const {
    return !failed_ && SSL_is_init_finished(handle());
}

bool TlsSession::wasRenegotiated() const {
    return SSL_total_renegotiations(handle()) > 0;
}

TlsResult TlsSession::inputOutcome(int result) {
    TlsResult step = outcome(result);
    starved_ = step.step == TlsStep::Blocked;
    waitsForWritable_ = starved_ && SSL_want_write(handle());
    return step;
}

TlsResult TlsSession::outcome(int result) {
    if (result > 0)
        return {.count = static_cast<std::size_t>(result)};

    const int systemError = errno;
    switch (SSL_get_error(handle(), result)) {
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
        return {.step = TlsStep::Blocked};
    case SSL_ERROR_ZERO_RETURN:
        if (!BIO_eof(SSL_get_rbio(handle())))
            return {.step = TlsStep::PeerNotified};
        failed_ = true;
        return {.step = TlsStep::PeerGone};
    case SSL_ERROR_SYSCALL:
        failed_ = true;
        if (systemError == 0)
            return {.step = TlsStep::PeerGone};
        return {.step = TlsStep::Failed, .socketError = systemFailure(systemError)};
    default:
        failed_ = true;
        return {.step = TlsStep::Failed};
    }
}

} // namespace corvane
