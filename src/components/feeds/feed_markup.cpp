#include "components/feeds/feed_markup.h"

#include "formats/xml/writing/xml_escaped_text.h"
#include "formats/xml/writing/xml_subtree_writer.h"
#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"

namespace corvane {

XmlOptions feedParserOptions() {
    return XmlOptions::serviceDocument();
}

std::string declaredEncoding(std::string_view document) {
    if (!document.starts_with("<?xml"))
        return {};
    const std::string_view declaration = document.substr(0, document.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at = declaration.find_first_of("\"'", at);
    if (at == std::string_view::npos)
        return {};
    const std::size_t end = declaration.find(declaration[at], at + 1);
    return end == std::string_view::npos ? std::string() : std::string(declaration.substr(at + 1, end - at - 1));
}

std::string feedProlog(std::string_view hostProlog, std::string_view encoding) {
    std::string prolog(hostProlog);
    if (prolog.empty())
        prolog = encoding.empty() ? "<?xml version=\"1.0\"?>"
                                  : concat({"<?xml version=\"1.0\" encoding=\"", encoding, "\"?>"});
    if (!prolog.ends_with("\r\n"))
        prolog += "\r\n";
    return prolog;
}

std::vector<TagMarkup> startTagMarkup(XmlNode element) {
    std::vector<TagMarkup> parts;
    // Written afresh from what was read, since the reader lets through attributes that are not well-formed.
    const auto add = [&](std::string name, std::string_view value) {
        if (isXmlName(name))
            parts.push_back({name, concat({name, "=\"", escapeXmlKeepingReferences(value, XmlQuotes::Escape), "\""})});
    };
    for (int index = 0; index < element.attributeCount(); ++index) {
        const XmlAttribute attribute = element.attribute(index);
        add(attribute.qualifiedName(), attribute.value);
    }
    for (int index = 0; index < element.namespaceCount(); ++index) {
        const XmlNamespace declared = element.namespaceAt(index);
        if (element.declarationSpan(declared.prefix))
            add(declared.prefix.empty() ? std::string("xmlns") : concat({"xmlns:", declared.prefix}), declared.uri);
    }
    return parts;
}

Status rewriteExtraMarkup(std::string& markup, std::string_view path, std::string_view value) {
    XmlParser parser(feedParserOptions());
    CORVANE_TRY(parser.parse(concat({"<extra>", markup, "</extra>"}), XmlMarkup::Required));
    Result<std::string> rewritten = XmlSubtreeWriter{}.setPathValue(parser.document().root(), path, value);
    CORVANE_TRY(rewritten);
    markup = std::move(*rewritten);
    return {};
}

AttributePath splitAttributePath(std::string_view path) {
    for (std::size_t at = path.find('@'); at != std::string_view::npos; at = path.find('@', at + 1))
        if (at == 0 || path[at - 1] != '[')
            return {path.substr(0, at), path.substr(at + 1)};
    return {path, {}};
}

} // namespace corvane
