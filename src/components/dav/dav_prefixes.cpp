#include "components/dav/dav_prefixes.h"

#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"

namespace corvane {

bool isXmlLocalName(std::string_view name) {
    return isXmlName(name) && name.find(':') == std::string_view::npos;
}

Status invalidXmlName(std::string_view what, std::string_view name) {
    return fail(CORVANE_ERR_DAV_INVALID_VALUE, concat({"The ", what, " is no XML name: \"", name, "\"."}));
}

Result<DavPrefixes> DavPrefixes::from(std::span<const DavNamespace> namespaces) {
    DavPrefixes prefixes;
    for (const DavNamespace& pair : namespaces) {
        if (pair.prefix.empty() || pair.prefix == "xmlns")
            continue;
        if (!isXmlLocalName(pair.prefix))
            return invalidXmlName("namespace prefix", pair.prefix);
        if (prefixes.find(pair.prefix) == nullptr)
            prefixes.declared_.push_back(pair);
    }
    return prefixes;
}

void DavPrefixes::require(std::string_view uri, std::string_view prefix) {
    if (forUri(uri))
        return;
    std::string free(prefix);
    for (int number = 1; find(free); ++number)
        free = concat({prefix, std::to_string(number)});
    declared_.push_back({std::move(free), std::string(uri)});
}

std::string_view DavPrefixes::prefixOf(std::string_view uri) const {
    const DavNamespace* pair = forUri(uri);
    return pair ? std::string_view(pair->prefix) : std::string_view();
}

void DavPrefixes::declare(XmlBodyWriter& writer) const {
    if (!forUri(davNamespaceUri))
        writer.declareNamespace({}, davNamespaceUri);
    for (const DavNamespace& pair : declared_)
        writer.declareNamespace(pair.prefix, pair.uri);
}

Status DavPrefixes::openProperty(XmlBodyWriter& writer, const DavProperty& property, std::string& prefix) const {
    if (!isXmlLocalName(property.name))
        return invalidXmlName("property name", property.name);
    const std::string_view uri =
        property.namespaceUri.empty() ? davNamespaceUri : std::string_view(property.namespaceUri);
    const DavNamespace* pair = forUri(uri);
    prefix = pair ? pair->prefix : std::string();
    writer.openTag(prefix, property.name);
    if (!pair && uri != davNamespaceUri)
        writer.declareNamespace({}, uri);
    return {};
}

const DavNamespace* DavPrefixes::find(std::string_view prefix) const {
    for (const DavNamespace& pair : declared_)
        if (pair.prefix == prefix)
            return &pair;
    return nullptr;
}

const DavNamespace* DavPrefixes::forUri(std::string_view uri) const {
    for (const DavNamespace& pair : declared_)
        if (pair.uri == uri)
            return &pair;
    return nullptr;
}

} // namespace corvane
