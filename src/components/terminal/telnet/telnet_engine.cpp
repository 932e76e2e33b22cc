#include "components/terminal/telnet/telnet_engine.h"

#include "foundation/scope.h"
#include "foundation/text/ascii.h"

#include <utility>

namespace corvane {
namespace {

/// Telnet over TLS.
constexpr int telnetsPort = 992;

char byteOf(int value) {
    return static_cast<char>(static_cast<unsigned char>(value));
}

} // namespace

TelnetEngine::TelnetEngine() {
    setRemotePort(telnetsPort).ignore();
    setTimeout(0);
}

void TelnetEngine::startAfresh() {
    reader_.reset();
    queue_.clear();
}

Status TelnetEngine::connectTo(std::string host) {
    CORVANE_TRY(setRemoteHost(std::move(host)));
    if (hasSocket())
        return fail(CORVANE_ERR_REMOTE_PORT_LOCKED,
                    "You cannot change the RemotePort at this time. A connection is in progress.");
    startAfresh();
    const auto action = beginAction();
    return connectAndWait(route(startsWithTls() ? Security::Tls : Security::None));
}

Status TelnetEngine::setConnected(bool on) {
    if (on && !hasSocket())
        startAfresh();
    return TcpClientEngine::setConnected(on);
}

Status TelnetEngine::send(Bytes bytes) {
    const auto action = beginAction();
    if (Status queued = sendQueueFirst(isBlocking()); queued.failed()) {
        setBytesSent(0);
        return queued;
    }
    return sendBytes(bytes);
}

Status TelnetEngine::sendUrgent(Bytes bytes) {
    if (Status queued = sendQueueFirst(false); queued.failed()) {
        setBytesSent(0);
        return queued;
    }
    const Transferred sent = sendOnce(bytes.data, {.urgent = true});
    setBytesSent(static_cast<std::int64_t>(sent.count));
    return sent.status;
}

Status TelnetEngine::sendQueueFirst(bool wait) {
    // A send from an event while the queue goes out below it must not come between its bytes.
    if (flushing_)
        return fail(CORVANE_ERR_WOULD_BLOCK);
    if (!wait) {
        CORVANE_TRY(flushQueue());
        return queue_.empty() ? Status() : fail(CORVANE_ERR_WOULD_BLOCK);
    }
    const ScopedValue flushing(flushing_, true);
    while (!queue_.empty()) {
        // Taken out, since the commands that handlers write meanwhile join the queue behind it.
        const std::string rest = std::exchange(queue_, std::string());
        if (Status sent = sendData(rest); sent.failed()) {
            queue_.insert(0, rest, lastSendCount());
            return sent;
        }
    }
    return {};
}

Status TelnetEngine::sendTelnetCommand(int command) {
    const char sequence[] = {byteOf(telnet::interpretAsCommand), byteOf(command)};
    return writeSequence({sequence, sizeof sequence});
}

Status TelnetEngine::sendRequest(unsigned char request, int option) {
    const char sequence[] = {byteOf(telnet::interpretAsCommand), byteOf(request), byteOf(option)};
    return writeSequence({sequence, sizeof sequence});
}

Status TelnetEngine::sendSubnegotiation(Bytes bytes) {
    const char begin[] = {byteOf(telnet::interpretAsCommand), byteOf(telnet::subnegotiationBegin)};
    const char end[] = {byteOf(telnet::interpretAsCommand), byteOf(telnet::subnegotiationEnd)};
    return writeSequence(concat({{begin, sizeof begin}, bytes.data, {end, sizeof end}}));
}

Status TelnetEngine::writeSequence(std::string_view bytes) {
    if (flushing_ || !queue_.empty()) {
        queue_ += bytes;
        return flushing_ ? Status() : flushQueue();
    }
    const Transferred sent = sendOnce(bytes);
    if (sent.status.failed() && sent.status.code() != CORVANE_ERR_WOULD_BLOCK)
        return sent.status;
    queue_.assign(bytes.substr(sent.count));
    return {};
}

Status TelnetEngine::flushQueue() {
    if (queue_.empty())
        return {};
    const Transferred sent = sendOnce(queue_);
    queue_.erase(0, sent.count);
    if (sent.status.code() == CORVANE_ERR_WOULD_BLOCK)
        return {};
    if (sent.status.failed())
        queue_.clear();
    return sent.status;
}

void TelnetEngine::onReadyToSend() {
    if (flushing_)
        return;
    if (!queue_.empty()) {
        if (const Status flushed = flushQueue(); flushed.failed())
            fireError(flushed.code(), flushed.text());
        if (!queue_.empty())
            return;
    }
    TcpClientEngine::onReadyToSend();
}

void TelnetEngine::onDataIn(std::string_view data, bool /*endOfLine*/) {
    if (transparent) {
        reader_.reset();
        fire(Event::DataIn, Bytes{data});
        return;
    }
    reader_.take(data, *this);
}

void TelnetEngine::onData(std::string_view data) {
    fire(Event::DataIn, Bytes{data});
}

void TelnetEngine::onCommand(int command) {
    fire(Event::Command, command);
}

void TelnetEngine::onRequest(TelnetReader::Request request, int option) {
    switch (request) {
    case TelnetReader::Request::Will:
        return fire(Event::WillOption, option);
    case TelnetReader::Request::Wont:
        return fire(Event::WontOption, option);
    case TelnetReader::Request::Do:
        return fire(Event::DoOption, option);
    case TelnetReader::Request::Dont:
        return fire(Event::DontOption, option);
    }
}

void TelnetEngine::onSubnegotiation(std::string_view bytes) {
    fire(Event::SubOption, Bytes{bytes});
}

void TelnetEngine::onSubnegotiationTooLong() {
    fireError(CORVANE_ERR_TELNET_SUBOPTION_TOO_LONG, "SubOption string too long. Truncated.");
}

} // namespace corvane
