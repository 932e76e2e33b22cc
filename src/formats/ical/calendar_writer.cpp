/*
 * Text is built in layers: fieldLines turns one field into content lines, writeFields does so for
 * a whole table, and the block writers put BEGIN and END around the result. writeCalendar and
 * exportCalendar sit on top and choose by calendarData: if it is empty the text comes from the
 * fields, otherwise from writeEditedCalendar. The block writers append to a string that the caller
 * owns, and a failure travels up as a Status. An item that fails midway may leave part of its
 * block in that string, which writeFromFields then discards.
 */
#include "formats/ical/calendar_writer.h"

#include "formats/ical/calendar_edit.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/utf8.h"

#include <span>

namespace corvane {
namespace {

template <typename Record>
void writeFields(std::string& out, const Record& record, std::span<const CalendarField<Record>> fields,
                 std::string_view tzid = {}) {
    for (const CalendarField<Record>& field : fields)
        std::visit(
            [&](auto member) {
                // Only the CalendarTime overload takes a zone as its last argument. For a string
                // or a number the same position means parameters, so passing tzid there would
                // write it into the line as one.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*member)>, CalendarTime>)
                    appendContentLines(out, fieldLines(field.name, field.kind, record.*member, tzid));
                else
                    appendContentLines(out, fieldLines(field.name, field.kind, record.*member));
            },
            field.member);
}

/// The local times of a built item are in the zone that it comes with.
Status writeItem(std::string& out, const CalendarItem& item, std::span<const CustomProperty> customProperties,
                 std::string_view tzid) {
    // Tested before the first append, so a refused item adds nothing to out.
    if (item.eventType == CalendarItemType::FreeBusy)
        return fail(CORVANE_ERR_INVALID_ENUMERATION, "You cannot Put VFREEBUSY events.");
    const auto type = static_cast<std::size_t>(item.eventType);
    // A type outside the table is written as VEVENT rather than used as an index.
    const std::string_view name = type < itemTypeNames.size() ? itemTypeNames[type] : itemTypeNames.front();

    appendContentLine(out, "BEGIN", name);
    writeFields<CalendarItem>(out, item, itemFields, tzid);
    for (const CalendarAlarm& alarm : item.alarms)
        CORVANE_TRY(writeAlarm(out, alarm));
    for (const CustomProperty& line : customProperties)
        appendContentLine(out, line.name, line.value, line.parameters);
    appendContentLine(out, "END", name);
    return {};
}

// An empty method writes no METHOD line, because appendContentLine skips empty values;
// writeCalendar relies on that.
Result<std::string> writeFromFields(const Calendar& calendar, std::string_view method) {
    std::string out;
    appendContentLine(out, "BEGIN", "VCALENDAR");
    appendContentLine(out, "PRODID", calendar.productId);
    appendContentLine(out, "VERSION", calendar.version);
    appendContentLine(out, "METHOD", method);
    writeTimeZoneBlock(out, calendar.timeZone);
    CORVANE_TRY(writeItem(out, calendar.item, calendar.customProperties, calendar.timeZone.tzid));
    appendContentLine(out, "END", "VCALENDAR");
    return out;
}

// The scan runs on past BEGIN:VCALENDAR to the end, because a METHOD line found further down means
// that the text goes back unchanged.
Result<std::string> withMethod(std::string_view text, std::string_view method) {
    std::string_view head;
    for (std::string_view rest = withoutByteOrderMark(text); !rest.empty();) {
        const ContentLine line = takeContentLine(rest);
        if (line.name == "METHOD")
            return std::string(text);
        // rest is always a tail of text, so the difference in size is the offset just past this
        // line, with a byte order mark in front counted in.
        if (head.empty() && line.name == "BEGIN" && equalsNoCase(line.value, "VCALENDAR"))
            head = text.substr(0, text.size() - rest.size());
    }
    if (head.empty())
        return fail(CORVANE_ERR_CALENDAR_EXPORT, "Unable to export this calendar. Missing BEGIN:VCALENDAR.");
    // The insertion goes before the line end of BEGIN:VCALENDAR, whose own line end then closes
    // the METHOD line. This also works when the text stops right after BEGIN:VCALENDAR without a
    // line end.
    const std::size_t lineEnd = head.find_last_not_of(crlf) + 1;
    return concat({text.substr(0, lineEnd), crlf, "METHOD:", method, text.substr(lineEnd)});
}

} // namespace

Result<std::string> writeCalendar(const Calendar& calendar) {
    return calendar.calendarData.empty() ? writeFromFields(calendar, {}) : writeEditedCalendar(calendar);
}

Result<std::string> exportCalendar(const Calendar& calendar) {
    constexpr std::string_view method = "REQUEST";
    if (calendar.calendarData.empty())
        return writeFromFields(calendar, method);
    const Result<std::string> edited = writeEditedCalendar(calendar);
    CORVANE_TRY(edited);
    return withMethod(*edited, method);
}

// "20240101,20240108" gives two lines as LineEach but one as List. Empty pieces are left out, so
// ",," gives no line as LineEach.
std::vector<ContentLine> fieldLines(std::string_view name, FieldKind kind, std::string_view value,
                                    std::string_view parameters) {
    std::vector<ContentLine> lines;
    const auto add = [&](std::string_view piece) {
        if (!piece.empty())
            lines.push_back({std::string(name), std::string(parameters), std::string(piece)});
    };
    if (kind == FieldKind::Text) {
        add(escapeCalendarText(value));
    } else if (kind == FieldKind::LineEach) {
        for (const std::string_view piece : splitCalendarList(value))
            add(piece);
    } else {
        add(value);
    }
    return lines;
}

// Zero is a value here and gives "0", so a caller for whom 0 means unset has to test before the
// call, as writeAlarm does for REPEAT.
std::vector<ContentLine> fieldLines(std::string_view name, FieldKind kind, int number, std::string_view parameters) {
    return fieldLines(name, kind, std::to_string(number), parameters);
}

// Parameters apply to a whole content line, so each run needs a line of its own, even for a List:
// dates in two zones cannot share one.
std::vector<ContentLine> fieldLines(std::string_view name, FieldKind kind, const CalendarTime& time,
                                    std::string_view tzid) {
    std::vector<ContentLine> lines;
    for (const CalendarTime::Run& run : time.runsInZone(tzid)) {
        auto runLines = fieldLines(name, kind, run.values, run.parameters);
        lines.insert(lines.end(), runLines.begin(), runLines.end());
    }
    return lines;
}

void appendContentLines(std::string& out, std::span<const ContentLine> lines) {
    for (const ContentLine& line : lines)
        appendContentLine(out, line.name, line.value, line.parameters);
}

Status checkAlarm(const CalendarAlarm& alarm) {
    if (trim(alarm.trigger.text()).empty())
        return fail(CORVANE_ERR_ALARM_TRIGGER, "An AlarmTrigger is required for each alarm.");
    // A duration of "PT5M" with a repeat of 0 fails, and so does an empty duration with a repeat
    // of 2.
    if (alarm.duration.empty() ? alarm.repeat > 0 : alarm.repeat == 0)
        return fail(CORVANE_ERR_ALARM_REPEAT, "AlarmDuration and AlarmRepeat must both have a value, or both be 0.");
    // writeAlarm indexes alarmActionNames with this value, so the bound has to be tested before
    // that. The cast makes a negative value large, and it fails here too.
    if (static_cast<std::size_t>(alarm.action) >= alarmActionNames.size())
        return fail(CORVANE_ERR_INVALID_ENUMERATION, "Invalid enumeration.");
    return {};
}

// An alarm without an action returns before the check, so its missing trigger is no error. The
// check comes before the first append, so a failing alarm leaves out as it was.
Status writeAlarm(std::string& out, const CalendarAlarm& alarm) {
    if (alarm.action == AlarmAction::None)
        return {};
    CORVANE_TRY(checkAlarm(alarm));

    appendContentLine(out, "BEGIN", "VALARM");
    appendContentLines(out, fieldLines("TRIGGER", FieldKind::Single, alarm.trigger));
    appendContentLine(out, "DURATION", alarm.duration);
    if (alarm.repeat != 0)
        appendContentLines(out, fieldLines("REPEAT", FieldKind::Single, alarm.repeat));
    appendContentLine(out, "ACTION", alarmActionNames[static_cast<std::size_t>(alarm.action)]);
    // What is written depends on the action: an audio alarm gets only the attachment, a display
    // alarm only the description, and an email alarm gets those two plus summary and attendee.
    if (alarm.action == AlarmAction::Email)
        appendContentLines(out, fieldLines("SUMMARY", FieldKind::Text, alarm.summary));
    if (alarm.action != AlarmAction::Audio)
        appendContentLines(out, fieldLines("DESCRIPTION", FieldKind::Text, alarm.description));
    if (alarm.action == AlarmAction::Email)
        appendContentLine(out, "ATTENDEE", alarm.attendee);
    if (alarm.action != AlarmAction::Display)
        appendContentLine(out, "ATTACH", alarm.attachment, calendarParameter("FMTTYPE", trim(alarm.attachmentType)));
    appendContentLine(out, "END", "VALARM");
    return {};
}

void writeObservance(std::string& out, std::string_view name, const ZoneObservance& observance) {
    if (!observance.isSet())
        return;
    appendContentLine(out, "BEGIN", name);
    // No zone is passed, because the start of an observance is a local time that must stand
    // without a TZID.
    writeFields<ZoneObservance>(out, observance, observanceFields);
    appendContentLine(out, "END", name);
}

void writeTimeZoneBlock(std::string& out, const CalendarObject& zone) {
    if (!zone.isSet())
        return;
    appendContentLine(out, "BEGIN", "VTIMEZONE");
    writeFields<CalendarObject>(out, zone, zoneFields);
    writeObservance(out, "STANDARD", zone.standard);
    writeObservance(out, "DAYLIGHT", zone.daylight);
    appendContentLine(out, "END", "VTIMEZONE");
}

} // namespace corvane
