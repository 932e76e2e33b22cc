// How an XmlParser reads. The options outlast every reset.
#pragma once

#include "foundation/text/charset_mode.h"

#include <string>
#include <string_view>

namespace corvane {

enum class XmlEncoding { Bytes, Utf8, Utf16LittleEndian, Utf16BigEndian };

constexpr bool isUtf16(XmlEncoding encoding) {
    return encoding == XmlEncoding::Utf16LittleEndian || encoding == XmlEncoding::Utf16BigEndian;
}

struct XmlOptions {
    /// For the answer of a service: a tree and the kept text, and undeclared prefixes are let through.
    static XmlOptions serviceDocument();
    /// For events from HTML.
    static XmlOptions html();

    /// "UTF-8", "UTF-16LE" or "UTF-16BE", in any case. Any other name takes the bytes as they are, and reads "ASCII".
    void setInputEncoding(std::string_view name);
    std::string_view inputEncodingName() const;

    /// Once one element is named as a container, every other kind ends by itself at the next tag.
    void addSgmlTag(std::string_view name);
    bool isSgmlContainer(std::string_view name) const;

    /// Off for HTML: no namespaces, tags need not balance, and SCRIPT holds no elements.
    bool xmlMode = true;
    /// Builds the tree and resolves references, in XML mode. A change counts from the next document.
    bool buildDom = false;
    /// Keeps the input, from which subtrees are cut. A change counts from the next document.
    bool keepOriginalText = true;
    /// A comment may hold "--", and "<![" opens a declaration.
    bool htmlComments = false;
    /// Whitespace at the ends of a text belongs to it.
    bool preserveWhitespace = false;
    bool ignoreBadAttributePrefixes = false;
    bool ignoreBadElementPrefixes = false;
    bool allowMoreThanOneRoot = true;
    bool allowTextOutsideRoot = true;
    /// Only stored and answered.
    bool errorOnEmptyAttr = false;
    /// In Japanese mode the second byte of a Shift_JIS character is never markup.
    CharsetMode charsetMode = CharsetMode::Plain;
    XmlEncoding inputEncoding = XmlEncoding::Bytes;
    /// Each name stands between two spaces.
    std::string sgmlContainers;
};

} // namespace corvane
