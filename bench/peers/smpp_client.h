// The least that an SMPP client can do to submit messages: it writes each submit_sm as SMPPS writes it with the
// benchmark's settings, in a send of its own, and like SMPPS without SynchronousSendMessage it waits for no answer
// before the next. The answers are read once all are out.
#pragma once

#include "harness/measure.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane::bench {

struct SmppLogin {
    std::string userId;
    std::string password;
};

/// The body of a submit_sm that carries the text.
std::string submitBody(std::string_view text);

/// One session on the port: binds as a transceiver, submits each text from Smsc::sender to Smsc::recipient, reads
/// every answer and unbinds. Gives the number of submit_sm_resp and a hash of their message ids.
std::string submitRaw(int port, const SmppLogin& login, const std::vector<std::string>& texts);

} // namespace corvane::bench
