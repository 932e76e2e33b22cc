// The events of an XmlParser. Each does nothing unless it is overridden, and a failure that it returns ends the parse.
// Its texts are valid until it returns or resets the parser.
#pragma once

#include "foundation/status.h"

#include <string>
#include <string_view>

namespace corvane {

struct XmlTag {
    std::string_view namespaceUri;
    /// The whole qualified name in HTML mode, and when an undeclared prefix was let through.
    std::string_view localName;
    std::string_view qualifiedName;
    /// Written as <a/>, which raises both the start and the end.
    bool isEmpty = false;
};

class XmlEventSink {
public:
    /// Meanwhile the parser's attribute and namespace accessors read this tag.
    virtual Status onStartElement(const XmlTag& /*tag*/) { return {}; }
    /// Comes before an end tag is checked against the open element.
    virtual Status onEndElement(const XmlTag& /*tag*/) { return {}; }
    virtual Status onStartPrefixMapping(std::string_view /*prefix*/, std::string_view /*uri*/) { return {}; }
    virtual Status onEndPrefixMapping(std::string_view /*prefix*/) { return {}; }

    /// Text comes in pieces: one ends at each line end, reference and tag.
    virtual Status onCharacters(std::string_view /*text*/) { return {}; }
    /// Whitespace next to markup. A failure is ignored for that which follows markup.
    virtual Status onIgnorableWhitespace(std::string_view /*text*/) { return {}; }
    /// `value` takes the place of the reference and may be changed. Without a tree it is the reference as written,
    /// which appendXmlUnescaped() decodes.
    virtual Status onEvalEntity(std::string_view /*name*/, std::string& /*value*/) { return {}; }
    /// <![id[text]]>, such as CDATA.
    virtual Status onSpecialSection(std::string_view /*id*/, std::string_view /*text*/) { return {}; }

    virtual void onComment(std::string_view /*text*/) {}
    /// "<!" and the first byte of a declaration have been read; onMeta follows once it ends. For a reader that must
    /// refuse a document type before it reads on.
    virtual Status onMetaBegins() { return {}; }
    /// <!text>, such as a document type declaration.
    virtual Status onMeta(std::string_view /*text*/) { return {}; }
    virtual Status onProcessingInstruction(std::string_view /*text*/) { return {}; }

    /// An undeclared prefix was let through.
    virtual void onError(const Status& /*error*/) {}
    /// The decoded input, in runs. When a tag raises its event, all up to its ">" has passed here, and nothing more.
    virtual Status onInput(std::string_view /*text*/) { return {}; }

protected:
    ~XmlEventSink() = default;
};

} // namespace corvane
