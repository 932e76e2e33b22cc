#include "components/mail/smtp/message_headers.h"

#include "components/mail/smtp/envelope.h"
#include "components/mail/smtp/millisecond_stamp.h"
#include "formats/mime/headers/header_folding.h"
#include "foundation/dates/rfc822_date.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "platform/random.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <ctime>

namespace corvane {
namespace {

using Headers = std::vector<MessageHeader>;
using Choices = std::array<std::string_view, 3>;

constexpr Choices priorities = {"Normal", "Urgent", "Non-Urgent"};
constexpr Choices importances = {"High", "Normal", "Low"};
constexpr Choices sensitivities = {"Personal", "Private", "Company-Confidential"};

std::string choose(const Choices& choices, int number) {
    return std::string(number >= 1 && std::cmp_less_equal(number, choices.size()) ? choices[number - 1] : "");
}

std::string resolveMessageDate(MessageFields& fields) {
    if (fields.date == generatedMark)
        fields.date += formatRfc822Date(std::time(nullptr));
    return std::string(fields.shownDate());
}

/// "@" and the sender's domain, as far as it can stand in an id; nothing when the sender has none.
std::string idDomain(const MessageFields& fields, CharsetMode mode) {
    static constexpr ByteSet domainBytes = visibleBytes.without(">");
    const std::string address = senderAddress(fields.sender, mode);
    const std::string domain = address.substr(std::min(address.rfind('@'), address.size()));
    return domain.substr(0, domainBytes.span(domain));
}

std::string generateMessageId(std::string_view domain) {
    static std::atomic<std::uint32_t> generated;
    return concat({"<", std::to_string(randomNumber()), "l.", std::to_string(millisecondStamp()), "l",
                   std::to_string(randomNumber()), "l", std::to_string(generated++), "l", domain, ">"});
}

/// Adds what the host's id lacks: the angle brackets, and the domain.
std::string completeMessageId(std::string_view id, std::string_view domain) {
    const bool hasDomain = contains(id, "@");
    if (hasDomain && id.starts_with('<') && contains(id, ">"))
        return std::string(id);
    skipPrefix(id, "<");
    id.remove_suffix(id.ends_with('>') ? 1 : 0);
    return concat({"<", id, hasDomain ? "" : domain, ">"});
}

std::string resolveMessageId(MessageFields& fields, CharsetMode mode) {
    if (fields.id.starts_with(generatedMark))
        fields.id = concat({generatedMark, generateMessageId(idDomain(fields, mode))});
    else if (!fields.id.empty())
        fields.id = completeMessageId(fields.id, idDomain(fields, mode));
    return onOneLine(fields.shownId());
}

std::string recipientsValue(AddressList addresses, RecipientType type, const HeaderStyle& style) {
    std::erase_if(addresses.recipients,
                  [](const Mailbox& entry) { return entry.name.empty() && entry.address.empty(); });
    const CharsetMode mode = style.charset.mode;
    return encodeAddressHeader(addresses.formatRecipients(type, mode), style.foldLength, {.mode = mode});
}

Headers standardHeaders(MessageFields& fields, const HeaderStyle& style) {
    return {
        {"To", recipientsValue(fields.addresses, RecipientType::To, style)},
        {"From", fields.from},
        {"Subject", fields.subject},
        {"Reply-To", fields.replyTo},
        {"Date", resolveMessageDate(fields)},
        {"Message-Id", resolveMessageId(fields, style.charset.mode)},
        {"Cc", recipientsValue(fields.addresses, RecipientType::Cc, style)},
        {"Disposition-Notification-To", onOneLine(fields.readReceiptTo)},
        {"Return-Receipt-To", onOneLine(fields.deliveryNotificationTo)},
        {"Priority", choose(priorities, fields.priority)},
        {"Importance", choose(importances, fields.importance)},
        {"Sensitivity", choose(sensitivities, fields.sensitivity)},
    };
}

/// Ends the text with one CR LF. A lone LF must not become the CR LF that tells the next build to drop the standard
/// headers.
void normalizeOtherHeaders(std::string& text) {
    const bool replacesStandard = text.starts_with(crlf);
    terminateWithCrlf(text);
    if (text == crlf && !replacesStandard)
        text.clear();
}

/// A line that starts with a blank, or has no colon, continues the header before it. Empty lines are dropped, because
/// one would end the block.
void addOtherHeaders(Headers& headers, std::string_view text) {
    static constexpr ByteSet lineBytes = ~ByteSet(crlf);
    const std::size_t standardCount = headers.size();
    for (; !text.empty(); takeFront(text, 1)) {
        std::string_view line = takeFront(text, lineBytes.span(text));
        if (trim(line, headerWhitespace).empty())
            continue;
        if (!isBlank(line.front()) && contains(line, ":")) {
            const std::string_view name = takeUntil(line, ':');
            skipPrefix(line, " ");
            headers.push_back({std::string(name), std::string(line)});
        } else if (headers.size() > standardCount) {
            append(headers.back().value, {isBlank(line.front()) ? crlf : spaceFold, line});
        }
    }
}

void addJapaneseContentType(Headers& headers) {
    const auto isContentType = [](const MessageHeader& header) { return equalsNoCase(header.name, "Content-Type"); };
    if (std::ranges::none_of(headers, isContentType))
        headers.push_back({"Content-Type", "text/plain; charset=iso-2022-jp"});
}

bool holdsAddresses(const MessageHeader& header) {
    static constexpr std::string_view names[] = {
        "From", "Sender", "Reply-To", "To", "Cc", "Bcc", "Disposition-Notification-To", "Return-Receipt-To"};
    return std::ranges::any_of(names, [&](std::string_view name) { return equalsNoCase(header.name, name); });
}

/// This waits for the build, so that the host may name the charset after it has set the texts.
void encodeInNamedCharset(MessageHeader& header, const HeaderStyle& style) {
    if (style.charset.name.empty() || !needsEncodedWords(header.value))
        return;
    const auto encode = holdsAddresses(header) ? encodeAddressHeader : encodeHeaderValue;
    header.value = encode(unfoldHeaderText(header.value), style.foldLength, {.name = style.charset.name});
}

} // namespace

std::vector<MessageHeader> buildMessageHeaders(MessageFields& fields, const HeaderStyle& style) {
    normalizeOtherHeaders(fields.otherHeaders);
    const bool replacesStandard = fields.otherHeaders.starts_with(crlf);
    Headers headers = replacesStandard ? Headers() : standardHeaders(fields, style);
    addOtherHeaders(headers, fields.otherHeaders);
    std::erase_if(headers, [](const MessageHeader& header) { return header.value.empty(); });
    if (!replacesStandard && style.charset.mode == CharsetMode::Japanese)
        addJapaneseContentType(headers);
    for (MessageHeader& header : headers)
        encodeInNamedCharset(header, style);
    return headers;
}

std::string formatHeaderBlock(const std::vector<MessageHeader>& headers) {
    std::string block;
    for (const MessageHeader& header : headers)
        append(block, {header.name, ": ", header.value, crlf});
    block += crlf;
    return block;
}

} // namespace corvane
