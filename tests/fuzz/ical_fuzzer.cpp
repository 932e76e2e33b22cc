// Whatever was read from iCalendar text can be edited and written, and then reads as the same item. A text that was
// kept goes back as it came, and with an edit it is still a calendar that holds the edit.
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

void checkEdited(std::string_view input, const CalendarComponent& calendar) {
    const auto items = calendarItems(calendar);
    const std::size_t index = editedItemIndex(items);
    Calendar kept;
    kept.timeZone = readTimeZone(calendar).value_or(CalendarObject());
    if (!items.empty())
        kept.takeItem(readComponent(items[index]), readUnmodelledProperties(items[index]));
    kept.keepText(std::string(input), index);
    // An empty text is none, and the object is built from the fields.
    if (input.empty())
        return;
    const auto unchanged = writeCalendar(kept);
    fuzz::require(unchanged.ok() && *unchanged == input, "an unchanged text goes back as it came");

    kept.item.summary = "Edited";
    appendToCalendarList(kept.item.attendees, "mailto:new@example.org");
    kept.item.exDates.set(kept.item.rDate.text());
    kept.item.priority += 1;
    if (!kept.item.alarms.empty())
        kept.item.alarms.front().action = AlarmAction::None;
    kept.item.alarms.push_back({.action = AlarmAction::Display});
    kept.item.alarms.back().trigger.set("-PT5M");
    if (!kept.customProperties.empty())
        kept.customProperties.front().value += "x";
    kept.timeZone.standard.name += "x";
    const auto text = writeCalendar(kept);
    if (text.failed())
        return;
    const auto document = CalendarDocument::parse(*text);
    fuzz::require(document.ok(), "an edited text can be parsed");
    // A text without an item is written from the fields.
    if (items.empty())
        return;
    const auto edited = calendarItems(document->calendar());
    fuzz::require(edited.size() == items.size(), "it holds as many items");
    fuzz::require(readComponent(edited[index]).summary == "Edited", "the item holds the edit");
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
    checkEdited(input, document->calendar());
    Calendar calendar;
    calendar.timeZone = readTimeZone(document->calendar()).value_or(CalendarObject());
    for (const CalendarComponent& item : calendarItems(document->calendar())) {
        readFreeBusy(item);
        calendar.item = readComponent(item);
        calendar.item.exDates.set(calendar.item.rDate.text());
        checkRewritten(calendar);
    }
}
