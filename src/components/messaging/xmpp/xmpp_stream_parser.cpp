#include "components/messaging/xmpp/xmpp_stream_parser.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

XmlOptions streamOptions() {
    XmlOptions options;
    // The stream lasts the whole session, so nothing of it may be kept beyond the element being read.
    options.buildDom = false;
    options.keepOriginalText = false;
    options.ignoreBadAttributePrefixes = true;
    options.ignoreBadElementPrefixes = true;
    return options;
}

} // namespace

std::string_view XmppStreamItem::attribute(std::string_view name) const {
    for (const auto& [attributeName, value] : attributes)
        if (attributeName == name)
            return value;
    return {};
}

XmppStreamParser::XmppStreamParser(Role role) : role_(role), parser_(streamOptions(), this) {}

void XmppStreamParser::reset() {
    parser_.reset();
    depth_ = 0;
    sinceLastItem_ = 0;
    capture_.clear();
    elementName_.clear();
    elementNamespace_.clear();
    headerAttributes_.clear();
    secrets_.clear();
    secretDepth_ = 0;
    items_.clear();
    failureCondition_ = {};
}

Status XmppStreamParser::feed(std::string_view bytes) {
    if (role_ == Role::Checker)
        return parser_.feed(bytes);
    sinceLastItem_ += bytes.size();
    if (sinceLastItem_ > maxXmppElementBytes)
        return fail(CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: an element is longer than 16 MiB.");
    const Status fed = parser_.feed(bytes);
    // The parser bounds the attributes of a start tag and the namespaces in scope, and reports passing the bound as
    // running out of memory; a real shortage throws.
    if (fed.code() == CORVANE_ERR_OUT_OF_MEMORY)
        return fail(CORVANE_ERR_XMPP_INVALID_XML,
                    "XML data is invalid: an element is too long: its start tag holds too many attributes or "
                    "namespaces.");
    return fed;
}

XmppStreamItem XmppStreamParser::takeItem() {
    XmppStreamItem item = std::move(items_.front());
    items_.pop_front();
    return item;
}

Status XmppStreamParser::onInput(std::string_view text) {
    if (role_ == Role::Reader)
        capture_ += text;
    return {};
}

/// RFC 6120 section 11.1: a stream holds no document type, and is refused before the rest of one is awaited.
Status XmppStreamParser::onMetaBegins() {
    if (role_ == Role::Checker)
        return {};
    failureCondition_ = "restricted-xml";
    return fail(CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: the stream holds a document type declaration.");
}

bool XmppStreamParser::isStreamRoot(const XmlTag& tag) const {
    return equalsNoCase(tag.localName, "stream") && equalsNoCase(tag.namespaceUri, xmppStreamsNamespace);
}

void XmppStreamParser::queue(XmppStreamItem::Kind kind, std::string_view localName, std::string_view namespaceUri) {
    XmppStreamItem& item = items_.emplace_back();
    item.kind = kind;
    item.localName = localName;
    item.namespaceUri = namespaceUri;
    item.text = std::move(capture_);
    if (kind == XmppStreamItem::Kind::Header)
        item.attributes = std::move(headerAttributes_);
    item.secrets = std::move(secrets_);
    secrets_.clear();
    capture_.clear();
    sinceLastItem_ = 0;
}

Status XmppStreamParser::onStartElement(const XmlTag& tag) {
    if (role_ == Role::Checker)
        return {};
    const int depth = depth_++;
    if (depth == 0) {
        if (!isStreamRoot(tag))
            return fail(
                CORVANE_ERR_XMPP_INVALID_XML,
                concat({"XML data is invalid: expected \"stream\" open tag but found \"", tag.localName, "\"."}));
        headerAttributes_.clear();
        for (int i = 0; i < parser_.attributeCount(); ++i) {
            const Result<XmlAttribute> attribute = parser_.attribute(i);
            if (attribute.ok())
                headerAttributes_.emplace_back(attribute->qualifiedName(), attribute->value);
        }
        queue(XmppStreamItem::Kind::Header, tag.localName, tag.namespaceUri);
        rootName_ = tag.qualifiedName;
    } else if (depth == 1) {
        elementQualifiedName_ = tag.qualifiedName;
        elementName_ = tag.localName;
        elementNamespace_ = tag.namespaceUri;
    } else if (secretDepth_ == 0 && !tag.isEmpty && equalsNoCase(tag.localName, "password")) {
        // The capture ends with the start tag's ">", so the contents begin here.
        secretDepth_ = depth_;
        secrets_.push_back({capture_.size(), 0});
    }
    return {};
}

Status XmppStreamParser::onEndElement(const XmlTag& tag) {
    if (role_ == Role::Checker)
        return {};
    const int depth = --depth_;
    if (secretDepth_ != 0 && depth < secretDepth_) {
        // The capture ends with this end tag, which holds no "<" but its first.
        secrets_.back().length = capture_.rfind('<') - secrets_.back().offset;
        secretDepth_ = 0;
    }
    // The reader checks the end tag only after this event; a tag that does not match leaves its failure to it.
    if (depth == 1 && tag.qualifiedName == elementQualifiedName_) {
        queue(XmppStreamItem::Kind::Element, elementName_, elementNamespace_);
    } else if (depth == 0 && tag.qualifiedName == rootName_) {
        if (!isStreamRoot(tag))
            return fail(
                CORVANE_ERR_XMPP_INVALID_XML,
                concat({"XML data is invalid: expected \"stream\" close tag but found \"", tag.localName, "\"."}));
        queue(XmppStreamItem::Kind::Closed, tag.localName, tag.namespaceUri);
    }
    return {};
}

} // namespace corvane
