#include "components/dav/dav_bodies.h"

#include "formats/xml/writing/xml_body_writer.h"
#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"

#include <charconv>
#include <vector>

namespace corvane {
namespace {

constexpr std::string_view davUri = "DAV:";

bool isLocalName(std::string_view name) {
    return isXmlName(name) && name.find(':') == std::string_view::npos;
}

Status invalidName(std::string_view what, std::string_view name) {
    return fail(CORVANE_ERR_DAV_INVALID_VALUE, concat({"The ", what, " is no XML name: \"", name, "\"."}));
}

/// The namespaces a body declares on its root: each prefix once, the first pair winning, without the empty prefix.
/// A URI declared only so is undeclared here, and a property in it declares it on its own element.
class DavPrefixes {
public:
    static Result<DavPrefixes> from(std::span<const DavNamespace> namespaces) {
        DavPrefixes prefixes;
        for (const DavNamespace& pair : namespaces) {
            if (pair.prefix.empty() || pair.prefix == "xmlns")
                continue;
            if (!isLocalName(pair.prefix))
                return invalidName("namespace prefix", pair.prefix);
            if (prefixes.find(pair.prefix) == nullptr)
                prefixes.declared_.push_back(&pair);
        }
        if (const DavNamespace* dav = prefixes.forUri(davUri))
            prefixes.dav_ = dav->prefix;
        return prefixes;
    }

    std::string_view dav() const { return dav_; }

    /// The root's declarations; DAV: becomes the default namespace when no prefix is bound to it.
    void declare(XmlBodyWriter& writer) const {
        if (dav_.empty())
            writer.declareNamespace({}, davUri);
        for (const DavNamespace* pair : declared_)
            writer.declareNamespace(pair->prefix, pair->uri);
    }

    /// Opens a property's element: an empty URI means DAV:, and an undeclared one is declared on the element.
    Status openProperty(XmlBodyWriter& writer, const DavProperty& property, std::string& prefix) const {
        if (!isLocalName(property.name))
            return invalidName("property name", property.name);
        const std::string_view uri = property.namespaceUri.empty() ? davUri : std::string_view(property.namespaceUri);
        const DavNamespace* pair = forUri(uri);
        if (uri == davUri && !pair) {
            prefix.clear();
            writer.openTag({}, property.name);
            return {};
        }
        prefix = pair ? pair->prefix : std::string();
        writer.openTag(prefix, property.name);
        if (!pair)
            writer.declareNamespace({}, uri);
        return {};
    }

private:
    const DavNamespace* find(std::string_view prefix) const {
        for (const DavNamespace* pair : declared_)
            if (pair->prefix == prefix)
                return pair;
        return nullptr;
    }
    const DavNamespace* forUri(std::string_view uri) const {
        for (const DavNamespace* pair : declared_)
            if (pair->uri == uri)
                return pair;
        return nullptr;
    }

