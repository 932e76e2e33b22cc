// Texts and attribute values as they go into a stanza. Every value from the host or from a peer passes here.
#pragma once

#include "foundation/status.h"

#include <string>
#include <string_view>

namespace corvane {

/// Appends the text escaped for character data and for attribute values in either quotes. With CodePage 0, valid
/// UTF-8 is copied and any other byte from 0x7F up becomes a character reference; with another CodePage the text is
/// taken to be in that character set already and such bytes are copied. Fails with CORVANE_ERR_XMPP_INVALID_ARGUMENT,
/// appending nothing, when the text holds a control character other than TAB, LF and CR, which no XML stream may carry.
Status appendStanzaText(std::string& out, std::string_view text, int codePage);

} // namespace corvane
