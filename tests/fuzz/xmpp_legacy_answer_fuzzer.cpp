// Whatever fields a server asks for in the legacy login, the answer is well-formed XML and the secret in it is where
// the answer says.
#include "fuzz/fuzz.h"

#include "components/messaging/xmpp/xmpp_legacy_login.h"
#include "formats/xml/xml_parser.h"

namespace {

using namespace corvane;

} // namespace

CORVANE_FUZZ(input) {
    const unsigned allowed = fuzz::takeByte(input);
    XmlParser reply(XmlOptions::serviceDocument());
    if (reply.parse(input).failed())
        return;
    const XmppLegacyLogin login{.plaintextAllowed = (allowed & 1) != 0,
                                .digestAllowed = (allowed & 2) != 0,
                                .node = "al\\20ice",
                                .resource = (allowed & 4) != 0 ? "desk" : "",
                                .password = "s3cr<t",
                                .streamId = "s1"};
    const Result<XmppLegacyAnswer> answer = legacyLoginAnswer(reply.document().root(), login);
    if (answer.failed())
        return;
    XmlParser check(XmlOptions::serviceDocument());
    fuzz::require(check.parse(answer->payload).ok(), "the answer is well-formed");
    if (const auto& secret = answer->secret) {
        const std::string_view hidden = std::string_view(answer->payload).substr(secret->offset, secret->length);
        fuzz::require(hidden == "s3cr&lt;t" || hidden.size() == 40, "the secret is the password or the digest");
    }
}
