// The lines of iCalendar text: a name, parameters and a value (RFC 5545 section 3.1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct ContentLine {
    std::string name;
    /// As written, without the first ";".
    std::string parameters;
    /// In its iCalendar form, that is with its backslash escapes.
    std::string value;

    bool operator==(const ContentLine&) const = default;
};

/// Takes the next line off the text, unfolded and with its name in upper case. Lines end in CR LF or LF.
ContentLine takeContentLine(std::string_view& text);

/// Appends nothing without a name and a value. A line break becomes "\n" in the value and is left out elsewhere, so the
/// result is always one content line. One longer than 75 bytes is folded between UTF-8 characters.
void appendContentLine(std::string& out, std::string_view name, std::string_view value,
                       std::string_view parameters = {});

/// The text with a backslash before each "," and ";" that has none. Its escapes stay as they are.
std::string escapeCalendarText(std::string_view text);

/// The pieces of a list with commas, trimmed, without the empty ones.
std::vector<std::string_view> splitCalendarList(std::string_view list);
void appendToCalendarList(std::string& list, std::string_view piece);

struct CalendarParameter {
    std::string_view name;
    /// With its quotes, if it has any.
    std::string_view value;
};

CalendarParameter takeCalendarParameter(std::string_view& parameters);
/// The value of a parameter, with its quotes; empty when there is none.
std::string_view findCalendarParameter(std::string_view parameters, std::string_view name);
/// The parameters without those of that name.
std::string withoutCalendarParameter(std::string_view parameters, std::string_view name);
/// NAME=value, quoted if the value holds a separator; empty for an empty value.
std::string calendarParameter(std::string_view name, std::string_view value);

/// Whether the text can name a component, a property or a parameter.
bool isCalendarName(std::string_view text);

} // namespace corvane
