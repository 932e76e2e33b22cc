// Writes an OData entry as the Atom entry document that a create or an update sends, and one property as the document
// that a property update sends. Both take the namespace prefixes of the service's last answer where it has them.
#pragma once

#include "components/services/odata/odata_entry.h"

#include <string>

namespace corvane {

enum class EntryLinks { Left, Written };

/// `answer` is the element of the last answer whose declarations are borrowed; an empty handle borrows none.
Result<std::string> writeEntry(ODataEntry& entry, XmlNode answer, EntryLinks links);

/// The property element as it stands in the entry, with its declarations and the new value, and without a null mark.
Result<std::string> writePropertyBody(XmlNode property, std::string_view value);

} // namespace corvane
