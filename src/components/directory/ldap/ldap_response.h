// Reads one LDAPMessage that a server sent (RFC 4511 section 4) into a record. Optional elements are found by their
// tags, never by their places.
#pragma once

#include "components/directory/ldap/ldap_controls.h"
#include "components/directory/ldap/ldap_requests.h"
#include "foundation/status.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class LdapResponseKind { Result, Entry, Reference, SearchDone, Extended, Unknown };

struct LdapResponse {
    int messageId = 0;
    unsigned char tag = 0;
    LdapResponseKind kind = LdapResponseKind::Unknown;

    // An LDAPResult, of every kind but Entry and Reference.
    int resultCode = 0;
    std::string matchedDn;
    std::string diagnosticMessage;
    std::vector<std::string> referrals;
    /// Of a BindResponse.
    std::optional<std::string> serverSaslCredentials;
    // Of an ExtendedResponse.
    std::string responseName;
    std::string responseValue;

    // A SearchResultEntry.
    std::string objectName;
    std::vector<AttributeRow> attributes;
    /// Why the attributes end early: the rows before the element that could not be read stand.
    Status attributeFailure;
    // A SearchResultReference.
    std::vector<std::string> urls;

    std::vector<LdapControl> controls;
};

/// Fails with CORVANE_ERR_LDAP_MALFORMED, or CORVANE_ERR_LDAP_NO_ELEMENT when a required element is missing.
Result<LdapResponse> parseLdapMessage(std::string_view message);

/// The text of a result code of RFC 4511 section 4.1.9, for a result whose diagnostic message is empty; empty for any
/// other code.
std::string_view standardResultText(int code);

} // namespace corvane
