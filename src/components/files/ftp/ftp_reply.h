// How FTP's reply codes read (RFC 959 section 4.2.1): 1xx comes before the final reply, 2xx and 3xx are positive.
#pragma once

#include "transport/protocols/numbered_reply.h"

namespace corvane {

ReplyKind judgeFtpReply(std::string_view line);

} // namespace corvane
