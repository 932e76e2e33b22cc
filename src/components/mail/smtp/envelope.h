// The commands that tell a server who sends a message and who gets it (RFC 5321 section 3.3).
#pragma once

#include "components/mail/smtp/message_fields.h"
#include "foundation/status.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Which refused recipients end a send. A type that has no flag here always does.
struct RefusalPolicy {
    bool stopsOn(RecipientType type) const;

    bool stopOnTo = true;
    bool stopOnCc = true;
    bool stopOnBcc = false;
};

struct EnvelopeCommand {
    std::string line;
    /// Whether the message still goes out when the server refuses this command.
    bool mayBeRefused = false;
};

/// Everything that comes before DATA: the sender's command, then a command for each recipient. No line holds a line
/// break.
using Envelope = std::vector<EnvelopeCommand>;

/// `verb` is MAIL, or one of its kin that deliver to a terminal. Recipients without an address are left out.
Result<Envelope> buildEnvelope(std::string_view verb, const MessageFields& fields, const RefusalPolicy& policy,
                               CharsetMode mode);

/// The part of a From text that the header shows. Of the whole argument of MAIL FROM, that is what ends with the
/// address in angle brackets, or without them the first word, so that the parameters stay out of the header.
std::string_view headerSender(std::string_view from, CharsetMode mode);

/// The address in a From text; a text without one, such as "postmaster", stands for itself.
std::string senderAddress(std::string_view sender, CharsetMode mode);

/// Fails when the text would end its command and begin another.
Status checkCommandText(std::string_view text);

} // namespace corvane
