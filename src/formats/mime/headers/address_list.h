// The recipients of a message, in the order in which they were added.
#pragma once

#include "formats/mime/headers/mailbox.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The numbers are those that hosts see. Hosts may store others too.
enum class RecipientType { To, Cc, Bcc };

struct Recipient : Mailbox {
    /// Free text of the owner, such as the parameters of SMTP's RCPT command.
    std::string options;
    RecipientType type = RecipientType::To;
};

struct AddressList {
    std::vector<Recipient> recipients;

    /// Trims the name and the address.
    void addRecipient(std::string_view name, std::string_view address, std::string_view options, RecipientType type);
    /// Replaces the recipients of one type with those of a list such as `"Lee, Ann" <ann@x>; bob@y`.
    void setRecipients(std::string_view text, RecipientType type, CharsetMode mode = CharsetMode::Plain);

    /// The recipients of one type with ", " between them. encodeAddressHeader() makes a header value of it.
    std::string formatRecipients(RecipientType type, CharsetMode mode = CharsetMode::Plain) const;
};

} // namespace corvane
