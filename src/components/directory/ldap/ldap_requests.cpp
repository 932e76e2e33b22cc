#include "components/directory/ldap/ldap_requests.h"

#include "formats/ber/ber_writer.h"

#include <optional>

namespace corvane {
namespace {

constexpr unsigned char octetString = 0x04;
constexpr unsigned char enumerated = 0x0A;
constexpr unsigned char sequence = 0x30;

LdapRequest operation(unsigned char tag, const BerWriter& content) {
    BerWriter out;
    const auto scope = out.open(tag);
    out.raw(content.bytes());
    out.close(scope);
    return {out.take()};
}

/// The attributes of an AddRequest, or the changes of a ModifyRequest (RFC 4511 sections 4.6 and 4.7). The operation
/// of a change is that of its named row; values of rows before the first named one join the first attribute.
std::string attributeList(const std::vector<AttributeRow>& rows, bool modify) {
    BerWriter out;
    const auto list = out.open(sequence);
    std::optional<std::size_t> named;
    std::vector<std::size_t> members;
    const auto finish = [&] {
        if (members.empty())
            return;
        const AttributeRow& head = rows[named.value_or(members.front())];
        const auto change = out.open(sequence);
        if (modify)
            out.integer(enumerated, head.operation);
        const auto attribute = modify ? out.open(sequence) : change;
        out.element(octetString, head.type);
        const auto values = out.open(0x31);
        for (const std::size_t member : members)
            // A delete row without a value removes the whole attribute.
            if (!(modify && rows[member].operation == 1 && rows[member].value.empty()))
                out.element(octetString, rows[member].value);
        out.close(values);
        if (modify)
            out.close(attribute);
        out.close(change);
        members.clear();
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].type.empty()) {
            if (named)
                finish();
            named = i;
        }
        members.push_back(i);
    }
    finish();
    out.close(list);
    return out.take();
}

} // namespace

LdapRequest ldapMessage(int messageId, LdapRequest operation, std::string_view controls) {
    BerWriter out;
    const auto message = out.open(sequence);
    out.integer(0x02, messageId);
    out.raw(operation.bytes);
    const std::size_t controlsStart = out.bytes().size();
    if (!controls.empty()) {
        const auto list = out.open(0xA0);
        out.raw(controls);
        out.close(list);
    }
    const std::size_t controlsSize = out.bytes().size() - controlsStart;
    out.close(message);
    LdapRequest request{out.take(), 0, operation.secretLength};
    const std::size_t operationEnd = request.bytes.size() - controlsSize;
    request.secretOffset = operationEnd - (operation.bytes.size() - operation.secretOffset);
    return request;
}

LdapRequest simpleBindRequest(int version, std::string_view name, std::string_view password) {
    BerWriter content;
    content.integer(0x02, version);
    content.element(octetString, name);
    content.element(0x80, password);
    LdapRequest request = operation(0x60, content);
    request.secretLength = password.size();
    request.secretOffset = request.bytes.size() - password.size();
    return request;
}

LdapRequest saslBindRequest(int version, std::string_view name, std::string_view mechanism,
                            std::string_view credentials) {
    BerWriter content;
    content.integer(0x02, version);
    content.element(octetString, name);
    const auto sasl = content.open(0xA3);
    content.element(octetString, mechanism);
    if (!credentials.empty())
        content.element(octetString, credentials);
    content.close(sasl);
    LdapRequest request = operation(0x60, content);
    request.secretLength = credentials.size();
    request.secretOffset = request.bytes.size() - credentials.size();
    return request;
}

LdapRequest unbindRequest() {
    return operation(0x42, BerWriter());
}

LdapRequest searchRequest(const SearchParameters& search) {
    BerWriter content;
    content.element(octetString, search.base);
    content.integer(enumerated, search.scope);
    content.integer(enumerated, search.derefAliases);
    content.integer(0x02, search.sizeLimit);
    content.integer(0x02, search.timeLimit);
    content.boolean(0x01, search.typesOnly);
    content.raw(search.filter);
    const auto attributes = content.open(sequence);
    for (const std::string& attribute : search.attributes)
        content.element(octetString, attribute);
    content.close(attributes);
    return operation(0x63, content);
}

LdapRequest modifyRequest(std::string_view entry, const std::vector<AttributeRow>& rows) {
    BerWriter content;
    content.element(octetString, entry);
    content.raw(attributeList(rows, true));
    return operation(0x66, content);
}

LdapRequest addRequest(std::string_view entry, const std::vector<AttributeRow>& rows) {
    BerWriter content;
    content.element(octetString, entry);
    content.raw(attributeList(rows, false));
    return operation(0x68, content);
}

LdapRequest deleteRequest(std::string_view entry) {
    BerWriter out;
    out.element(0x4A, entry);
    return {out.take()};
}

LdapRequest modifyDnRequest(std::string_view entry, std::string_view newRdn, bool deleteOldRdn,
                            std::string_view newSuperior) {
    BerWriter content;
    content.element(octetString, entry);
    content.element(octetString, newRdn);
    content.boolean(0x01, deleteOldRdn);
    if (!newSuperior.empty())
        content.element(0x80, newSuperior);
    return operation(0x6C, content);
}

LdapRequest compareRequest(std::string_view entry, std::string_view attribute, std::string_view value) {
    BerWriter content;
    content.element(octetString, entry);
    const auto assertion = content.open(sequence);
    content.element(octetString, attribute);
    content.element(octetString, value);
    content.close(assertion);
    return operation(0x6E, content);
}

LdapRequest abandonRequest(int messageId) {
    BerWriter out;
    out.integer(0x50, messageId);
    return {out.take()};
}

LdapRequest extendedRequest(std::string_view name, std::string_view value) {
    BerWriter content;
    content.element(0x80, name);
    if (!value.empty())
        content.element(0x81, value);
    return operation(0x77, content);
}

std::string firstRdn(std::string_view dn) {
    std::string rdn;
    bool quoted = false;
    for (std::size_t i = 0; i < dn.size(); ++i) {
        const char c = dn[i];
        if (c == '\\' && i + 1 < dn.size()) {
            rdn += c;
            rdn += dn[++i];
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            break;
        rdn += c;
    }
    return rdn;
}

} // namespace corvane
