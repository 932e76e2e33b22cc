// The XML and HTML reader that the components share. It raises events, builds a tree, or both:
//
//     XmlParser parser(XmlOptions::serviceDocument());
//     CORVANE_TRY(parser.parse(body));
//     for (const XmlNode entry : parser.document().root().children())
//         titles.emplace_back(textAt(entry, "title"));
//
// An event may read the parser, select in its document and change its options. It may also reset it and parse something
// else; the call that raised it then ends with CORVANE_ERR_INTERRUPTED. It must not change the bytes being fed.
#pragma once

#include "formats/xml/reading/xml_reader.h"
#include "formats/xml/tree/xml_document.h"
#include "foundation/engine/settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class XmlParser {
public:
    explicit XmlParser(XmlOptions options = {}, XmlEventSink* sink = nullptr)
        : options_(std::move(options)), reader_(options_, document_.store(), sink) {}

    XmlOptions& options() { return options_; }
    const XmlOptions& options() const { return options_; }
    /// The options as Config settings, and the queries XSubTree and XContents.
    ConfigReply config(const ConfigRequest& request);

    /// Drops the document, with any text not yet delivered.
    void reset();
    /// Reads the next piece. After a failure the tree so far stays readable, and the failure stays until reset().
    Status feed(std::string_view bytes) { return reader_.feed(bytes); }
    /// Feeds a text up to its first NUL, which rules out UTF-16.
    Status parseText(std::string_view text);
    /// Ends the input. Fails when the document was cut short.
    Status finishParse(XmlMarkup markup = XmlMarkup::Optional) { return reader_.finish(markup); }

    /// Reads a whole document: reset(), parseText() and finishParse().
    Status parse(std::string_view text, XmlMarkup markup = XmlMarkup::Optional);
    /// As parse(), but the kept text may be `text` itself in place of a copy: it must then stay alive and unchanged
    /// until the next reset().
    Status parseInPlace(std::string_view text, XmlMarkup markup = XmlMarkup::Optional);
    Status parseFile(const std::string& path);

    /// The tree in its file form. Loading begins with reset(), so a failure leaves the document empty.
    Status saveDom(const std::string& path) const;
    Status loadDom(const std::string& path);

    /// Until it is given another; it stays across reset().
    void watchClosedElements(XmlClosedElements watch) { reader_.watchClosedElements(std::move(watch)); }

    XmlDocument& document() { return document_; }
    const XmlDocument& document() const { return document_; }

    /// These read the tag being started during onStartElement, and else the document's current element. An index, which
    /// counts from 0, fails with CORVANE_ERR_INVALID_INDEX when it is out of range.
    int attributeCount() const;
    Result<XmlAttribute> attribute(int index) const;
    std::optional<std::string_view> findAttribute(std::string_view name) const;
    int namespaceCount() const;
    Result<XmlNamespace> namespaceAt(int index) const;

    /// These always read the current element.
    Result<XmlNode> child(int index) const;
    Result<std::string_view> getSubtreeText() const;
    Result<std::string_view> getContentsText() const;

    /// The decoded input so far, if it is kept. Spans count in it.
    std::string_view keptText() const { return document_.store().keptText(); }
    /// During onStartElement: the attributes with their names as written and the places of their values.
    std::span<const XmlAttributeToken> attributeTokens() const { return reader_.scope().attributes(); }

private:
    Status feedText(std::string_view text, bool lent);
    Result<std::string_view> ifTextIsKept(std::string_view text) const;

    XmlOptions options_;
    XmlDocument document_;
    XmlReader reader_;
};

} // namespace corvane
