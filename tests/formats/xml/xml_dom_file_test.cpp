/*
 * Saves a small parsed tree to a file and loads it back. The fixture parses and saves; one test
 * compares the bytes with records packed separately in Python and then loads them, the other
 * damages a copy and provokes the errors of saving and loading. Both go on using the parser that
 * made the tree, so a load replaces what it held.
 */
#include "formats/xml/tree/xml_dom_file.h"
#include "formats/xml/xml_parser.h"
#include "support/process.h"
#include "support/status.h"

namespace corvane::test {
namespace {

constexpr std::string_view sample = R"(<r xmlns:p="u"><p:x k="v">t<y/>u</p:x></r>)";

class XmlDomFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_OK(parser.parse(sample));
        ASSERT_OK(parser.saveDom(path));
    }

    TempDir folder;
    std::string path = folder / "tree.dom";
    XmlParser parser{XmlOptions::serviceDocument()};
    // Refers into parser, so it also shows the tree that a later loadDom puts there; parser has to
    // be declared first.
    XmlDocument& document = parser.document();
};

TEST_F(XmlDomFile, HasTheDocumentedRecordsAndLoadsAgain) {
    // A record is 8 bytes of kind and length, big-endian words, then texts that each end in a
    // zero, padded to 4 bytes. The first P record has a body of 4 + 2 bytes, padded to 8, so it
    // takes 16. The last four words of x, 15, 38, 26 and 32, are where the element and its
    // contents start and end in the sample.
    EXPECT_EQ(readFile(path), python(R"(
import struct, sys
def record(kind, words, *texts):
    body = struct.pack('>%di' % len(words), *words) + b''.join(text + b'\0' for text in texts)
    body += bytes(-len(body) % 4)
    return kind + bytes(3) + struct.pack('>I', 8 + len(body)) + body
sys.stdout.buffer.write(b'\7\1' + struct.pack('>I', 32)
    + record(b'P', [0], b'', b'')
    + record(b'P', [240], b'p', b'u')
    + record(b'E', [240, 1, 0, 0, 1, 16, 0, 0, 0, 42, 15, 38], b'r')
    + record(b'E', [240, 1, 32, 16, 1, 92, 1, 228, 15, 38, 26, 32], b'x')
    + record(b'A', [0], b'k', b'v')
    + record(b'E', [228, -1, 92, 0, 1, 168, 0, 0, 27, 31, 31, 27], b'y')
    + record(b'T', [], b'tu'))
)"));

    ASSERT_OK(document.evaluatePath("/"));
    ASSERT_OK(parser.loadDom(path));
    EXPECT_FALSE(document.current());
    EXPECT_EQ(textAt(document.root(), "/r/p:x"), "tu");
    // The first step names x by its URI, u, followed by its local name.
    EXPECT_EQ(textAt(document.root(), "ux/y/..@k"), "v");
    // The file keeps offsets into the XML but not the XML itself, so there is no source to quote.
    EXPECT_EQ(document.root().subtreeText(), "");

    // Loading also forgets the elements that were open.
    ASSERT_OK(parser.feed("<open>"));
    ASSERT_OK(parser.loadDom(path));
    EXPECT_EQ(parser.feed("</open>").code(), 201);
}

TEST_F(XmlDomFile, RefusesDamage) {
    const std::string file = readFile(path);
    // In the record of x, these bytes hold its type, its length and its links, and the next its place in the text.
    constexpr XmlSpan links{domFileHeaderSize + 92, domFileHeaderSize + 132};
    // x starts at 92, after two records of 16 bytes and one of 60; its head of 8 bytes and eight
    // words end at 132. Elsewhere a changed byte may still load, for instance a letter of a text.
    for (std::size_t at = 0; at < file.size(); ++at) {
        EXPECT_FALSE(fromDomFile(file.substr(0, at))) << at;
        const bool loads = fromDomFile(std::string(file).replace(at, 1, "\xFF")).has_value();
        EXPECT_FALSE(loads && at >= links.start && at < links.end) << at;
    }
    // As a big-endian word these bytes are -1, which is no place in a text.
    EXPECT_FALSE(fromDomFile(std::string(file).replace(links.end, 4, 4, '\xFF')));
    // Overwrites the zero that ends the last text and the padding behind it.
    EXPECT_FALSE(fromDomFile(std::string(file).replace(file.size() - 2, 2, "no")));

    const std::string cannotRead = "Can't read from DOM file.";
    EXPECT_EQ(outcomeOf(parser.saveDom(folder / "no/tree.dom")),
              (Outcome{4, "Can't open DOM file (" + folder / "no/tree.dom" + ": No such file or directory)."}));
    EXPECT_EQ(outcomeOf(parser.saveDom("/dev/full")),
              (Outcome{7, "Error writing to DOM file (/dev/full: No space left on device)."}));
    EXPECT_EQ(outcomeOf(parser.loadDom(folder.write("other", sample))), (Outcome{-2, cannotRead}));
    // The failed load above has left no tree to save.
    EXPECT_EQ(parser.saveDom(path).code(), 210);
    EXPECT_EQ(outcomeOf(parser.loadDom(folder.write("short", file.substr(0, 5)))), (Outcome{-1, cannotRead}));
    EXPECT_EQ(outcomeOf(parser.loadDom(folder / "missing")),
              (Outcome{3, "Can't open DOM file (" + folder / "missing" + ": No such file or directory)."}));
}

} // namespace
} // namespace corvane::test
