#include "components/mail/imap/imap_message_reader.h"

#include "formats/mime/headers/header_decoding.h"
#include "formats/mime/headers/header_parameters.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

namespace corvane {
namespace {

constexpr int maxBodyDepth = 100;

/// The value of a name in a list of name/value pairs such as body parameters, whatever its case.
std::string_view parameter(const ImapValue* pairs, std::string_view name) {
    if (!pairs || !pairs->isList())
        return {};
    for (std::size_t index = 0; index + 1 < pairs->items.size(); index += 2)
        if (equalsNoCase(pairs->items[index].string(), name))
            return pairs->items[index + 1].string();
    return {};
}

std::string shown(std::string_view text, const MessageTextForm& form) {
    return form.decodeWords ? decodeWords(text, form.codePage) : std::string(text);
}

/// Each address is (name route mailbox host). A host of NIL marks the start or end of a group, which is no address.
/// A display name stands as it came, a quoted one with its quotes; the encoded words of the whole text are decoded
/// but not converted, while a recipient's name is decoded into the code page.
std::string addressText(const ImapValue& list, const MessageTextForm& form, AddressList* recipients,
                        RecipientType type = RecipientType::To) {
    std::string text;
    for (const ImapValue& address : list.items) {
        const ImapValue* host = address.item(3);
        if (!host || host->isNil())
            continue;
        const ImapValue* name = address.item(0);
        const bool named = name && !name->isNil();
        const std::string mailboxAt = concat({address.stringAt(2), "@", host->string()});
        if (!text.empty())
            text += ", ";
        if (named && form.japanese) {
            const std::string decoded = decodeEncodedWords(name->rendered());
            const std::string_view quote = decoded.starts_with('"') ? "" : "\"";
            append(text, {quote, decoded, quote, " "});
        } else if (named) {
            append(text, {name->rendered(), " "});
        }
        append(text, {"<", mailboxAt, ">"});
        if (recipients)
            recipients->addRecipient(shown(trim(address.stringAt(0), "'"), form), mailboxAt, {}, type);
    }
    return form.decodeWords ? decodeWords(text) : text;
}

/// The leading lists of a multipart body are its parts; the subtype follows them.
std::size_t countParts(const ImapValue& body) {
    std::size_t count = 0;
    while (count < body.items.size() && body.items[count].isList())
        ++count;
    return count;
}

class PartReader {
public:
    PartReader(const MessageTextForm& form, std::vector<MessagePartRecord>& parts) : form_(form), parts_(parts) {}

    void read(const ImapValue& part, const std::string& partId, const std::string& subtype, int depth) {
        if (!part.isList() || part.items.empty() || depth > maxBodyDepth)
            return;
        if (part.items.front().isList()) {
            const std::size_t count = countParts(part);
            const std::string inner = toLower(part.stringAt(count));
            for (std::size_t index = 0; index < count; ++index)
                read(part.items[index], concat({partId, ".", std::to_string(index + 1)}), inner, depth + 1);
            return;
        }
        MessagePartRecord record;
        record.partId = partId;
        record.multipartSubtype = subtype;
        record.contentType = concat({toLower(part.stringAt(0)), "/", toLower(part.stringAt(1))});
        const ImapValue* parameters = part.item(2);
        record.parameters = parameters ? parameters->rendered() : "NIL";
        record.contentId = part.stringAt(3);
        record.encoding = toLower(part.stringAt(5));
        record.size = leadingInt64(part.stringAt(6));
        const bool isMessage = record.contentType == "message/rfc822";
        const std::size_t dispositionIndex = isMessage ? 11 : startsWithNoCase(record.contentType, "text/") ? 9 : 8;
        const ImapValue* disposition = part.item(dispositionIndex);
        if (disposition && disposition->isList())
            record.disposition = disposition->rendered();
        if (!isMessage)
            record.fileName = fileName(parameters, disposition);
        parts_.push_back(std::move(record));
        if (isMessage) {
            if (const ImapValue* inner = part.item(8); inner && inner->isList() && !inner->items.empty()) {
                if (inner->items.front().isList())
                    read(*inner, partId, subtype, depth + 1);
                else
                    read(*inner, concat({partId, ".1"}), subtype, depth + 1);
            }
        }
    }

private:
    std::string fileName(const ImapValue* parameters, const ImapValue* disposition) const {
        const std::string name(parameter(parameters, "NAME"));
        std::string fromDisposition;
        if (disposition && disposition->isList()) {
            const ImapValue* pairs = disposition->item(1);
            fromDisposition = parameter(pairs, "FILENAME");
            if (fromDisposition.empty()) {
                const std::string_view extended = parameter(pairs, "FILENAME*");
                fromDisposition =
                    form_.decodeWords ? decodeExtendedValue(extended, form_.codePage) : std::string(extended);
            }
        }
        const bool nameWins = (form_.attachmentNameFirst && !name.empty()) || fromDisposition.empty();
        return shown(nameWins ? name : fromDisposition, form_);
    }

    const MessageTextForm& form_;
    std::vector<MessagePartRecord>& parts_;
};

} // namespace

/// date, subject, from, sender, reply-to, to, cc, bcc, in-reply-to, message-id.
Envelope readEnvelope(const ImapValue& envelope, const MessageTextForm& form, AddressList& recipients) {
    const ImapValue none;
    const auto list = [&](std::size_t index) -> const ImapValue& {
        const ImapValue* value = envelope.item(index);
        return value ? *value : none;
    };
    Envelope fields;
    fields.date = envelope.stringAt(0);
    fields.subject = form.japanese ? decodeEncodedWords(envelope.stringAt(1)) : shown(envelope.stringAt(1), form);
    fields.from = addressText(list(2), form, nullptr);
    fields.sender = addressText(list(3), form, nullptr);
    fields.replyTo = addressText(list(4), form, nullptr);
    addressText(list(5), form, &recipients, RecipientType::To);
    addressText(list(6), form, &recipients, RecipientType::Cc);
    addressText(list(7), form, &recipients, RecipientType::Bcc);
    // Message ids are ASCII: their words are decoded but not converted.
    fields.inReplyTo = form.decodeWords ? decodeWords(envelope.stringAt(8)) : std::string(envelope.stringAt(8));
    fields.messageIdHeader = envelope.stringAt(9);
    return fields;
}

BodyStructure readBodyStructure(const ImapValue& body, const MessageTextForm& form) {
    BodyStructure structure;
    if (!body.isList() || body.items.empty())
        return structure;
    if (body.items.front().isList()) {
        const std::size_t count = countParts(body);
        const std::string subtype = toLower(body.stringAt(count));
        structure.contentType = concat({"multipart/", subtype});
        PartReader reader(form, structure.parts);
        for (std::size_t index = 0; index < count; ++index)
            reader.read(body.items[index], std::to_string(index + 1), subtype, 1);
        return structure;
    }
    structure.contentType = concat({toLower(body.stringAt(0)), "/", toLower(body.stringAt(1))});
    structure.contentEncoding = toLower(body.stringAt(5));
    structure.size = leadingInt64(body.stringAt(6));
    return structure;
}

} // namespace corvane
