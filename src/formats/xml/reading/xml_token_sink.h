// What an XmlTokenizer finds. After a failure the tokenizer returns at once and touches nothing more.
#pragma once

#include "formats/xml/xml_parts.h"
#include "foundation/status.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

struct XmlAttributeToken {
    std::string name;
    std::string value;
    XmlSpan source;
    /// Without the quotes.
    XmlSpan valueSource;
};

class XmlTokenSink {
public:
    /// The place of a text that does not stand in the document as it is, having been pieced together or decoded.
    static constexpr std::size_t pieced = std::string_view::npos;

    /// `at` is where the text stands in the document, or `pieced`.
    virtual Status characters(std::string_view text, std::size_t at) = 0;
    virtual Status whitespaceAfterMarkup(std::string_view text) = 0;
    virtual Status whitespaceBeforeMarkup(std::string_view text) = 0;
    /// Appends what the reference stands for to `out`. It is closed when it ended with ";".
    virtual Status reference(std::string_view name, bool closed, std::string& out) = 0;

    /// The name of a start tag is complete. Its attributes follow, and then startTag().
    virtual Status startTagName(std::string_view name) = 0;
    /// Where the tokenizer writes the next attribute, so that the sink need not copy it. Valid until the next call.
    virtual XmlAttributeToken& attributeSlot() = 0;
    /// The attribute in the slot is complete. The sink may change its value.
    virtual Status attribute(XmlAttributeToken& token) = 0;
    virtual Status startTag(std::string_view name, bool isEmpty) = 0;
    virtual Status endTag(std::string_view name) = 0;

    virtual Status comment(std::string_view text) = 0;
    /// "<!" has begun a declaration; declaration() follows once it ends.
    virtual Status declarationBegins() = 0;
    virtual Status declaration(std::string_view text) = 0;
    virtual Status processingInstruction(std::string_view text) = 0;
    virtual Status section(std::string_view id, std::string_view text) = 0;

protected:
    ~XmlTokenSink() = default;
};

} // namespace corvane
