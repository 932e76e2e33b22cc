#include "components/files/ftp/ftp_reply.h"

namespace corvane {

ReplyKind judgeFtpReply(std::string_view line) {
    switch (line.front()) {
    case '1':
        return ReplyKind::Preliminary;
    case '2':
    case '3':
        return ReplyKind::Positive;
    default:
        return ReplyKind::Refusal;
    }
}

} // namespace corvane
