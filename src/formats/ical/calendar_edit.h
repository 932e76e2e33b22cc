// A calendar text that was read, written back with what the host has changed in the fields since: the lines of each
// changed field are replaced, removed or added, and every other line goes back as it came, byte for byte.
#pragma once

#include "formats/ical/calendar.h"
#include "foundation/status.h"

#include <string>

namespace corvane {

/// calendarData with the changes. A text that lacks the item read is written from the fields.
Result<std::string> writeEditedCalendar(const Calendar& calendar);

} // namespace corvane
