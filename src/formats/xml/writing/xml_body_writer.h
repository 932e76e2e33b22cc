// Writes the XML body of a request as one line of text, for the components that post documents. Attribute values are
// always escaped; the text of an element is escaped or taken as markup, as the caller says. Every name that has a
// prefix is put together by the same rule, whether it names an element or a declaration.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

class XmlBodyWriter {
public:
    enum class Content { Escaped, Markup };

    explicit XmlBodyWriter(std::string& out) : out_(out) {}

    /// <?xml version="1.0" encoding="utf-8"?>
    void declaration();
    /// Leaves the tag open for attributes.
    void openTag(std::string_view prefix, std::string_view localName);
    void attribute(std::string_view name, std::string_view value);
    /// xmlns="uri" for the empty prefix, else xmlns:prefix="uri".
    void declareNamespace(std::string_view prefix, std::string_view uri);
    /// Attributes that are markup already, after one blank unless they begin with one.
    void attributeMarkup(std::string_view text);
    void closeTag() { out_ += '>'; }
    void content(std::string_view text, Content kind);
    void endTag(std::string_view prefix, std::string_view localName);

    /// A whole element with its attributes as markup. No empty-element tag, even for the empty text.
    void element(std::string_view name, std::string_view attributes, std::string_view text, Content kind);

private:
    std::string& out_;
};

/// Attributes written as markup, such as `a="1 < 2" b='x'`, with "&", "<", ">" and the double quote escaped between
/// each pair of quotes. The quotes themselves and everything outside them stay as they are.
std::string escapeAttributeValues(std::string_view attributes);

} // namespace corvane
