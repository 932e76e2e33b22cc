// Builds the stanzas the client sends, as text with single-quoted attributes. Every attribute value and every text
// goes through appendStanzaText(); only markup that the host wrote itself is added as it stands.
#pragma once

#include "components/messaging/xmpp/xmpp_address.h"
#include "foundation/status.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class XmppStanzaWriter {
public:
    explicit XmppStanzaWriter(int codePage) : codePage_(codePage) {}

    /// Opens an element; its attributes follow until the next call of another kind.
    XmppStanzaWriter& open(std::string_view name);
    /// Leaves the attribute out when the value is empty.
    XmppStanzaWriter& attribute(std::string_view name, std::string_view value);
    /// An attribute value that the host gave as markup, as it stands; left out when empty.
    XmppStanzaWriter& markupAttribute(std::string_view name, std::string_view value);
    XmppStanzaWriter& text(std::string_view value);
    /// An element with only this text; left out when the text is empty.
    XmppStanzaWriter& element(std::string_view name, std::string_view value);
    /// Markup that the host gave, as it stands.
    XmppStanzaWriter& markup(std::string_view value);
    /// Closes the innermost open element, as "/>" when nothing was put in it.
    XmppStanzaWriter& close();

    /// Closes what is open. Fails with the first text that could not be escaped.
    Result<std::string> finish();

private:
    void endStartTag();

    int codePage_;
    std::string out_;
    std::vector<std::string> open_;
    bool inStartTag_ = false;
    Status failure_;
};

/// Whether a stanza said to come from `from` may answer a request sent to `asked`. A request to our own server
/// (an empty `asked`, or the server's domain) is answered with no from, the server's domain, or our own bare or full
/// address.
bool isReplyFrom(std::string_view from, std::string_view asked, const XmppAddress& user, std::string_view server);

} // namespace corvane
