// Writes feed documents, an element a line. It escapes nothing, and leaves out attributes without a value.
#pragma once

#include "foundation/text/pair_list.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane {

struct XmlTextBuilder {
    using Attributes = std::initializer_list<TextPair>;
    enum class IfEmpty { Omit, Write };
    enum class Tag { Open, Closed };

    static void appendElement(std::string& out, std::string_view name, std::string_view value,
                              IfEmpty ifEmpty = IfEmpty::Omit);
    /// Appends nothing for an empty value.
    static void appendElementWithAttributes(std::string& out, std::string_view name, std::string_view value,
                                            Attributes attributes);
    /// <name a="1" >, or <name a="1" /> and a line end.
    static void appendStartTag(std::string& out, std::string_view name, Tag tag, Attributes attributes = {});
};

} // namespace corvane
