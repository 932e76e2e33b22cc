// The input is an answer of an OData service, whose entries are read, changed by path and written again.
#include "components/services/odata/odata_entry_writer.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    XmlParser parser(XmlOptions::serviceDocument());
    if (parser.parse(input, XmlMarkup::Required).failed())
        return;
    const XmlNode root = parser.document().root();
    // The root is tried as an entry itself, along with its direct children of that local name, so
    // both a single entry and a feed are covered.
    std::vector<XmlNode> elements{root};
    for (const XmlNode child : root.children())
        if (child.localName() == "entry")
            elements.push_back(child);

    for (const XmlNode element : elements) {
        ODataEntry entry = ODataEntry::fromElement(element, "W/\"1\"");
        const Result<std::vector<ODataProperty>*> properties = entry.properties();
        (void)entry.links();
        (void)entry.author(AuthorFormat::NameAndEmail);
        if (properties.ok() && !(*properties)->empty()) {
            // A copy, so that the path does not depend on the list of properties while the entry
            // is being changed.
            const std::string path = (*properties)->front().path;
            // The value has markup characters and a blank at its end, which must come back
            // exactly.
            const Status set = entry.setValueAt(path, "a<b&c ");
            fuzz::require(set.ok(), "a property read from an entry can be given a value");
            const Result<std::string> value = entry.valueAt(path);
            fuzz::require(value.ok() && *value == "a<b&c ", "a value set by path reads back as it was given");
        }
        // Writing may fail for odd input, but it must say why, and the remaining elements are
        // still tried.
        const Result<std::string> written = writeEntry(entry, element, EntryLinks::Written);
        if (written.failed()) {
            fuzz::require(!written.status().text().empty(), "a failure has a text");
            continue;
        }
        // A fresh entry, so nothing left from the first reading can help the written text to
        // parse.
        ODataEntry again;
        fuzz::require(again.setXml(*written).ok(), "a written entry reads back");
    }
}
