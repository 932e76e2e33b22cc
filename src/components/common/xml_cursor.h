// The cursor of the document that an XML parser holds.
#pragma once

#include "components/common/document_cursor.h"
#include "formats/xml/xml_parser.h"

namespace corvane {

class XmlCursor final : public DocumentCursor {
public:
    explicit XmlCursor(XmlParser& parser) : parser_(parser) {}

    Status select(std::string_view path) override { return parser_.document().evaluatePath(path); }
    bool hasPath(std::string_view path) const override { return parser_.document().hasPath(path); }
    std::string path() const override { return parser_.document().xpathText(); }

    std::string name() const override { return node().qualifiedName(); }
    std::string_view text() const override { return node().text(); }
    std::string_view parentName() const override { return node().parent().localName(); }
    std::string_view subtree() const override { return parser_.options().keepOriginalText ? node().subtreeText() : ""; }

    int childCount() const override { return node().childCount(); }
    std::string childName(int index) const override { return node().child(index).qualifiedName(); }
    std::string_view childText(int index) const override { return node().child(index).text(); }

private:
    XmlNode node() const { return parser_.document().current(); }

    XmlParser& parser_;
};

} // namespace corvane
