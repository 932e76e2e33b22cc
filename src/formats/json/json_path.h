// The paths that name a node of a JSON tree, such as /json/orders/[2]/id.
//
// A step is ".", "..", or a name with an optional index: [n] counted from 1, [last()] or [last()-n]. The names "*" and
// "" match every child. Other names match in any case, but a match in the same case wins. The first step of an absolute
// path names the root itself.
#pragma once

#include "formats/json/json_node.h"

#include <string>
#include <string_view>

namespace corvane {

/// A path without a leading "/" starts among the children of `context`; it is absolute when that is no node.
JsonNode findJsonNode(std::string_view path, JsonNode root, JsonNode context = {});

/// The absolute path of a node, with the position for each node that has no name.
std::string jsonPathText(JsonNode node);

} // namespace corvane
