// The nesting of iCalendar text: components, from BEGIN to END, that hold properties and other components.
#pragma once

#include "formats/ical/content_line.h"
#include "foundation/status.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Where a line or a component stands in the text parsed: its first byte, and the byte after its line end.
struct SourceRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

/// A view of a component's lines, good as long as its CalendarDocument. Names are in upper case. One that was not found
/// is false, and reads as a component with nothing in it.
class CalendarComponent {
public:
    CalendarComponent() = default;
    explicit operator bool() const { return !name_.empty(); }

    std::string_view name() const { return name_; }

    /// From its BEGIN line to its END line. The positions are for a component that was found.
    SourceRange source() const;
    SourceRange beginLine() const;
    SourceRange endLine() const;
    /// Where a property of its own is added: before its first component, or else before its END line.
    std::size_t propertiesEnd() const;
    /// One of its own properties.
    static SourceRange sourceOf(const ContentLine& property);

    std::vector<CalendarComponent> components() const;
    /// The first of that name.
    CalendarComponent component(std::string_view name) const;

    /// Its own properties, not those of the components in it.
    std::vector<const ContentLine*> properties() const;
    std::vector<const ContentLine*> properties(std::string_view name) const;
    /// The first of that name, or an empty line.
    const ContentLine& property(std::string_view name) const;

    /// For tracing: an element for each component and property, with the parameters as attributes.
    std::string toXml() const;

private:
    friend class CalendarDocument;

    struct Line : ContentLine {
        /// How far it is to the next line of the same component: more than 1 only from a BEGIN.
        std::size_t extent = 1;
        SourceRange source;
    };

    explicit CalendarComponent(std::span<const Line> lines) : lines_(lines) {}
    explicit CalendarComponent(const Line& begin)
        : name_(begin.value), begin_(&begin), lines_(&begin + 1, begin.extent - 2) {}

    std::string_view name_;
    /// Its BEGIN line, of which its END line is the last one that the extent covers.
    const Line* begin_ = nullptr;
    /// What stands between its BEGIN and END.
    std::span<const Line> lines_;
};

class CalendarDocument {
public:
    /// Fails unless every line has a name and every BEGIN its END. Only a blank text may be without a component.
    /// The failures are those of XML.
    static Result<CalendarDocument> parse(std::string_view text);

    /// The first VCALENDAR.
    CalendarComponent calendar() const { return whole().component("VCALENDAR"); }
    std::string toXml() const { return whole().toXml(); }

private:
    CalendarComponent whole() const { return CalendarComponent(lines_); }

    std::vector<CalendarComponent::Line> lines_;
};

} // namespace corvane
