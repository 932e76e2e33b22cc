/*
 * Supplies ready-made sets of parser options, and translates encoding names and SGML tag names to
 * and from the form in which the options hold them.
 */
#include "formats/xml/xml_options.h"

#include "foundation/text/ascii.h"

#include <algorithm>

namespace corvane {
namespace {

struct EncodingName {
    XmlEncoding encoding;
    std::string_view name;
};

// inputEncodingName() uses what it finds here without a check, so an encoding that can be set must
// have its row.
constexpr EncodingName encodingNames[] = {
    {XmlEncoding::Bytes, "ASCII"},
    {XmlEncoding::Utf8, "UTF-8"},
    {XmlEncoding::Utf16LittleEndian, "UTF-16LE"},
    {XmlEncoding::Utf16BigEndian, "UTF-16BE"},
};

} // namespace

XmlOptions XmlOptions::serviceDocument() {
    return {.buildDom = true, .ignoreBadAttributePrefixes = true, .ignoreBadElementPrefixes = true};
}

XmlOptions XmlOptions::html() {
    return {.xmlMode = false, .htmlComments = true};
}

void XmlOptions::setInputEncoding(std::string_view name) {
    // A name that is not in the table leaves the input as Bytes.
    inputEncoding = XmlEncoding::Bytes;
    for (const EncodingName& known : encodingNames)
        if (equalsNoCase(name, known.name))
            inputEncoding = known.encoding;
}

std::string_view XmlOptions::inputEncodingName() const {
    return std::ranges::find(encodingNames, inputEncoding, &EncodingName::encoding)->name;
}

// Names are kept between single spaces, as in " pre code ", so that a search for " a " does not
// match part of a longer name.
void XmlOptions::addSgmlTag(std::string_view name) {
    if (!isSgmlContainer(name))
        append(sgmlContainers, {sgmlContainers.empty() ? " " : "", name, " "});
}

bool XmlOptions::isSgmlContainer(std::string_view name) const {
    return contains(sgmlContainers, concat({" ", name, " "}));
}

} // namespace corvane
