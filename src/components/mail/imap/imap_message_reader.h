// What a FETCH response says of one message (RFC 3501 section 7.4.2): the envelope as display texts and recipients,
// and the body structure as a content type and one record for each part, read from the response's values.
#pragma once

#include "components/mail/imap/imap_response.h"
#include "formats/mime/headers/address_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct MessagePartRecord {
    std::string encoding;
    std::string contentType;
    std::string fileName;
    std::string partId;
    std::string multipartSubtype;
    std::string parameters;
    std::int64_t size = 0;
    std::string contentId;
    std::string disposition;
};

/// How the texts of a message reach the host.
struct MessageTextForm {
    /// Encoded words (RFC 2047) and extended file names (RFC 2231) are decoded into `codePage`.
    bool decodeWords = true;
    /// ISO-2022-JP words of subjects and names become Shift_JIS.
    bool japanese = false;
    int codePage = 0;
    /// A part's NAME parameter wins over the file name of its disposition.
    bool attachmentNameFirst = true;
};

struct Envelope {
    std::string date;
    std::string subject;
    std::string from;
    std::string sender;
    std::string replyTo;
    std::string inReplyTo;
    std::string messageIdHeader;
};

/// The To, Cc and Bcc addresses go to `recipients`.
Envelope readEnvelope(const ImapValue& envelope, const MessageTextForm& form, AddressList& recipients);

struct BodyStructure {
    std::string contentType;
    std::string contentEncoding;
    /// A single-part body gives its size and no part record.
    std::optional<std::int64_t> size;
    /// A part's record comes before those of the parts inside it.
    std::vector<MessagePartRecord> parts;
};

/// Parts nested deeper than a hundred levels are left out.
BodyStructure readBodyStructure(const ImapValue& body, const MessageTextForm& form);

} // namespace corvane
