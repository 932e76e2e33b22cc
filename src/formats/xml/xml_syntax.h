// The character classes and the names of XML.
#pragma once

#include "foundation/text/ascii.h"

#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view xmlWhitespaceBytes = " \t\n\v\f\r";
inline constexpr ByteSet xmlWhitespace(xmlWhitespaceBytes);

inline constexpr ByteSet htmlNameStart = asciiLetters | ByteSet("_:");
inline constexpr ByteSet htmlNameBytes = lettersAndDigits | ByteSet("-._:");
inline constexpr ByteSet xmlNameStart = htmlNameStart | ~asciiBytes;
inline constexpr ByteSet xmlNameBytes = htmlNameBytes | ~asciiBytes;

/// The prefix that needs no declaration, and its namespace (Namespaces in XML 1.0, section 3).
inline constexpr std::string_view xmlPrefix = "xml";
inline constexpr std::string_view xmlNamespaceUri = "http://www.w3.org/XML/1998/namespace";

constexpr bool isXmlName(std::string_view name) {
    return !name.empty() && xmlNameStart.contains(name.front()) && xmlNameBytes.span(name) == name.size();
}

/// A name, cut at its first colon.
struct XmlName {
    static constexpr XmlName split(std::string_view name) {
        for (std::size_t at = 0; at < name.size(); ++at)
            if (name[at] == ':')
                return {name.substr(0, at), name.substr(at + 1), true};
        return {{}, name, false};
    }

    /// Whether an attribute of this name declares a namespace: "xmlns" or "xmlns:p".
    constexpr bool isDeclaration() const { return (hasPrefix ? prefix : localName) == "xmlns"; }
    constexpr std::string_view declaredPrefix() const { return hasPrefix ? localName : std::string_view(); }

    std::string_view prefix;
    std::string_view localName;
    bool hasPrefix = false;
};

inline std::string qualifiedXmlName(std::string_view prefix, std::string_view localName) {
    return concat({prefix, prefix.empty() ? "" : ":", localName});
}

/// Whether the name is qualifiedXmlName(prefix, localName), without making that.
inline bool isQualifiedXmlName(std::string_view name, std::string_view prefix, std::string_view localName) {
    if (prefix.empty())
        return name == localName;
    return name.size() == prefix.size() + 1 + localName.size() && name.starts_with(prefix) &&
           name[prefix.size()] == ':' && name.ends_with(localName);
}

/// The name of the attribute that declares the prefix.
inline std::string xmlDeclarationName(std::string_view prefix) {
    return concat({"xmlns", prefix.empty() ? "" : ":", prefix});
}

} // namespace corvane
