#include "components/terminal/telnet/telnet_reader.h"

namespace corvane {

void TelnetReader::reset() {
    state_ = State::Data;
    subnegotiation_.clear();
}

void TelnetReader::take(std::string_view block, Handler& handler) {
    std::size_t dataStart = 0;
    for (std::size_t at = 0; at < block.size(); ++at) {
        const auto byte = static_cast<unsigned char>(block[at]);
        switch (state_) {
        case State::Data:
            if (byte == telnet::interpretAsCommand) {
                if (at > dataStart)
                    handler.onData(block.substr(dataStart, at - dataStart));
                state_ = State::Command;
            }
            continue;
        case State::Command:
            if (byte == telnet::interpretAsCommand) {
                handler.onData(block.substr(at, 1));
                state_ = State::Data;
            } else if (byte >= telnet::subnegotiationBegin) {
                command_ = byte;
                state_ = byte == telnet::subnegotiationBegin ? State::SubnegotiationOption : State::Option;
            } else {
                handler.onCommand(byte);
                state_ = State::Data;
            }
            break;
        case State::Option:
            state_ = State::Data;
            handler.onRequest(command_ == telnet::will       ? Request::Will
                              : command_ == telnet::wont     ? Request::Wont
                              : command_ == telnet::doOption ? Request::Do
                                                             : Request::Dont,
                              byte);
            break;
        case State::SubnegotiationOption:
            subnegotiation_.assign(1, static_cast<char>(byte));
            state_ = State::Subnegotiation;
            break;
        case State::Subnegotiation:
            if (byte == telnet::interpretAsCommand)
                state_ = State::SubnegotiationCommand;
            else
                keep(byte, handler);
            break;
        case State::SubnegotiationCommand:
            // Only IAC SE ends it (RFC 855); IAC IAC and anything else stand as they came.
            if (byte == telnet::subnegotiationEnd) {
                state_ = State::Data;
                const std::string bytes = std::move(subnegotiation_);
                subnegotiation_.clear();
                handler.onSubnegotiation(bytes);
                break;
            }
            state_ = State::Subnegotiation;
            keep(telnet::interpretAsCommand, handler);
            keep(byte, handler);
            break;
        }
        if (state_ == State::Data)
            dataStart = at + 1;
    }
    if (state_ == State::Data && dataStart < block.size())
        handler.onData(block.substr(dataStart));
}

void TelnetReader::keep(unsigned char byte, Handler& handler) {
    if (subnegotiation_.size() < telnet::maxSubnegotiation)
        subnegotiation_ += static_cast<char>(byte);
    else
        handler.onSubnegotiationTooLong();
}

} // namespace corvane
