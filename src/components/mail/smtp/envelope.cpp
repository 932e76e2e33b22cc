#include "components/mail/smtp/envelope.h"

#include "formats/mime/headers/address_tokens.h"
#include "formats/mime/headers/header_folding.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <optional>

namespace corvane {
namespace {

/// A From text that starts with this byte, or with "<" and this byte, goes on with the command's whole argument, such
/// as "<a@b> SIZE=100".
constexpr char rawSenderMark = '\a';

std::optional<std::string_view> rawArgument(std::string_view from) {
    skipPrefix(from, "<");
    if (!from.starts_with(rawSenderMark))
        return std::nullopt;
    return from.substr(1);
}

/// RFC 5321 section 4.1.2 has no blank after the colon.
std::string reversePath(const MessageFields& fields, CharsetMode mode) {
    if (const std::optional<std::string_view> argument = rawArgument(fields.sender))
        return std::string(*argument);
    return concat({"<", fields.returnPath.empty() ? senderAddress(fields.sender, mode) : fields.returnPath, ">"});
}

std::string recipientCommand(const Recipient& recipient) {
    return concat({"RCPT TO:<", recipient.address, ">", recipient.options.empty() ? "" : " ", recipient.options});
}

} // namespace

bool RefusalPolicy::stopsOn(RecipientType type) const {
    switch (type) {
    case RecipientType::To:
        return stopOnTo;
    case RecipientType::Cc:
        return stopOnCc;
    case RecipientType::Bcc:
        return stopOnBcc;
    }
    return true;
}

Result<Envelope> buildEnvelope(std::string_view verb, const MessageFields& fields, const RefusalPolicy& policy,
                               CharsetMode mode) {
    Envelope envelope{{concat({verb, " FROM:", reversePath(fields, mode)})}};
    for (const Recipient& recipient : fields.addresses.recipients)
        if (!recipient.address.empty())
            envelope.push_back({recipientCommand(recipient), !policy.stopsOn(recipient.type)});
    for (const EnvelopeCommand& command : envelope)
        CORVANE_TRY(checkCommandText(command.line));
    return envelope;
}

std::string_view headerSender(std::string_view from, CharsetMode mode) {
    const std::optional<std::string_view> argument = rawArgument(from);
    if (!argument)
        return from;
    // The parameters follow the reverse-path after a blank (RFC 5321 section 4.1.1.2).
    for (std::string_view rest = *argument; !rest.empty();)
        if (takeAddressToken(rest, mode).kind == AddressToken::Kind::Bracketed)
            return argument->substr(0, argument->size() - rest.size());
    const std::string_view path = trim(*argument, headerWhitespace);
    return path.substr(0, path.find_first_of(headerWhitespace));
}

std::string senderAddress(std::string_view sender, CharsetMode mode) {
    std::string address = parseMailbox(sender, mode).address;
    // A quote or a parenthesis that the name leaves open has swallowed the angle brackets.
    const bool isSwallowed =
        (address.empty() || address.ends_with('>')) && trim(sender, headerWhitespace).ends_with('>');
    if (isSwallowed && contains(sender, "<"))
        return parseMailbox(sender.substr(sender.rfind('<')), mode).address;
    return address.empty() && !contains(sender, "<") ? onOneLine(sender) : std::move(address);
}

Status checkCommandText(std::string_view text) {
    if (hasLineBreak(text))
        return fail(CORVANE_ERR_SMTP_PROTOCOL, "SMTP protocol error. Line break in a command.");
    return {};
}

} // namespace corvane
