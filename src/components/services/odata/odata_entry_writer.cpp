#include "components/services/odata/odata_entry_writer.h"

#include "formats/xml/writing/xml_escaped_text.h"
#include "formats/xml/writing/xml_writer.h"
#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

constexpr XmlDeclaration standaloneDeclaration{.standalone = true};

XmlFormat entryFormat() {
    return {.indent = " "};
}

struct Prefixes {
    std::string atom;
    std::string data = "d";
    std::string metadata = "m";

    std::string atomName(std::string_view local) const { return qualifiedXmlName(atom, local); }
};

/// Only prefixes that name one of the three namespaces are taken: a default namespace may be another.
Prefixes prefixesOf(XmlNode answer) {
    Prefixes prefixes;
    for (const auto& [prefix, uri] : namespacesInForce(answer)) {
        if (prefix.empty())
            continue;
        if (equalsNoCase(uri, atomNamespaceUri))
            prefixes.atom = prefix;
        else if (equalsNoCase(uri, odata::dataNamespace))
            prefixes.data = prefix;
        else if (equalsNoCase(uri, odata::metadataNamespace))
            prefixes.metadata = prefix;
    }
    return prefixes;
}

/// Opens the elements of a property's name, such as Address/City, closing what the last one left open that this one
/// does not share. The leaf is always a new element, so two properties never write into one.
class PropertyPath {
public:
    PropertyPath(XmlWriter& writer, const Prefixes& prefixes) : writer_(writer), prefixes_(prefixes) {}

    Status open(std::string_view name) {
        if (name.empty())
            return fail(CORVANE_ERR_ODATA_PROPERTY_NAME, "A property has no name.");
        std::vector<std::string_view> segments;
        if (name.starts_with('/'))
            segments.push_back(name);
        else
            for (std::string_view rest = name; !rest.empty();)
                segments.push_back(takeUntil(rest, '/'));
        std::size_t common = 0;
        while (common + 1 < segments.size() && common < open_.size() && open_[common] == segments[common])
            ++common;
        CORVANE_TRY(closeTo(common));
        for (std::size_t k = common; k < segments.size(); ++k) {
            CORVANE_TRY(writer_.startElement(qualifiedXmlName(prefixes_.data, segments[k]), odata::dataNamespace));
            open_.emplace_back(segments[k]);
        }
        return {};
    }

    Status closeTo(std::size_t depth) {
        for (; open_.size() > depth; open_.pop_back())
            CORVANE_TRY(writer_.endElement());
        return {};
    }

private:
    XmlWriter& writer_;
    const Prefixes& prefixes_;
    std::vector<std::string> open_;
};

Status writeAtomText(XmlWriter& writer, const Prefixes& prefixes, ODataEntry& entry, std::string_view name) {
    CORVANE_TRY(writer.startElement(prefixes.atomName(name), atomNamespaceUri));
    CORVANE_TRY(writer.writeAttribute("type", {}, "text"));
    CORVANE_TRY(writer.writeText(entry.fieldAt(concat({"/entry/", name}))));
    return writer.endElement();
}

