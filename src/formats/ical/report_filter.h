// What a CalDAV REPORT asks for (RFC 4791 sections 7.8 and 7.10). An empty text restricts nothing.
#pragma once

#include <string>

namespace corvane {

enum class ReportComponentType { Event = 0, Todo = 1, Journal = 2, FreeBusy = 3, Any = 4 };

struct CalendarReportFilter {
    ReportComponentType componentType = ReportComponentType::Event;
    std::string startDate;
    std::string endDate;
    std::string alarmStart;
    std::string alarmEnd;
    /// The range in which recurrences are expanded, or to which they are limited.
    std::string recurrenceStart;
    std::string recurrenceEnd;
    std::string uid;
    /// Property filters: NAME or NAME=text, with commas between them.
    std::string customFilter;
    /// Markup that follows the filter element unchanged.
    std::string trailingText;
    /// Kept as the host gives it; any value but 0 asks for the calendar data.
    int returnCalendarData = 1;
};

} // namespace corvane
