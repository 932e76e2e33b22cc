// The requests of LDAP version 3 (RFC 4511 section 4), each one LDAPMessage in BER. A builder gives the protocolOp;
// ldapMessage() puts the message id and the controls around it.
#pragma once

#include "components/directory/ldap/ldap_controls.h"
#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// One row of the attribute list: a name starts an attribute, and the rows without one add values to it.
struct AttributeRow {
    std::string type;
    /// 0 add, 1 delete, 2 replace.
    int operation = 0;
    std::string value;
};

/// A request, and which of its bytes are a secret.
struct LdapRequest {
    std::string bytes;
    std::size_t secretOffset = 0;
    std::size_t secretLength = 0;
};

/// Everything that a search sends, as it was when the search began.
struct SearchParameters {
    std::string base;
    int scope = 2;
    int derefAliases = 0;
    int sizeLimit = 0;
    int timeLimit = 0;
    bool typesOnly = false;
    /// The compiled Filter.
    std::string filter;
    std::vector<std::string> attributes;
    int pageSize = 0;
    std::string sortControl;
};

/// The whole message. The controls are Control SEQUENCEs, encoded already.
LdapRequest ldapMessage(int messageId, LdapRequest operation, std::string_view controls);

LdapRequest simpleBindRequest(int version, std::string_view name, std::string_view password);
/// Without credentials when they are empty.
LdapRequest saslBindRequest(int version, std::string_view name, std::string_view mechanism,
                            std::string_view credentials);
LdapRequest unbindRequest();
LdapRequest searchRequest(const SearchParameters& search);
LdapRequest modifyRequest(std::string_view entry, const std::vector<AttributeRow>& rows);
LdapRequest addRequest(std::string_view entry, const std::vector<AttributeRow>& rows);
LdapRequest deleteRequest(std::string_view entry);
LdapRequest modifyDnRequest(std::string_view entry, std::string_view newRdn, bool deleteOldRdn,
                            std::string_view newSuperior);
LdapRequest compareRequest(std::string_view entry, std::string_view attribute, std::string_view value);
LdapRequest abandonRequest(int messageId);
/// Without a value when it is empty.
LdapRequest extendedRequest(std::string_view name, std::string_view value);

/// The first RDN of a DN: up to the first comma that no backslash escapes and no quotes enclose.
std::string firstRdn(std::string_view dn);

} // namespace corvane
