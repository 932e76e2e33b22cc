// Gives the tokens of a document their meaning: it resolves prefixes and references, checks that the tags balance,
// raises the events and fills the tree. XmlParser is its public face.
#pragma once

#include "formats/xml/reading/xml_input_decoder.h"
#include "formats/xml/reading/xml_references.h"
#include "formats/xml/reading/xml_scope.h"
#include "formats/xml/reading/xml_tokenizer.h"
#include "formats/xml/xml_event_sink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

/// Sees each element of a tree once it has closed, complete with its subtree, and may take it out of the tree
/// (XmlNodeStore::dropClosed): for a reader that takes records as they close. Such a tree is not sized from the
/// document beforehand.
using XmlClosedElements = std::function<void(XmlNodeStore::Index)>;

/// Whether a document that is read into a tree must hold an element.
enum class XmlMarkup { Optional, Required };

class XmlReader final : private XmlTokenSink {
public:
    XmlReader(const XmlOptions& options, XmlNodeStore& store, XmlEventSink* sink)
        : options_(options), store_(store), sink_(sink) {}
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    void reset();
    /// With `lent`, the bytes are the whole document, which stays alive and unchanged while the tree is read: the kept
    /// text may be the bytes themselves.
    Status feed(std::string_view bytes, bool lent = false);
    Status finish(XmlMarkup markup);

    void watchClosedElements(XmlClosedElements watch) { watchClosed_ = std::move(watch); }
    const XmlScope& scope() const { return scope_; }
    bool isRaisingStartElement() const { return raisingStartElement_; }

private:
    struct ResolvedName {
        std::string_view localName;
        std::string_view namespaceUri;
        XmlNodeStore::Index declaration = XmlNodeStore::none;
    };

    Status characters(std::string_view text, std::size_t at) override;
    Status whitespaceAfterMarkup(std::string_view text) override;
    Status whitespaceBeforeMarkup(std::string_view text) override;
    Status reference(std::string_view name, bool closed, std::string& out) override;
    Status startTagName(std::string_view name) override;
    XmlAttributeToken& attributeSlot() override { return scope_.attributeSlot(); }
    Status attribute(XmlAttributeToken& token) override;
    Status startTag(std::string_view name, bool isEmpty) override;
    Status endTag(std::string_view name) override;
    Status comment(std::string_view text) override;
    Status declarationBegins() override;
    Status declaration(std::string_view text) override;
    Status processingInstruction(std::string_view text) override;
    Status section(std::string_view id, std::string_view text) override;

    /// Runs one call of the owner, and keeps its failure for the calls that follow.
    template <typename Work>
    Status attempt(Work work);
    Status tokenize(std::string_view text, bool lent = false);
    Status checkEnd(XmlMarkup markup) const;

    Status startElement(std::string_view name, bool isEmpty);
    Status storeAttributes();
    Status endElement(std::string_view name, bool isEmpty, XmlSpan tag);
    Status closeImpliedElement(std::string_view spared);
    Status resolveElementName(std::string_view name, ResolvedName& resolved);
    Status reportUnknownPrefix(corvane_error code, std::string_view prefix, bool letThrough);
    /// Whether the tokenizer is in the value of an attribute that declares a namespace.
    bool readsNamespaceName() const;

    /// Calls the sink, after telling it of the input so far.
    template <typename Event>
    Status raise(Event event);
    /// Fails when the event has reset the reader.
    template <typename Event>
    Status call(Event event);
    Status passOnInput();

    /// A tree is always read as XML, even if an event switches the mode.
    bool isXml() const { return building_ || options_.xmlMode; }

    const XmlOptions& options_;
    XmlNodeStore& store_;
    XmlEventSink* sink_;
    XmlClosedElements watchClosed_;

    XmlInputDecoder decoder_;
    XmlTokenizer tokenizer_{*this, options_};
    XmlScope scope_;

    /// Counts the resets, so that one made by an event is noticed.
    std::uint64_t generation_ = 0;
    Status outcome_;
    bool begun_ = false;
    /// What the options said when the document began.
    bool building_ = false;
    bool keepingText_ = false;
    XmlTextForm textForm_ = XmlTextForm::Utf8;
    bool raisingStartElement_ = false;
    /// Where the value of the namespace declaration being read goes on as it was written, after its last reference.
    std::size_t namespaceLiteral_ = 0;
    /// The element that the next tag will end, because it is no SGML container.
    std::string impliedElement_;
};

} // namespace corvane
