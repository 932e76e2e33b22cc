#include "components/files/ftp/ftp_passive_reply.h"
#include "components/files/ftp/ftp_reply.h"
#include "fuzz/fuzz.h"

using namespace corvane;

/// Each line is a reply line of the control connection, and also read as a PASV and an EPSV reply.
CORVANE_FUZZ(input) {
    NumberedReplyReader reader(judgeFtpReply);
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        reader.take(line);
        if (const std::optional<PasvReply> pasv = parsePasvReply(line)) {
            fuzz::require(pasv->port > 0 && pasv->port <= 65535, "a PASV port is a port");
            for (const int byte : pasv->address)
                fuzz::require(byte >= 0 && byte <= 255, "a PASV address is made of bytes");
        }
        if (const std::optional<EpsvReply> epsv = parseEpsvReply(line))
            fuzz::require(epsv->port > 0 && epsv->port <= 65535, "an EPSV port is a port");
    }
}
