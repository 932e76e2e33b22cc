// The XML bodies of CalDAV requests (RFC 4791): the calendar-query and free-busy-query REPORTs and MKCALENDAR. Each tag
// stands on a line of its own, under the prefixes that the namespace pairs give DAV: and CalDAV, else D and C. Texts
// are escaped; only the markup that the host appends to a query goes out as it is.
#pragma once

#include "formats/ical/calendar.h"
#include "formats/ical/report_filter.h"
#include "formats/xml/multistatus/multistatus_reader.h"
#include "foundation/status.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view calDavNamespaceUri = "urn:ietf:params:xml:ns:caldav";

/// What MKCALENDAR gives the new collection (RFC 4791 section 5.3.1). An empty text or a number below 1 is left out.
struct CalendarCollection {
    std::string displayName;
    /// Of the description, which is the calendar object's; "en" when empty.
    std::string descriptionLanguage;
    std::string maxDateTime;
    std::string minDateTime;
    /// Of the supported calendar data.
    std::string dataContentType = "text/calendar";
    int maxInstances = 0;
    int maxAttendeesPerInstance = 0;
    int maxResourceSize = 0;
};

struct PropFilter {
    std::string name;
    /// Empty: the property only has to be there.
    std::string value;
};

/// NAME or NAME=text, with commas between them. Control bytes and bytes from 0x80 after a comma are dropped.
std::vector<PropFilter> parsePropFilters(std::string_view text);

Result<std::string> buildFreeBusyQuery(std::span<const DavNamespace> namespaces, const CalendarReportFilter& filter);
/// Fails with CORVANE_ERR_CALDAV_REPORT_FILTER for recurrence dates without calendar data.
Result<std::string> buildCalendarQuery(std::span<const DavNamespace> namespaces, const CalendarReportFilter& filter,
                                       bool expandRecurrences);
/// The calendar gives the description, PRODID, VERSION and time zone.
Result<std::string> buildMakeCalendarBody(std::span<const DavNamespace> namespaces,
                                          const CalendarCollection& collection, const Calendar& calendar);

} // namespace corvane
