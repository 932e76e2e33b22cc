// What a reference in a document stands for. Entities that a document type defines are never expanded or fetched.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// How a character number is written into the text around it.
enum class XmlTextForm { Utf8, SingleByte };

/// The text for what stood between "&" and ";", or nothing when the reference has to stay as written.
std::optional<std::string> resolveXmlReference(std::string_view name, XmlTextForm form);

/// Whether the text of a processing instruction is an XML declaration that names an encoding other than UTF-8.
bool declaresOtherEncoding(std::string_view instruction);

} // namespace corvane
