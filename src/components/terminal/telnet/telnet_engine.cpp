#include "components/terminal/telnet/telnet_engine.h"

#include "foundation/text/ascii.h"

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
    pending_.clear();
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
    if (!pending_.empty()) {
        if (isBlocking()) {
            const auto action = beginAction();
            CORVANE_TRY(sendData(pending_));
            pending_.clear();
        } else {
            CORVANE_TRY(sendPendingFirst());
        }
    }
    return sendBytes(bytes);
}

Status TelnetEngine::sendUrgent(Bytes bytes) {
    CORVANE_TRY(sendPendingFirst());
    return sendOnce(bytes.data, {.urgent = true}).status;
}

Status TelnetEngine::sendPendingFirst() {
    if (pending_.empty())
        return {};
    CORVANE_TRY(flushPending());
    return pending_.empty() ? Status() : fail(CORVANE_ERR_WOULD_BLOCK);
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
    if (!pending_.empty()) {
        pending_ += bytes;
        return flushPending();
    }
    const Transferred sent = sendOnce(bytes);
    if (sent.status.failed() && sent.status.code() != CORVANE_ERR_WOULD_BLOCK)
        return sent.status;
    pending_.assign(bytes.substr(sent.count));
    return {};
}

Status TelnetEngine::flushPending() {
    const Transferred sent = sendOnce(pending_);
    pending_.erase(0, sent.count);
    if (sent.status.code() == CORVANE_ERR_WOULD_BLOCK)
        return {};
    if (sent.status.failed())
        pending_.clear();
    return sent.status;
}

void TelnetEngine::onReadyToSend() {
    if (!pending_.empty()) {
        if (const Status flushed = flushPending(); flushed.failed())
            fireError(flushed.code(), flushed.text());
        if (!pending_.empty())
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