Status writeBody(XmlWriter& writer, ODataEntry& entry, const Prefixes& prefixes, EntryLinks links) {
    CORVANE_TRY(writer.writeDeclaration(standaloneDeclaration));
    // The entry element itself is unprefixed, with Atom as its default namespace, whatever prefix its children take.
    CORVANE_TRY(writer.startElement("entry", atomNamespaceUri));
    CORVANE_TRY(writer.writeAttribute(xmlDeclarationName({}), {}, atomNamespaceUri));
    if (!prefixes.atom.empty())
        CORVANE_TRY(writer.writeAttribute(xmlDeclarationName(prefixes.atom), {}, atomNamespaceUri));
    CORVANE_TRY(writer.writeAttribute(xmlDeclarationName(prefixes.data), {}, odata::dataNamespace));
    CORVANE_TRY(writer.writeAttribute(xmlDeclarationName(prefixes.metadata), {}, odata::metadataNamespace));

    if (const std::string id = entry.fieldAt("/entry/id"); !id.empty())
        CORVANE_TRY(writer.writeElement(prefixes.atomName("id"), atomNamespaceUri, id));
    CORVANE_TRY(writeAtomText(writer, prefixes, entry, "title"));
    CORVANE_TRY(writeAtomText(writer, prefixes, entry, "summary"));

    CORVANE_TRY(writer.startElement(prefixes.atomName("author"), atomNamespaceUri));
    CORVANE_TRY(writer.writeElement(prefixes.atomName("name"), atomNamespaceUri, entry.fieldAt("/entry/author/name")));
    if (const std::string email = entry.fieldAt("/entry/author/email"); !email.empty())
        CORVANE_TRY(writer.writeElement(prefixes.atomName("email"), atomNamespaceUri, email));
    CORVANE_TRY(writer.endElement());

    if (links == EntryLinks::Written) {
        const Result<std::vector<ODataLink>*> navigation = entry.links();
        CORVANE_TRY(navigation);
        for (const ODataLink& link : **navigation) {
            CORVANE_TRY(writer.startElement(prefixes.atomName("link"), atomNamespaceUri));
            CORVANE_TRY(writer.writeAttribute("rel", {}, link.rel));
            CORVANE_TRY(writer.writeAttribute("title", {}, link.title));
            CORVANE_TRY(writer.writeAttribute("href", {}, link.href));
            CORVANE_TRY(writer.writeAttribute("type", {}, "application/atom+xml;type=entry"));
            CORVANE_TRY(writer.endElement());
        }
    }
    if (const std::string term = entry.fieldAt("/entry/category@term"); !term.empty()) {
        CORVANE_TRY(writer.startElement(prefixes.atomName("category"), atomNamespaceUri));
        CORVANE_TRY(writer.writeAttribute("term", {}, term));
        CORVANE_TRY(writer.writeAttribute("scheme", {}, odata::schemeNamespace));
        CORVANE_TRY(writer.endElement());
    }

    CORVANE_TRY(writer.startElement(prefixes.atomName("content"), atomNamespaceUri));
    CORVANE_TRY(writer.writeAttribute("type", {}, "application/xml"));
    CORVANE_TRY(writer.startElement(qualifiedXmlName(prefixes.metadata, "properties"), odata::metadataNamespace));
    const Result<std::vector<ODataProperty>*> properties = entry.properties();
    CORVANE_TRY(properties);
    sortByName(**properties);
    PropertyPath path(writer, prefixes);
    for (const ODataProperty& property : **properties) {
        CORVANE_TRY(path.open(property.name));
        if (!property.type.empty())
            CORVANE_TRY(writer.writeAttribute(qualifiedXmlName(prefixes.metadata, "type"), odata::metadataNamespace,
                                              property.type));
        if (property.isNull)
            CORVANE_TRY(
                writer.writeAttribute(qualifiedXmlName(prefixes.metadata, "null"), odata::metadataNamespace, "true"));
        else
            CORVANE_TRY(writer.writeText(property.value));
    }
    CORVANE_TRY(path.closeTo(0));
    return writer.close();
}

} // namespace

Result<std::string> writeEntry(ODataEntry& entry, XmlNode answer, EntryLinks links) {
    XmlWriter writer(entryFormat());
    CORVANE_TRY(writeBody(writer, entry, prefixesOf(answer), links));
    return writer.output();
}

Result<std::string> writePropertyBody(XmlNode property, std::string_view value) {
    XmlWriter writer(entryFormat());
    CORVANE_TRY(writer.writeDeclaration(standaloneDeclaration));
    CORVANE_TRY(writer.startElement(property.qualifiedName(), property.namespaceUri()));
    for (const auto& [prefix, uri] : namespacesInForce(property))
        CORVANE_TRY(writer.writeAttribute(xmlDeclarationName(prefix), {}, uri));
    for (int index = 0; index < property.attributeCount(); ++index) {
        const XmlAttribute attribute = property.attribute(index);
        if (attribute.localName == "null" && attribute.namespaceUri == odata::metadataNamespace)
            continue;
        CORVANE_TRY(writer.writeAttribute(attribute.qualifiedName(), attribute.namespaceUri, attribute.value));
    }
    CORVANE_TRY(writer.writeText(value));
    CORVANE_TRY(writer.close());
    return writer.output();
}

} // namespace corvane
