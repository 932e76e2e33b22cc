/*
 * Builds each request body in one string, written partly through an XmlBodyWriter and partly by
 * appending directly, so the order of the calls is the order of the output. Each builder first
 * resolves the namespace prefixes and fails before writing if that fails. startBody() leaves the
 * root element open, and the builder must end it, like each element begun with open(). The two
 * timeout functions stand apart and convert between seconds and header text.
 */
#include "components/dav/dav_bodies.h"

#include "components/dav/dav_prefixes.h"
#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"

#include <charconv>

namespace corvane {
namespace {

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
    // The declarations are attributes of the root, so they must come between openTag and closeTag.
    prefixes.declare(writer);
    writer.closeTag();
}

/// A lock scope or type: "DAV:x" is x, and the two that RFC 4918 defines take the DAV prefix.
Result<std::string> lockValue(std::string_view value, std::string_view fallback,
                              std::initializer_list<std::string_view> known, const DavPrefixes& prefixes,
                              std::string_view what) {
    // The prefix goes before the test for empty, so "DAV:" alone also takes the fallback.
    if (value.starts_with(davNamespaceUri))
        value.remove_prefix(davNamespaceUri.size());
    if (value.empty())
        value = fallback;
    // The value becomes an element name that is written without escaping, so anything that is not
    // a name must be refused here.
    if (!isXmlLocalName(value))
        return invalidXmlName(what, value);
    // With D as the DAV prefix, "DAV:shared" becomes "D:shared", while a name that is not in the
    // list goes out without a prefix.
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
    // Asking for names takes precedence: the property list is then ignored.
    if (kind == PropfindKind::Names) {
        empty(body, prefixes, "propname");
    } else if (lists.properties.empty()) {
        empty(body, prefixes, "allprop");
    } else {
        open(writer, prefixes, "prop");
        std::string prefix;
        for (const DavProperty& property : lists.properties) {
            CORVANE_TRY(prefixes.openProperty(writer, property, prefix));
            // openProperty leaves the start tag unfinished, so this ends it as an empty element.
            // The prefix it hands back is not needed, as no end tag follows.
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
        // Operation 0 marks a property that takes no part in the update.
        if (property.operation == 0)
            continue;
        any = true;
        const std::string_view operation = property.operation == 2 ? "remove" : "set";
        // Each property gets a set or remove element of its own, so the operations go out in the
        // order of the list.
        open(writer, prefixes, operation);
        open(writer, prefixes, "prop");
        CORVANE_TRY(prefixes.openProperty(writer, property, prefix));
        // An empty value gives an empty element. Otherwise the end tag needs the prefix that
        // openProperty chose for this property.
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
    // Known only after the loop, since a list may hold nothing but properties with operation 0.
    // The body begun so far is dropped.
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
    // Scope and type are both settled before the body is begun. They come back already qualified,
    // so they are appended below as they are.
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
    // The owner is plain text, unlike a property value, so its special characters are escaped.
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
        // The sign is taken off by hand because from_chars accepts no plus sign.
        const bool negative = text.starts_with('-');
        if (negative || text.starts_with('+'))
            text.remove_prefix(1);
        int value = 0;
        // Reading stops at the first character that is no digit, so "Second-600, Infinite" gives
        // 600. Without digits, or with a number too large for int, the value stays 0.
        std::from_chars(text.data(), text.data() + text.size(), value);
        return negative ? -value : value;
    }
    return equalsNoCase(text, "infinite") ? -1 : 0;
}

} // namespace corvane
