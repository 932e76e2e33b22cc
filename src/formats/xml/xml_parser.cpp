#include "formats/xml/xml_parser.h"

#include "formats/xml/tree/xml_dom_file.h"
#include "formats/xml/xml_error.h"
#include "foundation/files/file_handle.h"

namespace corvane {

/// Outside the unnamed namespace, where the tables of settings could not find it by argument-dependent lookup.
static XmlOptions& reach(XmlParser& parser, Collaborator<XmlOptions>) {
    return parser.options();
}

namespace {

constexpr std::string_view cannotOpenDom = "Can't open DOM file.";
constexpr std::string_view cannotReadDom = "Can't read from DOM file.";
constexpr std::string_view cannotWriteDom = "Error writing to DOM file.";

std::string_view subtreeAnswer(const XmlParser& parser) {
    const Result<std::string_view> text = parser.getSubtreeText();
    return text.ok() ? *text : "";
}

std::string_view contentsAnswer(const XmlParser& parser) {
    const Result<std::string_view> text = parser.getContentsText();
    return text.ok() ? *text : "";
}

Status checkIndex(int index, int count, std::string_view kind) {
    if (count == 0)
        return fail(CORVANE_ERR_INVALID_INDEX, concat({"No ", kind, "s available."}));
    if (index < 0 || index >= count)
        return fail(CORVANE_ERR_INVALID_INDEX, concat({"Invalid ", kind, " index."}));
    return {};
}

} // namespace

ConfigReply XmlParser::config(const ConfigRequest& request) {
    static constexpr Setting<XmlParser> settings[] = {
        {"IgnoreBadAttributePrefixes", setting<&XmlOptions::ignoreBadAttributePrefixes>()},
        {"IgnoreBadElementPrefixes", setting<&XmlOptions::ignoreBadElementPrefixes>()},
        {"AllowMoreThanOneRoot", setting<&XmlOptions::allowMoreThanOneRoot>()},
        {"AllowTextOutsideRoot", setting<&XmlOptions::allowTextOutsideRoot>()},
        {"KeepOriginalText", numericFlag<&XmlOptions::keepOriginalText>()},
        {"CacheContent", numericFlag<&XmlOptions::keepOriginalText>()},
        {"XSubTree", setting<&subtreeAnswer>()},
        {"XContents", setting<&contentsAnswer>()},
        {"AddSGMLTag", setting<&XmlOptions::sgmlContainers, &XmlOptions::addSgmlTag>()},
        {"HTMLComments", numericFlag<&XmlOptions::htmlComments>()},
        {"UseEncoding", setting<&XmlOptions::inputEncodingName, &XmlOptions::setInputEncoding>()},
        {"PreserveWhitespace", setting<&XmlOptions::preserveWhitespace>()},
        {"ErrorOnEmptyAttr", setting<&XmlOptions::errorOnEmptyAttr>()},
        {"CharsetMode", setting<&XmlOptions::charsetMode>()},
    };
    const auto* found = findSetting(settings, request);
    return found ? found->apply(*this, request) : unknownSetting();
}

void XmlParser::reset() {
    reader_.reset();
    document_.clear();
}

Status XmlParser::parseText(std::string_view text) {
    return feedText(text, false);
}

Status XmlParser::feedText(std::string_view text, bool lent) {
    if (isUtf16(options_.inputEncoding))
        return fail(CORVANE_ERR_NOT_AVAILABLE, "UTF-16 support not currently available.");
    return reader_.feed(takeUntil(text, '\0'), lent);
}

Status XmlParser::parse(std::string_view text, XmlMarkup markup) {
    reset();
    CORVANE_TRY(parseText(text));
    return finishParse(markup);
}

Status XmlParser::parseInPlace(std::string_view text, XmlMarkup markup) {
    reset();
    CORVANE_TRY(parseTextInPlace(text));
    return finishParse(markup);
}

Status XmlParser::parseFile(const std::string& path) {
    reset();
    FileHandle file;
    if (const Status opened = file.openRead(path); opened.failed())
        return fileFailure(CORVANE_ERR_XML_FILE, "Can't open file for reading.", opened.text());
    for (std::string block(fileBlockSize, '\0');;) {
        const Result<std::size_t> count = file.read(block);
        CORVANE_TRY(count);
        if (*count == 0)
            return finishParse(XmlMarkup::Required);
        CORVANE_TRY(feed({block.data(), *count}));
    }
}

Status XmlParser::saveDom(const std::string& path) const {
    if (!document_.root())
        return xmlFailure(CORVANE_ERR_XML_NO_TREE);
    const Status written = writeWholeFile(path, toDomFile(document_.store()));
    if (written.failed())
        return fileFailure(written.code(), written.code() == CORVANE_ERR_FILE_CREATE ? cannotOpenDom : cannotWriteDom,
                           written.text());
    return {};
}

Status XmlParser::loadDom(const std::string& path) {
    reset();
    const Result<std::string> file = readWholeFile(path);
    if (const int code = file.status().code(); file.failed())
        return fileFailure(code, code == CORVANE_ERR_FILE_OPEN ? cannotOpenDom : cannotReadDom, file.status().text());
    if (file->size() < domFileHeaderSize)
        return fail(CORVANE_ERR_DOM_FILE_SHORT, cannotReadDom);
    std::optional<XmlNodeStore> loaded = fromDomFile(*file);
    if (!loaded)
        return fail(CORVANE_ERR_DOM_FILE_DAMAGED, cannotReadDom);
    document_.store() = std::move(*loaded);
    return {};
}

int XmlParser::attributeCount() const {
    if (reader_.isRaisingStartElement())
        return static_cast<int>(attributeTokens().size());
    return document_.current().attributeCount();
}

Result<XmlAttribute> XmlParser::attribute(int index) const {
    CORVANE_TRY(checkIndex(index, attributeCount(), "attribute"));
    if (!reader_.isRaisingStartElement())
        return document_.current().attribute(index);
    const XmlAttributeToken& token = attributeTokens()[static_cast<std::size_t>(index)];
    const XmlName name = XmlName::split(token.name);
    const XmlScope::Binding* binding = reader_.scope().findForAttribute(name);
    return XmlAttribute{name.prefix, name.localName, binding ? binding->uri : std::string_view(), token.value,
                        token.source};
}

std::optional<std::string_view> XmlParser::findAttribute(std::string_view name) const {
    if (!reader_.isRaisingStartElement())
        return document_.current().findAttribute(name);
    for (const XmlAttributeToken& token : attributeTokens())
        if (equalsNoCase(XmlName::split(token.name).localName, name))
            return token.value;
    return std::nullopt;
}

int XmlParser::namespaceCount() const {
    if (reader_.isRaisingStartElement())
        return static_cast<int>(reader_.scope().bindings().size());
    return document_.current().namespaceCount();
}

Result<XmlNamespace> XmlParser::namespaceAt(int index) const {
    CORVANE_TRY(checkIndex(index, namespaceCount(), "namespace"));
    if (!reader_.isRaisingStartElement())
        return document_.current().namespaceAt(index);
    const XmlScope::Binding& binding = reader_.scope().bindings()[static_cast<std::size_t>(index)];
    return XmlNamespace{binding.prefix, binding.uri};
}

Result<XmlNode> XmlParser::child(int index) const {
    CORVANE_TRY(checkIndex(index, document_.current().childCount(), "element"));
    return document_.current().child(index);
}

Result<std::string_view> XmlParser::getSubtreeText() const {
    return ifTextIsKept(document_.current().subtreeText());
}

Result<std::string_view> XmlParser::getContentsText() const {
    return ifTextIsKept(document_.current().contentsText());
}

Result<std::string_view> XmlParser::ifTextIsKept(std::string_view text) const {
    if (!options_.keepOriginalText)
        return xmlFailure(CORVANE_ERR_XML_TEXT_NOT_KEPT);
    return text;
}

} // namespace corvane
