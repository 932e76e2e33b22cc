#include "formats/xml/writing/xml_escaped_text.h"
#include "formats/xml/writing/xml_subtree_writer.h"
#include "formats/xml/writing/xml_writer.h"
#include "formats/xml/xml_parser.h"
#include "support/process.h"
#include "support/status.h"

namespace corvane::test {
namespace {

const std::string hostile = "a<b>&amp;\"'é😀 ]]\x01> --- \t\n</r>";
/// XML has no way to hold the control byte.
const std::string survivor = "a<b>&amp;\"'é😀 ]]> --- \t\n</r>";

/// xmllint fails on a document that is not well-formed.
void expectHostileValueAt(const std::string& document, std::initializer_list<std::string> paths) {
    for (const std::string& path : paths)
        EXPECT_EQ(run({"xmllint", "--xpath", "string(" + path + ")", "-"}, document), survivor + "\n") << document;
}

Result<std::string> update(std::string_view document, std::string_view path, std::string_view value,
                           bool useLocalNames = false) {
    XmlParser parser(XmlOptions::serviceDocument());
    CORVANE_TRY(parser.parse(document));
    return XmlSubtreeWriter{useLocalNames}.setPathValue(parser.document().root(), path, value);
}

TEST(XmlWriter, IndentsAndDeclaresNamespaces) {
    XmlWriter writer({.indent = " "});
    EXPECT_OK(writer.writeDeclaration({.standalone = true}));
    EXPECT_OK(writer.startElement("entry", "u"));
    EXPECT_OK(writer.writeAttribute("xml:base", "", "b"));
    EXPECT_OK(writer.writeAttribute("xmlns:m", "", "w"));
    EXPECT_OK(writer.writeAttribute("m:a", "w", "1"));
    EXPECT_OK(writer.writeElement("d:name", "v", "x & y"));
    EXPECT_OK(writer.writeElement("d:name", "v", ""));
    EXPECT_OK(writer.writeComment("c"));
    EXPECT_OK(writer.startElement("m:mixed"));
    EXPECT_OK(writer.writeRaw("&#65;"));
    EXPECT_OK(writer.writeElement("same", "u", ""));
    EXPECT_OK(writer.writeElement("none", "", ""));
    EXPECT_OK(writer.startElement("own"));
    EXPECT_OK(writer.writeAttribute("xmlns", "", "o"));
    EXPECT_OK(writer.writeEscapedText(""));
    EXPECT_OK(writer.close());
    EXPECT_EQ(writer.output(), "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n"
                               "<entry xml:base=\"b\" m:a=\"1\" xmlns=\"u\" xmlns:m=\"w\">\r\n"
                               " <d:name xmlns:d=\"v\">x &amp; y</d:name>\r\n"
                               " <d:name xmlns:d=\"v\" />\r\n"
                               " <!-- c -->\r\n"
                               " <m:mixed>&#65;<same /><none xmlns=\"\" /><own xmlns=\"o\"></own></m:mixed>\r\n"
                               "</entry>");
}

TEST(XmlWriter, ARefusedStepWritesNothing) {
    XmlWriter writer;
    EXPECT_OK(writer.config(ConfigRequest::parse("QuoteChar='")));
    EXPECT_EQ(outcomeOf(writer.endElement()), (Outcome{401, "No elements are currently open."}));
    EXPECT_EQ(outcomeOf(writer.writeText("x")), (Outcome{401, "Can't write content text here."}));
    for (const std::string name : {"", "1a", ":a", "a:", "a:b:c", "a b", "a><x"})
        EXPECT_EQ(outcomeOf(writer.startElement(name)), (Outcome{402, "Invalid XML name: \"" + name + "\"."}));
    const Outcome remapped{401,
                           "The prefix p cannot be mapped to namespace u2 because it has already been mapped to u1."};
    EXPECT_OK(writer.startElement("p:größe", "u1"));
    EXPECT_EQ(outcomeOf(writer.writeAttribute("p:a", "u2", "1")), remapped);
    // A declaration made further out binds the tags that rely on it as well.
    for (const std::string_view uri : {"u1", ""}) {
        EXPECT_OK(writer.startElement("p:b", uri));
        EXPECT_EQ(outcomeOf(writer.writeAttribute("p:a", "u2", "1")), remapped);
        EXPECT_EQ(outcomeOf(writer.writeAttribute("a", "u2", "1")), remapped);
        EXPECT_EQ(outcomeOf(writer.writeAttribute("xmlns:p", "", "u2")), remapped);
        EXPECT_OK(writer.endElement());
    }
    EXPECT_OK(writer.writeText("x"));
    EXPECT_EQ(outcomeOf(writer.writeAttribute("a", "", "1")),
              (Outcome{401, "Attributes cannot be written at this time."}));
    EXPECT_OK(writer.endElement());
    EXPECT_EQ(outcomeOf(writer.writeDeclaration()), (Outcome{401, "Cannot write an XML declaration at this time."}));
    EXPECT_EQ(writer.output(), "<p:größe xmlns:p='u1'>\r\n\t<p:b />\r\n\t<p:b />x</p:größe>");
}

TEST(XmlWriter, HostileValuesReadBackFromItsFile) {
    const TempDir folder;
    XmlWriter writer;
    writer.setOutputFile(folder / "out.xml");
    EXPECT_OK(writer.startElement("r"));
    EXPECT_OK(writer.writeAttribute("a", "", hostile));
    EXPECT_OK(writer.writeComment(hostile + "-\x01-"));
    EXPECT_OK(writer.writeElement("t", "", hostile));
    EXPECT_OK(writer.startElement("c"));
    EXPECT_OK(writer.writeCData(hostile));
    EXPECT_OK(writer.close());
    expectHostileValueAt(readFile(folder / "out.xml"), {"/r/@a", "/r/t", "/r/c"});
}

TEST(XmlWriter, AFailedWriteStaysUntilReset) {
    const TempDir folder;
    XmlWriter writer;
    writer.setOutputFile(folder.path());
    EXPECT_EQ(outcomeOf(writer.startElement("r")),
              (Outcome{4, "Could not open file (" + folder.path() + ": Is a directory)."}));
    writer.setOutputFile("/dev/full");
    EXPECT_EQ(writer.startElement("r").code(), 7);
    writer.setOutputFile(folder / "out.xml");
    EXPECT_EQ(writer.writeText("x").code(), 7);
    EXPECT_EQ(writer.close().code(), 7);
    writer.reset();
    EXPECT_OK(writer.writeElement("r", "", ""));
    EXPECT_EQ(readFile(folder / "out.xml"), "<r />");
}

TEST(XmlSubtreeWriter, ChangesOnlyTheAddressedValue) {
    struct Case {
        std::string_view contents, path, expected;
    };
    const Case cases[] = {
        {"<t k='&lt;'>A<b/></t> <!--c--><id>1</id>", "t", "<t k='&lt;'>V</t> <!--c--><id>1</id>"},
        {"<t/><u/><t />", "t[2]", "<t/><u/><t >V</t>"},
        {"<t/>", "t[2]", "<t/><t>V</t>"},
        {"<t/>", "t[-1]", "<t/>"},
        {"<t/>", "a/b[1]/c", "<t/><a><b><c>V</c></b></a>"},
        {"<t/>", "link@href", "<t/><link href=\"V\" />"},
        {"<a><x/></a>", "a/b", "<a><x/><b>V</b></a>"},
        {"<a/>", "a/b/@x", "<a><b x=\"V\" /></a>"},
        {"<a x = 1 y='2'>t<b/></a>", "a@x", "<a x=\"V\" y='2'>t<b/></a>"},
        {"<a xml:lang='de' />", "a@x", "<a xml:lang='de' x=\"V\" />"},
        {"<a xml:lang='de'></a>", "a@xml:lang", "<a xml:lang=\"V\"></a>"},
        {"<a xmlns='d' xmlns:p='u'/>", "a@xmlns", "<a xmlns=\"V\" xmlns:p='u'/>"},
        {"<a xmlns:p='u'><b/></a>", "a/b@xmlns:p", "<a xmlns:p='u'><b xmlns:p=\"V\"/></a>"},
        {"<p:a xmlns:p='u'/>", "p:a", "<p:a xmlns:p='u'>V</p:a>"},
        {"<p:a xmlns:p='u'/>", "a", "<p:a xmlns:p='u'/><a>V</a>"},
        {"<t xmlns='d'><:a k='1' /></t>", "t/a", "<t xmlns='d'><:a k='1' >V</:a></t>"},
        {"<t k//>", "t", "<t k/ >V</t>"},
        {"<u x=b//>", "u", "<u x=b/ >V</u>"},
    };
    for (const auto& [contents, path, expected] : cases) {
        const Result<std::string> updated = update(concat({"<r>", contents, "</r>"}), path, "V");
        ASSERT_OK(updated) << path;
        EXPECT_EQ(*updated, expected);
    }
    EXPECT_EQ(*update("<r xmlns:p='u'><p:a/></r>", "a", "V", true), "<p:a>V</p:a>");
    EXPECT_EQ(*update("<r/>", "a/b", ""), "<a><b/></a>");

    const Outcome badIndex{555, "Invalid index. There are not that many tags in the XML."};
    EXPECT_EQ(outcomeOf(update("<r><t/></r>", "t[3]", "V")), badIndex);
    EXPECT_EQ(outcomeOf(update("<r><t/></r>", "t[18446744073709551617]", "V")), badIndex);
    EXPECT_EQ(outcomeOf(update("<r/>", "a/b[2]", "V")), badIndex);
    EXPECT_EQ(outcomeOf(update("<r/>", "a@x/b", "V")), (Outcome{555, "Internal error parsing attribute."}));
    EXPECT_EQ(update("<r/>", "a><x", "V").status().code(), 402);
}

TEST(XmlSubtreeWriter, HostileValuesReadBack) {
    std::string document = "<r><a k='1'>old</a></r>";
    for (const char* path : {"a", "a@k", "a@j", "b", "c@k"})
        document = "<r>" + *update(document, path, hostile) + "</r>";
    expectHostileValueAt(document, {"/r/a", "/r/a/@k", "/r/a/@j", "/r/b", "/r/c/@k"});
}

TEST(XmlEscapers, KeepValuesAndCopiedAttributesIntact) {
    EXPECT_EQ(escapeXmlText("\"'\xE9"), "\"'\xE9");
    EXPECT_EQ(escapeXmlText("\"'", XmlQuotes::Escape), "&quot;'");
    EXPECT_EQ(escapeXmlTextNumeric("'\r\n\x7F\xE9é", 0), "&apos;&#13;\n&#127;&#233;é");
    EXPECT_EQ(escapeXmlTextNumeric("\x7F\xE9", 1252), "\x7F\xE9");

    XmlParser parser(XmlOptions::serviceDocument());
    ASSERT_OK(
        parser.parse("<r xmlns='d' xmlns:p='old'><e xmlns:p='a&amp;b' " + xmlAttributeText("p:k", hostile) + "/></r>"));
    const XmlNode element = parser.document().root().child(0);
    EXPECT_EQ(namespaceDeclarationsText(element), R"(xmlns="d" xmlns:p="a&amp;b")");
    expectHostileValueAt(concat({"<r ", elementAttributesText(element), "><a>", escapeXmlText(hostile), "</a><b>",
                                 escapeXmlTextNumeric(hostile, 0), "</b></r>"}),
                         {"/r/@k", "/r/a", "/r/b"});
}

} // namespace
} // namespace corvane::test
