// The input is a DOM file.
#include "formats/xml/tree/xml_dom_file.h"
#include "formats/xml/tree/xml_node.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    const std::optional<XmlNodeStore> store = fromDomFile(input);
    if (!store)
        return;
    for (XmlNodeStore::Index index = 0; index < store->elements().size(); ++index) {
        const XmlNode node(*store, index);
        for (const XmlNode child : node.children())
            fuzz::require(child.parent() == node, "a child knows its parent");
        const std::string texts = concat(
            {node.expandedName(), node.text(), node.attribute(0).value, node.namespaceAt(0).uri, node.subtreeText()});
        fuzz::require(texts.find('\0') == std::string::npos, "each text ends before its NUL");
    }
}
