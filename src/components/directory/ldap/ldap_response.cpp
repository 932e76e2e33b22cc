#include "components/directory/ldap/ldap_response.h"

#include "formats/ber/ber_reader.h"

namespace corvane {
namespace {

constexpr unsigned char octetString = 0x04;

Result<std::string> readString(BerReader& reader) {
    Result<BerElement> element = reader.next();
    CORVANE_TRY(element);
    return std::string(element->content);
}

Result<std::vector<std::string>> readStrings(std::string_view content) {
    std::vector<std::string> strings;
    BerReader reader(content);
    while (!reader.atEnd()) {
        Result<std::string> text = readString(reader);
        CORVANE_TRY(text);
        strings.push_back(std::move(*text));
    }
    return strings;
}

/// LDAPResult (RFC 4511 section 4.1.9), and what the operation adds after it.
Status readResult(BerReader& reader, LdapResponse& response) {
    Result<BerElement> code = reader.next();
    CORVANE_TRY(code);
    Result<std::int32_t> value = decodeBerInteger(code->content);
    CORVANE_TRY(value);
    response.resultCode = *value;
    Result<std::string> matched = readString(reader);
    CORVANE_TRY(matched);
    response.matchedDn = std::move(*matched);
    Result<std::string> diagnostic = readString(reader);
    CORVANE_TRY(diagnostic);
    response.diagnosticMessage = std::move(*diagnostic);
    while (!reader.atEnd()) {
        Result<BerElement> element = reader.next();
        CORVANE_TRY(element);
        switch (element->tag) {
        case 0xA3: {
            Result<std::vector<std::string>> urls = readStrings(element->content);
            CORVANE_TRY(urls);
            response.referrals = std::move(*urls);
            break;
        }
        case 0x87:
            if (response.tag == 0x61)
                response.serverSaslCredentials = std::string(element->content);
            break;
        case 0x8A:
            if (response.tag == 0x78)
                response.responseName = std::string(element->content);
            break;
        case 0x8B:
            if (response.tag == 0x78)
                response.responseValue = std::string(element->content);
            break;
        default:
            break;
        }
    }
    return {};
}

/// A PartialAttributeList (RFC 4511 section 4.5.2): a row for each value, the type on the first of them.
Status readAttributes(std::string_view list, std::vector<AttributeRow>& rows) {
    // Most attributes have one value, and so one row.
    std::size_t count = 0;
    for (BerReader counted(list); counted.next().ok();)
        ++count;
    rows.reserve(count);
    BerReader attributes(list);
    while (!attributes.atEnd()) {
        Result<BerElement> partial = attributes.next();
        CORVANE_TRY(partial);
        BerReader attribute(partial->content);
        Result<BerElement> type = attribute.next();
        CORVANE_TRY(type);
        Result<BerElement> set = attribute.next();
        CORVANE_TRY(set);
        // An attribute without values still has its row.
        rows.push_back({std::string(type->content), 0, {}});
        BerReader values(set->content);
        for (bool first = true; !values.atEnd(); first = false) {
            Result<BerElement> value = values.next();
            CORVANE_TRY(value);
            if (first)
                rows.back().value = std::string(value->content);
            else
                rows.push_back({{}, 0, std::string(value->content)});
        }
    }
    return {};
}

Status readEntry(std::string_view content, LdapResponse& response) {
    BerReader reader(content);
    Result<std::string> name = readString(reader);
    CORVANE_TRY(name);
    response.objectName = std::move(*name);
    Result<BerElement> list = reader.next();
    CORVANE_TRY(list);
    response.attributeFailure = readAttributes(list->content, response.attributes);
    return {};
}

/// A control whose type cannot be read is skipped, and the walk stops at the first element that cannot be read: the
/// response itself stands.
void readControls(std::string_view content, LdapResponse& response) {
    BerReader controls(content);
    while (!controls.atEnd()) {
        Result<BerElement> control = controls.next();
        if (control.failed())
            return;
        BerReader fields(control->content);
        Result<std::string_view> oid = fields.expect(octetString);
        if (oid.failed())
            continue;
        LdapControl read{std::string(*oid), {}};
        Result<std::optional<BerElement>> critical = fields.nextIf(0x01);
        if (critical.ok()) {
            Result<std::optional<BerElement>> value = fields.nextIf(octetString);
            if (value.ok() && *value)
                read.value = std::string((*value)->content);
        }
        response.controls.push_back(std::move(read));
    }
}

LdapResponseKind kindOf(unsigned char tag) {
    switch (tag) {
    case 0x61:
    case 0x67:
    case 0x69:
    case 0x6B:
    case 0x6D:
    case 0x6F:
        return LdapResponseKind::Result;
    case 0x64:
        return LdapResponseKind::Entry;
    case 0x65:
        return LdapResponseKind::SearchDone;
    case 0x73:
        return LdapResponseKind::Reference;
    case 0x78:
        return LdapResponseKind::Extended;
    default:
        return LdapResponseKind::Unknown;
    }
}

} // namespace

Result<LdapResponse> parseLdapMessage(std::string_view message) {
    BerReader outer(message);
    Result<std::string_view> content = outer.expect(0x30);
    CORVANE_TRY(content);
    BerReader reader(*content);
    LdapResponse response;
    Result<std::string_view> id = reader.expect(0x02);
    CORVANE_TRY(id);
    Result<std::int32_t> messageId = decodeBerInteger(*id);
    CORVANE_TRY(messageId);
    response.messageId = *messageId;
    Result<BerElement> operation = reader.next();
    CORVANE_TRY(operation);
    response.tag = operation->tag;
    response.kind = kindOf(operation->tag);
    switch (response.kind) {
    case LdapResponseKind::Result:
    case LdapResponseKind::SearchDone:
    case LdapResponseKind::Extended: {
        BerReader result(operation->content);
        CORVANE_TRY(readResult(result, response));
        break;
    }
    case LdapResponseKind::Entry:
        CORVANE_TRY(readEntry(operation->content, response));
        break;
    case LdapResponseKind::Reference: {
        Result<std::vector<std::string>> urls = readStrings(operation->content);
        CORVANE_TRY(urls);
        response.urls = std::move(*urls);
        break;
    }
    case LdapResponseKind::Unknown:
        return response;
    }
    Result<std::optional<BerElement>> controls = reader.nextIf(0xA0);
    if (controls.ok() && *controls)
        readControls((*controls)->content, response);
    return response;
}

std::string_view standardResultText(int code) {
    switch (code) {
    case 0:
        return "[ok]";
    case 1:
        return "[operations error]";
    case 2:
        return "[protocol error]";
    case 3:
        return "[time limit exceeded]";
    case 4:
        return "[size limit exceeded]";
    case 5:
        return "[FALSE]";
    case 6:
        return "[TRUE]";
    case 7:
        return "[auth method not supported]";
    case 8:
        return "[strong auth required]";
    case 16:
        return "[no such attribute]";
    case 17:
        return "[undefined attribute type]";
    case 18:
        return "[inappropriate matching]";
    case 19:
        return "[constraint violation]";
    case 20:
        return "[attribute or value exists]";
    case 21:
        return "[invalid attribute syntax]";
    case 32:
        return "[no such object]";
    case 33:
        return "[alias problem]";
    case 34:
        return "[invalid dn syntax]";
    case 35:
        return "[is leaf]";
    case 36:
        return "[alias dereferencing problem]";
    case 48:
        return "[inappropriate authentication]";
    case 49:
        return "[invalid credentials]";
    case 50:
        return "[insufficient access rights]";
    case 51:
        return "[busy]";
    case 52:
        return "[unavailable]";
    case 53:
        return "[unwilling to perform]";
    case 54:
        return "[loop detect]";
    case 64:
        return "[naming violation]";
    case 65:
        return "[object class violation]";
    case 66:
        return "[not allowed on non leaf]";
    case 67:
        return "[not allowed on rdn]";
    case 68:
        return "[entry already exists]";
    case 69:
        return "[object class mods prohibited]";
    case 80:
        return "[other]";
    default:
        return {};
    }
}

} // namespace corvane
