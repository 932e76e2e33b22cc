// The XPath dialect of the components. A path names one element, in steps between slashes:
//
//     /name                     the top element, by its local, qualified or expanded name; "/" alone will do
//     name  name[2]             the first or the n-th child of that name
//     name[@a]  name[@a='v']    the first such child with that attribute, or with that value in it
//     [2]  [last()-1]           a child of any name
//     ..                        the parent
//     *  *n                     as a whole path: the top element, or the one at that offset of the DOM file's records
#pragma once

#include "formats/xml/tree/xml_node.h"
#include "foundation/status.h"

#include <string>
#include <string_view>

namespace corvane {

struct XmlPosition {
    /// None until something is selected. A relative path then starts at the top element.
    XmlNode node;
    /// The steps that led there, such as "/feed/entry[3]/[2]".
    std::string path;
};

/// The signed number at the start of the text. One too large for any document stays too large, instead of wrapping.
std::int64_t leadingPathNumber(std::string_view text);

/// Where the path leads from a position in the store.
Result<XmlPosition> followXmlPath(const XmlNodeStore& store, XmlPosition from, std::string_view path);

/// The element at the path, or none. The empty path names the node itself.
XmlNode nodeAt(XmlNode from, std::string_view path);
/// The text of the element at the path, or with a final "@name" the value of its attribute. Empty when there is none.
std::string_view textAt(XmlNode from, std::string_view path);

} // namespace corvane
