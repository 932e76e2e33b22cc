#include "support/limited_socket.h"

#include <openssl/bio.h>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>

namespace corvane::test {
namespace {

LimitedSocket& socketOf(BIO* bio) {
    return *static_cast<LimitedSocket*>(BIO_get_data(bio));
}

BIO_METHOD* makeBioMethod() {
    BIO_METHOD* method = BIO_meth_new(BIO_TYPE_SOURCE_SINK, "limited socket");
    BIO_meth_set_write(method, [](BIO* bio, const char* bytes, int size) {
        return static_cast<int>(socketOf(bio).send(bytes, static_cast<std::size_t>(size)));
    });
    BIO_meth_set_read(method, [](BIO* bio, char* room, int size) {
        return static_cast<int>(socketOf(bio).receive(room, static_cast<std::size_t>(size)));
    });
    BIO_meth_set_ctrl(method, [](BIO*, int command, long, void*) -> long { return command == BIO_CTRL_FLUSH; });
    return method;
}

} // namespace

template <typename Transfer>
ssize_t LimitedSocket::withinLimit(std::size_t size, Transfer transfer) {
    const bool isLimited = limit_ && !limit_->reached;
    const std::int64_t left = isLimited ? limit_->left.load() : INT64_MAX;
    if (left <= 0)
        limit_->reached = cut_ = true;
    if (cut_) {
        errno = ECONNABORTED;
        return -1;
    }
    const ssize_t count = transfer(std::min(size, static_cast<std::size_t>(left)));
    if (isLimited && count > 0)
        limit_->left -= count;
    return count;
}

ssize_t LimitedSocket::send(const char* bytes, std::size_t size) {
    return withinLimit(size, [&](std::size_t allowed) { return ::send(descriptor_, bytes, allowed, 0); });
}

ssize_t LimitedSocket::receive(char* room, std::size_t size) {
    return withinLimit(size, [&](std::size_t allowed) { return recv(descriptor_, room, allowed, 0); });
}

BIO* LimitedSocket::makeBio() {
    static BIO_METHOD* const method = makeBioMethod();
    BIO* bio = BIO_new(method);
    BIO_set_data(bio, this);
    BIO_set_init(bio, 1);
    return bio;
}

} // namespace corvane::test
