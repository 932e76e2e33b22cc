// Compiles an LDAP search filter from its string form (RFC 4515), such as (&(objectClass=person)(cn=J*)), into the
// BER of the Filter choice (RFC 4511 section 4.5.1.7). A text that would give a malformed request is refused whole.
#pragma once

#include "formats/ber/ber_writer.h"
#include "foundation/status.h"

#include <string_view>

namespace corvane {

/// Groups nest no deeper than this.
inline constexpr int maxFilterDepth = 256;

/// Appends the one Filter that the text holds. Fails with CORVANE_ERR_LDAP_FILTER and "Error in search filter."; the
/// writer is then left as it was.
Status compileSearchFilter(std::string_view text, BerWriter& out);

} // namespace corvane
