// Takes Telnet's commands out of the bytes that a server sends (RFC 854, RFC 855), whatever the blocks they come in:
// data, commands, option requests and subnegotiations, each as it completes.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

namespace telnet {

inline constexpr unsigned char interpretAsCommand = 255;
inline constexpr unsigned char dont = 254;
inline constexpr unsigned char doOption = 253;
inline constexpr unsigned char wont = 252;
inline constexpr unsigned char will = 251;
inline constexpr unsigned char subnegotiationBegin = 250;
inline constexpr unsigned char subnegotiationEnd = 240;

/// The most bytes of a subnegotiation that are kept, its option code included.
inline constexpr std::size_t maxSubnegotiation = 1020;

} // namespace telnet

class TelnetReader {
public:
    enum class Request { Will, Wont, Do, Dont };

    class Handler {
    public:
        /// Bytes without commands. A doubled IAC comes alone, as the one byte 255.
        virtual void onData(std::string_view data) = 0;
        /// IAC and a command that is no option request.
        virtual void onCommand(int command) = 0;
        virtual void onRequest(Request request, int option) = 0;
        /// The option code and the parameters, as received, of IAC SB ... IAC SE.
        virtual void onSubnegotiation(std::string_view bytes) = 0;
        /// A byte of a subnegotiation beyond the limit, which is dropped.
        virtual void onSubnegotiationTooLong() = 0;

    protected:
        ~Handler() = default;
    };

    /// Passes each piece of the block to the handler as it completes; what is unfinished waits for the next block.
    void take(std::string_view block, Handler& handler);
    /// Forgets an unfinished command.
    void reset();

private:
    enum class State { Data, Command, Option, SubnegotiationOption, Subnegotiation, SubnegotiationCommand };

    void keep(unsigned char byte, Handler& handler);

    State state_ = State::Data;
    unsigned char command_ = 0;
    std::string subnegotiation_;
};

} // namespace corvane
