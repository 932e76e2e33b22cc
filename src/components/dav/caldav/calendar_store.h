// What the CalDAV component holds besides its WebDAV state: one calendar object being built or read, the settings of
// MKCALENDAR and of REPORTs, and what the last calendar request gave back.
#pragma once

#include "components/dav/caldav/caldav_bodies.h"
#include "formats/ical/calendar.h"
#include "formats/ical/report_filter.h"
#include "foundation/status.h"

#include <string>
#include <vector>

namespace corvane {

struct FreeBusyPeriod {
    std::string range;
    std::string type;
};

class CalendarStore {
public:
    CalendarStore() { restoreDefaults(); }

    /// PRODID and VERSION as a fresh component writes them.
    void restoreDefaults();
    /// Forgets the calendar object, but not its custom properties, and the results.
    void resetEvent();
    void resetResults();
    /// resetEvent(), and the settings of MKCALENDAR and REPORTs back to their starting values.
    void clear();

    /// Fails with CORVANE_ERR_INVALID_ENUMERATION outside 0 to 3.
    Status setEventType(int type);
    int eventType() const { return static_cast<int>(calendar.item.eventType); }
    void addCustomProperty(std::string name, std::string value, std::string parameters = {});

    /// The component's own URL, else the href of the resource it came from.
    const std::string& url() const { return calendar.item.url.empty() ? href : calendar.item.url; }

    /// calendarData is the kept text: the one that a PUT sends, with the changes of the fields since it was read.
    Calendar calendar;
    CalendarCollection collection;
    CalendarReportFilter filter;
    bool expandRecurringEvents = false;

    // The results of the last request
    std::string href;
    std::string resourceStatus;
    std::string etag;
    /// The calendar text of the last answer, or of the current resource of a REPORT.
    std::string calendarData;
    std::string serverProductId;
    std::string serverVersion;
    std::vector<FreeBusyPeriod> freeBusy;
};

} // namespace corvane
