// The DOM file: a tree as records that link to each other by their offsets. It holds the bytes 07 01, the offset of the
// top element and then the records. Numbers have 32 bits and are big-endian.
#pragma once

#include "formats/xml/tree/xml_node_store.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The bytes before the records.
inline constexpr std::size_t domFileHeaderSize = 6;

struct XmlRecords {
    std::string bytes;
    /// In the order of the store's elements.
    std::vector<XmlNodeStore::Index> elementOffsets;
};

/// Elements that are still open are written as ending with the document.
XmlRecords layOutRecords(const XmlNodeStore& store);

std::string toDomFile(const XmlNodeStore& store);
/// Nothing unless every offset, length and terminator in the file is right.
std::optional<XmlNodeStore> fromDomFile(std::string_view file);

} // namespace corvane