    std::vector<const DavNamespace*> declared_;
    std::string dav_;
};

/// A DAV element, open or closed, under the body's DAV prefix.
void open(XmlBodyWriter& writer, const DavPrefixes& prefixes, std::string_view name) {
    writer.openTag(prefixes.dav(), name);
    writer.closeTag();
}

void empty(std::string& out, const DavPrefixes& prefixes, std::string_view name) {
    append(out, {"<", qualifiedXmlName(prefixes.dav(), name), "/>"});
}

void startBody(XmlBodyWriter& writer, const DavPrefixes& prefixes, std::string_view root) {
    writer.declaration();
    writer.openTag(prefixes.dav(), root);
    prefixes.declare(writer);
    writer.closeTag();
}

/// A lock scope or type: "DAV:x" is x, and the two that RFC 4918 defines take the DAV prefix.
Result<std::string> lockValue(std::string_view value, std::string_view fallback,
                              std::initializer_list<std::string_view> known, const DavPrefixes& prefixes,
                              std::string_view what) {
    if (value.starts_with(davUri))
        value.remove_prefix(davUri.size());
    if (value.empty())
        value = fallback;
    if (!isLocalName(value))
        return invalidName(what, value);
    for (const std::string_view name : known)
        if (value == name)
            return qualifiedXmlName(prefixes.dav(), value);
    return std::string(value);
}

} // namespace

Result<std::string> buildPropfind(const DavBodyLists& lists, PropfindKind kind) {
    const Result<DavPrefixes> found = DavPrefixes::from(lists.namespaces);
    CORVANE_TRY(found);
    const DavPrefixes& prefixes = *found;
    std::string body;
    XmlBodyWriter writer(body);
    startBody(writer, prefixes, "propfind");
    if (kind == PropfindKind::Names) {
        empty(body, prefixes, "propname");
    } else if (lists.properties.empty()) {
        empty(body, prefixes, "allprop");
    } else {
        open(writer, prefixes, "prop");
        std::string prefix;
        for (const DavProperty& property : lists.properties) {
            CORVANE_TRY(prefixes.openProperty(writer, property, prefix));
            body += "/>";
        }
        writer.endTag(prefixes.dav(), "prop");
    }
    writer.endTag(prefixes.dav(), "propfind");
    return body;
}

Result<std::string> buildPropertyUpdate(const DavBodyLists& lists) {
    const Result<DavPrefixes> found = DavPrefixes::from(lists.namespaces);
    CORVANE_TRY(found);
    const DavPrefixes& prefixes = *found;
    std::string body;
    XmlBodyWriter writer(body);
    startBody(writer, prefixes, "propertyupdate");
    bool any = false;
    std::string prefix;
    for (const DavProperty& property : lists.properties) {
        if (property.operation == 0)
            continue;
        any = true;
        const std::string_view operation = property.operation == 2 ? "remove" : "set";
        open(writer, prefixes, operation);
        open(writer, prefixes, "prop");
        CORVANE_TRY(prefixes.openProperty(writer, property, prefix));
        if (property.value.empty()) {
            body += "/>";
        } else {
            writer.closeTag();
            writer.content(property.value, XmlBodyWriter::Content::Markup);
            writer.endTag(prefix, property.name);
        }
        writer.endTag(prefixes.dav(), "prop");
        writer.endTag(prefixes.dav(), operation);
    }
    if (!any)
        return fail(CORVANE_ERR_DAV_NO_PROPERTY_OPERATIONS,
                    "PatchProperties cannot be performed when no property operations are specified.");
    writer.endTag(prefixes.dav(), "propertyupdate");
    return body;
}

Result<std::string> buildLockInfo(std::span<const DavNamespace> namespaces, const DavLockInfo& lock) {
    const Result<DavPrefixes> found = DavPrefixes::from(namespaces);
    CORVANE_TRY(found);
    const DavPrefixes& prefixes = *found;
    const Result<std::string> scope =
        lockValue(lock.scope, "exclusive", {"exclusive", "shared"}, prefixes, "lock scope");
    CORVANE_TRY(scope);
    const Result<std::string> type = lockValue(lock.type, "write", {"write"}, prefixes, "lock type");
    CORVANE_TRY(type);
    std::string body;
    XmlBodyWriter writer(body);
    startBody(writer, prefixes, "lockinfo");
    open(writer, prefixes, "lockscope");
    append(body, {"<", *scope, "/>"});
    writer.endTag(prefixes.dav(), "lockscope");
    open(writer, prefixes, "locktype");
    append(body, {"<", *type, "/>"});
    writer.endTag(prefixes.dav(), "locktype");
    open(writer, prefixes, "owner");
    open(writer, prefixes, "href");
    writer.content(lock.owner, XmlBodyWriter::Content::Escaped);
    writer.endTag(prefixes.dav(), "href");
    writer.endTag(prefixes.dav(), "owner");
    writer.endTag(prefixes.dav(), "lockinfo");
    return body;
}

std::string formatLockTimeout(int seconds) {
    if (seconds == 0)
        return {};
    if (seconds == -1)
        return "Infinite";
    return "Second-" + std::to_string(seconds);
}

int parseLockTimeout(std::string_view text) {
    constexpr std::string_view second = "second-";
    if (startsWithNoCase(text, second)) {
        text.remove_prefix(second.size());
        const bool negative = text.starts_with('-');
        if (negative || text.starts_with('+'))
            text.remove_prefix(1);
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return negative ? -value : value;
    }
    return equalsNoCase(text, "infinite") ? -1 : 0;
}

} // namespace corvane
