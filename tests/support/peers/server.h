// Real servers, started from a temporary folder on a free loopback port.
#pragma once

#include "platform/descriptor.h"
#include "support/process.h"

#include <functional>
#include <initializer_list>

namespace corvane::test {

/// A loopback port that is set aside: the system gives it to nobody else, it refuses connections, and a server that
/// sets SO_REUSEADDR (all of ours do) can listen on it.
class ReservedPort {
public:
    ReservedPort();

    int number() const { return number_; }
    std::string text() const { return std::to_string(number_); }
    std::string url(std::string_view path = "/") const { return "http://127.0.0.1:" + text() + std::string(path); }
    int descriptor() const { return socket_.get(); }

private:
    Descriptor socket_;
    int number_;
};

/// Starts a program and waits until it listens on each port, without connecting to it. Throws when it does not.
class Server : public Process {
public:
    Server(const Command& command, const ReservedPort& port) : Server(command, {std::cref(port)}) {}
    Server(const Command& command, std::initializer_list<std::reference_wrapper<const ReservedPort>> ports);
};

} // namespace corvane::test
