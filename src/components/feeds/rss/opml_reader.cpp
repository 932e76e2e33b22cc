#include "components/feeds/rss/opml_reader.h"

#include "components/feeds/feed_file.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"

#include <array>

namespace corvane {
namespace {

constexpr std::array<std::string_view, 8> outlineNames = {"text",   "type",    "title",   "url",
                                                          "xmlUrl", "htmlUrl", "created", "description"};

} // namespace

Status OpmlReader::readFile(const std::string& path) {
    if (reading_)
        return fail(CORVANE_ERR_BUSY, "Busy performing current action.");
    const Result<std::string> text = readFeedFile(path);
    CORVANE_TRY(text);
    return read(*text);
}

Status OpmlReader::read(std::string_view text) {
    if (reading_)
        return fail(CORVANE_ERR_BUSY, "Busy performing current action.");
    const ScopedValue reading(reading_, true);
    current_ = {};
    CORVANE_TRY(parser_.parse(text, XmlMarkup::Required));
    const XmlNode root = parser_.document().root();
    if (root.qualifiedName() != "opml")
        return fail(CORVANE_ERR_OPML_ROOT, "Missing OPML root element.");
    for (const XmlNode field : root.findChild("head").children())
        events_.fire(Event::OpmlHeader, field.qualifiedName(), field.text());
    for (const XmlNode outline : root.findChild("body").children())
        if (outline.qualifiedName() == "outline")
            readOutline(outline, 0);
    current_ = {};
    return {};
}

void OpmlReader::readOutline(XmlNode outline, int level) {
    std::array<std::string, outlineNames.size()> known;
    std::string others;
    for (int index = 0; index < outline.attributeCount(); ++index) {
        const XmlAttribute attribute = outline.attribute(index);
        const auto name = std::ranges::find(outlineNames, attribute.localName);
        if (name != outlineNames.end())
            known[static_cast<std::size_t>(name - outlineNames.begin())] = attribute.value;
        else
            append(others, {others.empty() ? "" : ",", attribute.localName});
    }
    current_ = outline;
    events_.fire(Event::OpmlOutline, level, known[0], known[1], known[2], known[3], known[4], known[5], known[6],
                 known[7], others);
    // The document is the reader's own and no event can replace it, so the outline is still there.
    for (const XmlNode child : outline.children())
        if (child.qualifiedName() == "outline")
            readOutline(child, level + 1);
}

std::string OpmlReader::attribute(std::string_view name) const {
    if (const auto value = current_.findAttribute(name))
        return std::string(*value);
    return {};
}

} // namespace corvane
