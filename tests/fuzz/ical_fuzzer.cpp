// Whatever was read from iCalendar text can be edited and written, and then reads as the same item.
#include "formats/ical/calendar_reader.h"
#include "formats/ical/calendar_writer.h"
#include "fuzz/fuzz.h"

using namespace corvane;

namespace {

void checkRewritten(const Calendar& calendar) {
    const auto text = writeCalendar(calendar);
    if (text.failed())
        return;
    const auto document = CalendarDocument::parse(*text);
    fuzz::require(document.ok(), "what was written can be parsed");
    const auto items = calendarItems(document->calendar());
    fuzz::require(items.size() == 1, "it holds one item");
    const CalendarItem item = readComponent(items.front());
    fuzz::require(item.eventType == calendar.item.eventType && item.sequence == calendar.item.sequence,
                  "it is the same item");
}

} // namespace

CORVANE_FUZZ(input) {
    Calendar imported;
    imported.calendarData = input;
    exportCalendar(imported).status().ignore();

    const auto document = CalendarDocument::parse(input);
    if (document.failed())
        return;
    document->toXml();
    Calendar calendar;
    calendar.timeZone = readTimeZone(document->calendar()).value_or(CalendarObject());
    for (const CalendarComponent& item : calendarItems(document->calendar())) {
        readFreeBusy(item);
        calendar.item = readComponent(item);
        calendar.item.exDates.set(calendar.item.rDate.text());
        checkRewritten(calendar);
    }
}
