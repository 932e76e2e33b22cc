/*
 * Writes LDAP controls as BER and converts lists of them to and from the host's text. The
 * paged-results and sort functions build the inner value first and hand it to encodeControl(),
 * which wraps it with its OID. Both return an empty string when there is nothing to ask for, so a
 * caller can join their results without a test.
 */
#include "components/directory/ldap/ldap_controls.h"

#include "formats/ber/ber_writer.h"
#include "foundation/escapes/hex.h"

namespace corvane {

std::string encodeControl(std::string_view oid, std::string_view value) {
    BerWriter out;
    const auto control = out.open(0x30);
    out.element(0x04, oid);
    out.boolean(0x01, false);
    // The value is optional in a Control, so an empty one is left out and not written as an empty
    // string.
    if (!value.empty())
        out.element(0x04, value);
    out.close(control);
    return out.take();
}

std::string pagedResultsControl(int pageSize, std::string_view cookie) {
    if (pageSize == 0)
        return {};
    BerWriter value;
    const auto sequence = value.open(0x30);
    // In a request this is the page size wanted. The cookie is empty for the first page and
    // afterwards the one from the server's last answer.
    value.integer(0x02, pageSize);
    value.element(0x04, cookie);
    value.close(sequence);
    return encodeControl(pagedResultsOid, value.bytes());
}

std::string sortControl(std::string_view specification) {
    if (specification.empty())
        return {};
    BerWriter keys;
    const auto list = keys.open(0x30);
    while (!specification.empty()) {
        const std::size_t blank = specification.find(' ');
        std::string_view key = specification.substr(0, blank);
        specification.remove_prefix(blank == std::string_view::npos ? specification.size() : blank + 1);
        const std::size_t slash = key.find('/');
        // The rule is cut off before the minus sign is looked for, so that what remains in key is
        // the bare attribute name.
        const std::string_view rule = slash == std::string_view::npos ? std::string_view() : key.substr(slash + 1);
        key = key.substr(0, slash);
        const bool reverse = key.starts_with('-');
        if (reverse)
            key.remove_prefix(1);
        const auto sortKey = keys.open(0x30);
        keys.element(0x04, key);
        if (!rule.empty())
            keys.element(0x80, rule);
        keys.boolean(0x81, reverse);
        keys.close(sortKey);
    }
    keys.close(list);
    return encodeControl(sortRequestOid, keys.bytes());
}

std::vector<LdapControl> controlsFromText(std::string_view text) {
    constexpr std::string_view separators = " \t\r\n";
    std::vector<std::string_view> tokens;
    for (std::size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(separators, start);
        // For the last token end may be npos; end - start is then still larger than the rest, and
        // substr stops at the end of the text.
        tokens.push_back(text.substr(start, end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
    }
    std::vector<LdapControl> controls;
    // Tokens go in pairs: "1.2.3 0401 1.2.4 -" gives 1.2.3 with two bytes and 1.2.4 with none. An
    // OID left alone at the end gets an empty value.
    for (std::size_t i = 0; i < tokens.size(); i += 2) {
        LdapControl control{std::string(tokens[i]), {}};
        if (i + 1 < tokens.size() && tokens[i + 1] != "-")
            appendHexDecoded(control.value, tokens[i + 1]);
        controls.push_back(std::move(control));
    }
    return controls;
}

std::string controlsToText(const std::vector<LdapControl>& controls) {
    std::string text;
    for (const LdapControl& control : controls) {
        if (!text.empty())
            text += ' ';
        text += control.oid;
        text += ' ';
        // The dash keeps the pairs aligned; without it controlsFromText() would take the next OID
        // for this control's value.
        text += control.value.empty() ? std::string("-") : encodeHex(control.value);
    }
    return text;
}

} // namespace corvane
