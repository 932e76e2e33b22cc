/*
 * Parsed components become records by table: for each row, readFields looks up the lines of that
 * name, and std::visit picks the store overload that fits the type of the member. Choosing a
 * component (calendarItems, mainCalendarItem, editedItemIndex) is apart from reading it
 * (readComponent), so a caller can choose first and read after. Alarms and free/busy lines have no
 * rows in those tables and are read by code of their own.
 */
#include "formats/ical/calendar_reader.h"

#include "formats/ical/calendar_fields.h"
#include "foundation/escapes/quoting.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <algorithm>

namespace corvane {
namespace {

// The position in the table becomes the enumerator, so names must stand in the order of the enum:
// "VTODO", at index 1, gives the enumerator with value 1. The comparison is exact, so a name in
// lower case is not found.
template <typename Enum>
std::optional<Enum> valueNamed(std::span<const std::string_view> names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? std::nullopt : std::optional(static_cast<Enum>(found - names.begin()));
}

void store(std::string& field, const ContentLine& line) {
    appendToCalendarList(field, line.value);
}

void store(int& field, const ContentLine& line) {
    field = leadingInt(line.value);
}

void store(CalendarTime& field, const ContentLine& line) {
    field.add(line.parameters, line.value);
}

// For the kinds that take one line, the loop stops after the first even if its value is empty, so
// a later line of that name never fills the gap. For the other two kinds the string overload joins
// the values: lines "A" and "B" read as "A,B".
template <typename Record>
Record readFields(const CalendarComponent& component, std::span<const CalendarField<Record>> fields) {
    Record record;
    for (const CalendarField<Record>& field : fields) {
        for (const ContentLine* line : component.properties(field.name)) {
            std::visit([&](auto member) { store(record.*member, *line); }, field.member);
            if (field.kind != FieldKind::List && field.kind != FieldKind::LineEach)
                break;
        }
    }
    return record;
}

std::string parameterOf(const ContentLine& line, std::string_view name) {
    return std::string(withoutQuotes(findCalendarParameter(line.parameters, name)));
}

// An action that the table lacks reads as None, and writeAlarm appends nothing for such an alarm.
CalendarAlarm readAlarm(const CalendarComponent& component) {
    const auto valueOf = [&](std::string_view name) { return component.property(name).value; };
    CalendarAlarm alarm{
        .action = valueNamed<AlarmAction>(alarmActionNames, toUpper(valueOf("ACTION"))).value_or(AlarmAction::None),
        .duration = valueOf("DURATION"),
        .repeat = leadingInt(valueOf("REPEAT")),
        .summary = valueOf("SUMMARY"),
        .description = valueOf("DESCRIPTION"),
        .attendee = valueOf("ATTENDEE"),
        .attachment = valueOf("ATTACH"),
        .attachmentType = parameterOf(component.property("ATTACH"), "FMTTYPE"),
    };
    // Stored through CalendarTime rather than as plain text, so that parameters such as RELATED
    // stay with the trigger.
    store(alarm.trigger, component.property("TRIGGER"));
    return alarm;
}

std::optional<CalendarItemType> itemTypeOf(const CalendarComponent& component) {
    return valueNamed<CalendarItemType>(itemTypeNames, component.name());
}

} // namespace

std::vector<CalendarComponent> calendarItems(const CalendarComponent& calendar) {
    auto items = calendar.components();
    std::erase_if(items, [](const CalendarComponent& component) { return !itemTypeOf(component); });
    return items;
}

CalendarComponent mainCalendarItem(const CalendarComponent& calendar) {
    for (const std::string_view name : itemTypeNames)
        if (const CalendarComponent item = calendar.component(name))
            return item;
    return {};
}

// Counting down with i-- > 0 ends at index 0 without wrapping the unsigned type. An empty span
// also gives 0, which is no valid index there, so the caller must test for that first.
std::size_t editedItemIndex(std::span<const CalendarComponent> items) {
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i].properties("RECURRENCE-ID").empty())
            return i;
    return items.empty() ? 0 : items.size() - 1;
}

CalendarItem readComponent(const CalendarComponent& item) {
    auto record = readFields<CalendarItem>(item, itemFields);
    record.eventType = itemTypeOf(item).value_or(CalendarItemType::Event);
    for (const CalendarComponent& component : item.components())
        if (component.name() == "VALARM")
            record.alarms.push_back(readAlarm(component));
    return record;
}

// FREEBUSY is named here because it has no row in itemFields, yet readFreeBusy returns it. A
// second SUMMARY line counts as modelled too, although readFields took only the first.
std::vector<CustomProperty> readUnmodelledProperties(const CalendarComponent& item) {
    const auto modelled = [](std::string_view name) {
        return name == "FREEBUSY" || std::any_of(std::begin(itemFields), std::end(itemFields),
                                                 [&](const auto& field) { return field.name == name; });
    };
    std::vector<CustomProperty> found;
    for (const ContentLine* line : item.properties())
        if (!modelled(line->name))
            found.push_back({*line, CalendarComponent::sourceOf(*line).begin});
    return found;
}

std::optional<CalendarObject> readTimeZone(const CalendarComponent& calendar) {
    const CalendarComponent component = calendar.component("VTIMEZONE");
    if (!component)
        return std::nullopt;
    auto zone = readFields<CalendarObject>(component, zoneFields);
    // A zone without a TZURL, or with an empty one, takes its address from a plain URL property
    // instead.
    if (zone.url.empty())
        zone.url = component.property("URL").value;
    zone.standard = readFields<ZoneObservance>(component.component("STANDARD"), observanceFields);
    zone.daylight = readFields<ZoneObservance>(component.component("DAYLIGHT"), observanceFields);
    zone.wasRead = true;
    return zone;
}

std::vector<FreeBusyLine> readFreeBusy(const CalendarComponent& item) {
    std::vector<FreeBusyLine> lines;
    for (const ContentLine* line : item.properties("FREEBUSY"))
        lines.push_back({parameterOf(*line, "FBTYPE"), line->value});
    return lines;
}

} // namespace corvane
