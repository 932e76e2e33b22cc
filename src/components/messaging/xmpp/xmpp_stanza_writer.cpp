#include "components/messaging/xmpp/xmpp_stanza_writer.h"

#include "components/messaging/xmpp/xmpp_stanza_text.h"
#include "foundation/text/ascii.h"

namespace corvane {

void XmppStanzaWriter::endStartTag() {
    if (inStartTag_)
        out_ += '>';
    inStartTag_ = false;
}

XmppStanzaWriter& XmppStanzaWriter::open(std::string_view name) {
    endStartTag();
    append(out_, {"<", name});
    open_.emplace_back(name);
    inStartTag_ = true;
    return *this;
}

XmppStanzaWriter& XmppStanzaWriter::attribute(std::string_view name, std::string_view value) {
    if (value.empty() || failure_.failed())
        return *this;
    std::string escaped;
    failure_ = appendStanzaText(escaped, value, codePage_);
    append(out_, {" ", name, "='", escaped, "'"});
    return *this;
}

XmppStanzaWriter& XmppStanzaWriter::markupAttribute(std::string_view name, std::string_view value) {
    if (!value.empty())
        append(out_, {" ", name, "='", value, "'"});
    return *this;
}

XmppStanzaWriter& XmppStanzaWriter::text(std::string_view value) {
    endStartTag();
    if (failure_.ok())
        failure_ = appendStanzaText(out_, value, codePage_);
    return *this;
}

XmppStanzaWriter& XmppStanzaWriter::element(std::string_view name, std::string_view value) {
    if (!value.empty())
        open(name).text(value).close();
    return *this;
}

XmppStanzaWriter& XmppStanzaWriter::markup(std::string_view value) {
    endStartTag();
    out_ += value;
    return *this;
}

XmppStanzaWriter& XmppStanzaWriter::close() {
    if (open_.empty())
        return *this;
    if (inStartTag_)
        out_ += "/>";
    else
        append(out_, {"</", open_.back(), ">"});
    inStartTag_ = false;
    open_.pop_back();
    return *this;
}

Result<std::string> XmppStanzaWriter::finish() {
    while (!open_.empty())
        close();
    if (failure_.failed())
        return failure_;
    return std::move(out_);
}

bool isReplyFrom(std::string_view from, std::string_view asked, const XmppAddress& user, std::string_view server) {
    if (!asked.empty() && !equalsNoCase(asked, server))
        return from == asked;
    return from.empty() || equalsNoCase(from, server) || from == user.bare() || from == user.escaped();
}

} // namespace corvane
