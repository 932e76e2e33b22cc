#include "components/web/oauth/browser_connection.h"

#include <array>

namespace corvane {
namespace {

constexpr std::size_t readSize = 4096;

} // namespace

void BrowserConnection::close() {
    const Socket closing = std::exchange(socket_, {});
    loop_.forget(*this);
}

SocketInterest BrowserConnection::interest() const {
    return {.descriptor = socket_.descriptor(),
            .events = unsent_.empty() ? CORVANE_SOCKET_READ | CORVANE_SOCKET_CLOSE : CORVANE_SOCKET_WRITE,
            .readingPaused = responding_};
}

void BrowserConnection::serve(Readiness /*ready*/) {
    if (!isOpen() || responding_)
        return;
    if (unsent_.empty())
        receive();
    else
        send();
}

void BrowserConnection::receive() {
    std::array<char, readSize> block{};
    RedirectHead::State state = RedirectHead::State::Incomplete;
    while (state == RedirectHead::State::Incomplete) {
        const Transferred received = socket_.receive(block);
        if (received.wouldBlock())
            return;
        if (received.count == 0)
            break;
        state = head_.feed({block.data(), received.count});
    }
    if (state == RedirectHead::State::Complete)
        respond();
    else
        close();
}

void BrowserConnection::respond() {
    {
        const ScopedValue responding(responding_, true);
        unsent_ = responder_(*this, RedirectRequest::parse(head_.text()));
    }
    if (isOpen() && !unsent_.empty())
        send();
    else
        close();
}

void BrowserConnection::send() {
    const Transferred sent = socket_.send(unsent_);
    unsent_.erase(0, sent.count);
    if (sent.wouldBlock())
        loop_.update(*this);
    else
        close();
}

} // namespace corvane
