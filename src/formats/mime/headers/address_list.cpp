#include "formats/mime/headers/address_list.h"

#include "formats/mime/headers/header_folding.h"
#include "foundation/text/ascii.h"

namespace corvane {

void AddressList::addRecipient(std::string_view name, std::string_view address, std::string_view options,
                               RecipientType type) {
    Mailbox mailbox{std::string(trim(name, headerWhitespace)), std::string(trim(address, headerWhitespace))};
    recipients.push_back({std::move(mailbox), std::string(options), type});
}

void AddressList::setRecipients(std::string_view text, RecipientType type, CharsetMode mode) {
    std::erase_if(recipients, [type](const Recipient& recipient) { return recipient.type == type; });
    for (const AddressPiece& piece : splitAddressList(text, mode)) {
        if (piece.isGroupLabel)
            continue;
        Mailbox mailbox = parseMailbox(piece.text, mode);
        if (!mailbox.name.empty() || !mailbox.address.empty())
            recipients.push_back({std::move(mailbox), {}, type});
    }
}

std::string AddressList::formatRecipients(RecipientType type, CharsetMode mode) const {
    std::string text;
    for (const Recipient& recipient : recipients)
        if (recipient.type == type)
            append(text, {text.empty() ? "" : ", ", recipient.format(mode)});
    return text;
}

} // namespace corvane
