// The tree against what expat reads from the same bytes.
#include "formats/xml/xml_event_log.h"
#include "support/process.h"
#include "support/status.h"

#include <expat.h>

namespace corvane::test {
namespace {

constexpr std::string_view atom = R"(<?xml version="1.0"?>
<!-- a feed -->
<feed xmlns="http://www.w3.org/2005/Atom" xmlns:m="urn:media" xml:lang="de">
  <title type='html'>Gr&#246;&#xDF;e &lt;b&gt; &amp; “more” 😀 &#x1F600;</title>
  <entry>
    <link href="/a?x=1&amp;y=&quot;2&quot;" m:größe = '3>2' />
    <content><![CDATA[<p>é ]] &amp; </p>]]></content>
    <m:größe>line one
      line two</m:größe>
  </entry>
</feed>
)";

// Rebinds names on the way down: the empty xmlns takes plain and its b out of urn:a, and s means
// urn:b from the start tag of s:x to its end, after which s:z is back in the envelope's namespace.
constexpr std::string_view soap = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
    xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body><Reply xmlns="urn:a"><?trace on?><n i:nil="true"/>
<plain xmlns="">a<b>c</b>d</plain><s:x xmlns:s="urn:b" s:k="v"><s:y/></s:x><s:z/></Reply></s:Body></s:Envelope>)";

constexpr std::string_view multistatus = R"(<!DOCTYPE D:multistatus [<!ELEMENT D:href (#PCDATA)>]>
<D:multistatus xmlns:D="DAV:">
 <D:response><D:href>/caf%C3%A9/</D:href>
  <D:propstat xmlns:lp1="DAV:"><D:prop><lp1:getetag>"1&apos;"</lp1:getetag><lp1:resourcetype><D:collection
  /></lp1:resourcetype></D:prop><D:status>HTTP/1.1 200 OK</D:status ></D:propstat>
 </D:response>
</D:multistatus>)";

// Expat puts this between URI and local name, as in DAV:|href. None of the samples has it in a
// URI.
constexpr char uriSeparator = '|';

/// A line for each start tag with its attributes, and one for each end with the element's trimmed text.
std::string outlineByExpat(std::string_view document) {
    struct Outline {
        std::string lines;
        std::vector<std::string> texts;
    } outline;
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreateNS(nullptr, uriSeparator),
                                                                         XML_ParserFree);
    XML_SetUserData(parser.get(), &outline);
    // Expat takes plain function pointers, so the handlers capture nothing and reach the outline
    // through the user data.
    XML_SetStartElementHandler(parser.get(), [](void* data, const char* name, const char** attributes) {
        auto& [lines, texts] = *static_cast<Outline*>(data);
        lines += name;
        // Names and values take turns in this array, which ends with a null pointer.
        for (; *attributes; attributes += 2)
            append(lines, {" ", attributes[0], "=", attributes[1]});
        lines += '\n';
        // The innermost open element is at the back. In the SOAP sample, plain collects a, waits
        // while b collects c, then goes on with d, so its end line is /ad.
        texts.emplace_back();
    });
    XML_SetCharacterDataHandler(parser.get(), [](void* data, const char* text, int length) {
        static_cast<Outline*>(data)->texts.back().append(text, length);
    });
    XML_SetEndElementHandler(parser.get(), [](void* data, const char*) {
        auto& [lines, texts] = *static_cast<Outline*>(data);
        append(lines, {"/", trim(texts.back()), "\n"});
        texts.pop_back();
    });
    EXPECT_EQ(XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), true), XML_STATUS_OK);
    return outline.lines;
}

std::string fullName(std::string_view uri, std::string_view localName) {
    return (uri.empty() ? "" : std::string(uri) + uriSeparator) + std::string(localName);
}

// Writes the same lines in the same order as outlineByExpat. An element's whole text comes after
// its children, even the part that stood before them, because expat's text is complete only at the
// end tag.
std::string outlineOf(XmlNode element) {
    std::string lines = fullName(element.namespaceUri(), element.localName());
    for (int index = 0; index < element.attributeCount(); ++index) {
        const XmlAttribute attribute = element.attribute(index);
        append(lines, {" ", fullName(attribute.namespaceUri, attribute.localName), "=", attribute.value});
    }
    lines += '\n';
    for (const XmlNode child : element.children())
        lines += outlineOf(child);
    return concat({lines, "/", element.text(), "\n"});
}

/// With the text kept, the tree takes what it can from that text instead of from its own copies.
void expectSameAsExpat(std::string_view document, XmlEncoding encoding) {
    for (const bool keepText : {false, true}) {
        XmlEventLog log({.buildDom = true, .keepOriginalText = keepText, .inputEncoding = encoding});
        // Single bytes also split names, references and multi-byte characters between two feeds.
        // The second pass reuses the parser of the first.
        for (const std::size_t pieceSize : {document.size(), std::size_t{1}}) {
            ASSERT_OK(log.parse(document, pieceSize));
            EXPECT_EQ(outlineOf(log.parser.document().root()), outlineByExpat(document)) << keepText;
        }
    }
}

TEST(XmlOracle, NamespacedDocumentsReadAsExpatReadsThem) {
    for (const std::string_view document : {atom, soap, multistatus})
        expectSameAsExpat(document, XmlEncoding::Bytes);
}

TEST(XmlOracle, SoDoUtf8AndUtf16WithAnyByteOrderMark) {
    // These codecs write no byte order mark of their own, so the one put in front is the only one.
    const auto encoded = [](const std::string& codec) {
        return python(
            "import sys; sys.stdout.buffer.write(('\\ufeff' + sys.stdin.buffer.read().decode()).encode(sys.argv[1]))",
            atom, {codec});
    };
    expectSameAsExpat(encoded("utf-8"), XmlEncoding::Utf8);
    const std::string littleEndian = encoded("utf-16-le");
    const std::string bigEndian = encoded("utf-16-be");
    // In two of the four pairs the option contradicts the byte order mark, and the mark has to
    // win.
    for (const XmlEncoding named : {XmlEncoding::Utf16LittleEndian, XmlEncoding::Utf16BigEndian}) {
        expectSameAsExpat(littleEndian, named);
        expectSameAsExpat(bigEndian, named);
    }
    // Without a mark the tree depends on the option, while expat tells the byte order from the
    // zero byte ahead of the first character.
    expectSameAsExpat(bigEndian.substr(2), XmlEncoding::Utf16BigEndian);
}

} // namespace
} // namespace corvane::test
