#include "components/messaging/xmpp/xmpp_stanza_text.h"

#include "foundation/escapes/xml_escape.h"

#include <algorithm>

namespace corvane {
namespace {

bool isForbiddenControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

} // namespace

Status appendStanzaText(std::string& out, std::string_view text, int codePage) {
    if (std::any_of(text.begin(), text.end(), isForbiddenControl))
        return fail(CORVANE_ERR_XMPP_INVALID_ARGUMENT,
                    "Invalid argument: the text holds a control character that XML does not allow.");
    XmlEscaping escaping;
    escaping.strayHighBytes = codePage == 0;
    escaping.del = codePage == 0;
    appendXmlEscaped(out, text, escaping);
    return {};
}

} // namespace corvane
