// A message body in the form in which SMTP and NNTP carry it (RFC 5321 section 4.5.2).
#pragma once

#include "foundation/engine/engine_base.h"

#include <string>
#include <string_view>

namespace corvane {

/// Makes every line end CR LF, lone CRs and LFs too, and then doubles each "." that starts a line.
std::string dotStuffText(std::string_view text);

/// The same for a host's message text, which in the Japanese mode becomes ISO-2022-JP first.
std::string encodeMessageText(std::string_view text, CharsetMode mode);

} // namespace corvane
