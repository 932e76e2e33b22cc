#include "components/directory/ldap/ldap_response.h"

#include "formats/ber/ber_reader.h"

#include <utility>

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
    static constexpr std::pair<int, std::string_view> texts[] = {
        {0, "[ok]"},
        {1, "[operations error]"},
        {2, "[protocol error]"},
        {3, "[time limit exceeded]"},
        {4, "[size limit exceeded]"},
        {5, "[FALSE]"},
        {6, "[TRUE]"},
        {7, "[auth method not supported]"},
        {8, "[strong auth required]"},
        {10, "[referral]"},
        {11, "[admin limit exceeded]"},
        {12, "[unavailable critical extension]"},
        {13, "[confidentiality required]"},
        {14, "[sasl bind in progress]"},
        {16, "[no such attribute]"},
        {17, "[undefined attribute type]"},
        {18, "[inappropriate matching]"},
        {19, "[constraint violation]"},
        {20, "[attribute or value exists]"},
        {21, "[invalid attribute syntax]"},
        {32, "[no such object]"},
        {33, "[alias problem]"},
        {34, "[invalid dn syntax]"},
        {35, "[is leaf]"},
        {36, "[alias dereferencing problem]"},
        {48, "[inappropriate authentication]"},
        {49, "[invalid credentials]"},
        {50, "[insufficient access rights]"},
        {51, "[busy]"},
        {52, "[unavailable]"},
        {53, "[unwilling to perform]"},
        {54, "[loop detect]"},
        {64, "[naming violation]"},
        {65, "[object class violation]"},
        {66, "[not allowed on non leaf]"},
        {67, "[not allowed on rdn]"},
        {68, "[entry already exists]"},
        {69, "[object class mods prohibited]"},
        {71, "[affects multiple DSAs]"},
        {80, "[other]"},
    };
    for (const auto& [known, text] : texts)
        if (known == code)
            return text;
    return {};
}

} // namespace corvane
