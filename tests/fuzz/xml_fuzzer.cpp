// The input is a byte for the options, one for the encoding and the piece size, a path up to the first LF, and a
// document.
#include "formats/xml/tree/xml_dom_file.h"
#include "formats/xml/writing/xml_subtree_writer.h"
#include "formats/xml/xml_event_log.h"
#include "fuzz/fuzz.h"

#include <bitset>

using namespace corvane;

namespace {

constexpr unsigned encodingCount = 4;

XmlOptions optionsFrom(std::bitset<8> bits, unsigned encoding) {
    return {
        .xmlMode = !bits[0],
        .buildDom = !bits[1],
        .keepOriginalText = !bits[2],
        .htmlComments = bits[3],
        .preserveWhitespace = bits[4],
        .ignoreBadAttributePrefixes = !bits[5],
        .ignoreBadElementPrefixes = !bits[5],
        .charsetMode = bits[6] ? CharsetMode::Japanese : CharsetMode::Plain,
        .inputEncoding = static_cast<XmlEncoding>(encoding),
        .sgmlContainers = bits[7] ? " r " : "",
    };
}

/// All that an owner could see of the document.
std::string observe(const XmlOptions& options, std::string_view text, std::size_t pieceSize, std::string_view path) {
    test::XmlEventLog log(options);
    XmlDocument& document = log.parser.document();
    const Status parsed = log.parse(text, pieceSize);
    const Status selected = document.evaluatePath(path);
    const Result<std::string> updated = XmlSubtreeWriter().setPathValue(document.root(), path, "<\"");
    const std::string file = toDomFile(document.store());
    fuzz::require(fromDomFile(file).has_value(), "a saved tree loads");
    return concat({log.events, parsed.ok() ? log.input : parsed.text(), selected.text(), document.xpathText(),
                   document.current().subtreeText(), updated.ok() ? *updated : "", file});
}

/// The tree as its file, which holds every name and text. The kept text, when there is one, is where most come from.
std::string treeFile(XmlOptions options, bool keepText, std::string_view text) {
    options.keepOriginalText = keepText;
    XmlParser parser(options);
    if (parser.feed(text).ok())
        parser.finishParse().ignore();
    return toDomFile(parser.document().store());
}

} // namespace

CORVANE_FUZZ(input) {
    const unsigned switches = fuzz::takeByte(input);
    const unsigned mode = fuzz::takeByte(input);
    const XmlOptions options = optionsFrom(switches, mode % encodingCount);
    const std::size_t pieceSize = mode / encodingCount % 8 + 1;
    const std::string_view path = takeUntil(input, '\n');
    fuzz::require(observe(options, input, input.size(), path) == observe(options, input, pieceSize, path),
                  "the result does not depend on the pieces");
    // Closing an element that is no SGML container moves the offsets of the kept text only.
    if (options.sgmlContainers.empty())
        fuzz::require(treeFile(options, true, input) == treeFile(options, false, input),
                      "the tree does not depend on whether the text is kept");
}
