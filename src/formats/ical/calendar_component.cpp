/*
 * Turns iCalendar text into one flat vector of lines and reads that vector as a tree. Parsing
 * matches BEGIN with END and records on the BEGIN line how many lines its component covers; the
 * component methods then go from sibling to sibling by adding that extent. Components are views
 * that point into the document's vector, so the document has to outlive them. The byte range kept
 * with a line lets a caller change the original text in place.
 */
#include "formats/ical/calendar_component.h"

#include "formats/xml/xml_error.h"
#include "foundation/escapes/quoting.h"
#include "foundation/escapes/xml_escape.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/utf8.h"

namespace corvane {
namespace {

constexpr std::size_t maxDepth = 256;

bool isBegin(const ContentLine& line) {
    return line.name == "BEGIN";
}

bool isEnd(const ContentLine& line) {
    return line.name == "END";
}

void appendPropertyElement(std::string& xml, const ContentLine& line) {
    append(xml, {"<", line.name});
    for (std::string_view parameters = line.parameters; !parameters.empty();) {
        const CalendarParameter parameter = takeCalendarParameter(parameters);
        // Such a name could not stand as an attribute name, so the parameter is left out of the
        // trace.
        if (!isCalendarName(parameter.name))
            continue;
        append(xml, {" ", parameter.name, "=\""});
        appendXmlEscaped(xml, withoutQuotes(parameter.value));
        xml += '"';
    }
    xml += '>';
    appendXmlEscaped(xml, line.value);
    append(xml, {"</", line.name, ">", crlf});
}

} // namespace

SourceRange CalendarComponent::source() const {
    return {beginLine().begin, endLine().end};
}

SourceRange CalendarComponent::beginLine() const {
    return begin_->source;
}

SourceRange CalendarComponent::endLine() const {
    // The extent counts both BEGIN and END: with an extent of 4, the END is begin_[3]. For a
    // component that was not found, begin_ is null and this must not be called.
    return begin_[begin_->extent - 1].source;
}

std::size_t CalendarComponent::propertiesEnd() const {
    for (std::size_t i = 0; i < lines_.size(); i += lines_[i].extent)
        if (isBegin(lines_[i]))
            return lines_[i].source.begin;
    return endLine().begin;
}

// The cast holds for lines that live in a CalendarDocument, as properties() hands out. The empty
// line that property() gives for a missing name is a plain ContentLine and must not be passed.
SourceRange CalendarComponent::sourceOf(const ContentLine& property) {
    return static_cast<const Line&>(property).source;
}

std::vector<CalendarComponent> CalendarComponent::components() const {
    std::vector<CalendarComponent> found;
    // Adding the extent jumps from a BEGIN to the line after its END, so nested components are not
    // listed.
    for (std::size_t i = 0; i < lines_.size(); i += lines_[i].extent)
        if (isBegin(lines_[i]))
            found.push_back(CalendarComponent(lines_[i]));
    return found;
}

CalendarComponent CalendarComponent::component(std::string_view name) const {
    for (const CalendarComponent& component : components())
        if (component.name() == name)
            return component;
    return {};
}

std::vector<const ContentLine*> CalendarComponent::properties() const {
    std::vector<const ContentLine*> found;
    for (std::size_t i = 0; i < lines_.size(); i += lines_[i].extent)
        if (!isBegin(lines_[i]))
            found.push_back(&lines_[i]);
    return found;
}

std::vector<const ContentLine*> CalendarComponent::properties(std::string_view name) const {
    auto found = properties();
    std::erase_if(found, [&](const ContentLine* line) { return line->name != name; });
    return found;
}

const ContentLine& CalendarComponent::property(std::string_view name) const {
    static const ContentLine missing;
    const auto found = properties(name);
    return found.empty() ? missing : *found.front();
}

std::string CalendarComponent::toXml() const {
    std::string xml;
    // Goes through the lines one by one, not by extent, so nested components and their END lines
    // are written too.
    for (const ContentLine& line : lines_) {
        if (isBegin(line) || isEnd(line))
            append(xml, {isBegin(line) ? "<" : "</", line.value, ">", crlf});
        else
            appendPropertyElement(xml, line);
    }
    return name_.empty() ? xml : concat({"<", name_, ">", crlf, xml, "</", name_, ">"});
}

Result<CalendarDocument> CalendarDocument::parse(std::string_view text) {
    CalendarDocument document;
    auto& lines = document.lines_;
    std::vector<std::size_t> openBegins;
    // Taken before the byte order mark is dropped, so that positions count from the start of the
    // text as passed in.
    const std::size_t length = text.size();
    for (text = withoutByteOrderMark(text); !text.empty();) {
        const std::size_t begin = length - text.size();
        ContentLine line = takeContentLine(text);
        if (line.name.empty() && line.value.empty())
            continue;
        // Lets END:vevent close BEGIN:VEVENT.
        if (isBegin(line) || isEnd(line))
            line.value = toUpper(line.value);
        if (!isCalendarName(isBegin(line) ? line.value : line.name))
            return xmlFailure(CORVANE_ERR_XML_MARKUP);

        if (isBegin(line)) {
            // 256 components may be open at once; one more BEGIN inside them fails.
            if (openBegins.size() == maxDepth)
                return xmlFailure(CORVANE_ERR_XML_TOO_DEEP);
            openBegins.push_back(lines.size());
        } else if (isEnd(line)) {
            if (openBegins.empty() || lines[openBegins.back()].value != line.value)
                return xmlFailure(CORVANE_ERR_XML_UNBALANCED_TAG, line.value);
            // The END is not in the vector yet and will get the index lines.size(). With the BEGIN
            // at 2 and the END going to 5, the extent is 5 + 1 - 2 = 4.
            lines[openBegins.back()].extent = lines.size() + 1 - openBegins.back();
            openBegins.pop_back();
        }
        lines.push_back({std::move(line), 1, {begin, length - text.size()}});
    }
    if (!openBegins.empty())
        return xmlFailure(CORVANE_ERR_XML_UNCLOSED_ELEMENTS);
    // Properties without a component are refused, while a text of blank lines leaves the vector
    // empty and passes.
    if (!lines.empty() && document.whole().components().empty())
        return xmlFailure(CORVANE_ERR_XML_MARKUP);
    return document;
}

} // namespace corvane
