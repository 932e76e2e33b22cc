/*
 * Writes a calendar that was read from text back as that text, with just the changed parts
 * replaced. The current fields are compared with the copy kept at reading; a difference becomes an
 * edit on a byte range, found by parsing the kept text again. Edits are collected first and
 * applied together at the end, so the positions in the parsed document stay valid throughout.
 * Several edits can fall on the same position, and they then come out in the order of the calls,
 * which makes the sequence of steps in writeEditedCalendar part of the result.
 */
#include "formats/ical/calendar_edit.h"

#include "formats/ical/calendar_component.h"
#include "formats/ical/calendar_fields.h"
#include "formats/ical/calendar_reader.h"
#include "formats/ical/calendar_writer.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>
#include <map>

namespace corvane {
namespace {

/// The changes to a text: ranges of it, and what takes their place.
class TextEdits {
public:
    explicit TextEdits(std::string_view text) : text_(text) {}

    std::string_view text(SourceRange range) const { return text_.substr(range.begin, range.end - range.begin); }
    void replace(SourceRange range, std::string by) { edits_.push_back({range, std::move(by)}); }
    void insert(std::size_t at, std::string text) { replace({at, at}, std::move(text)); }

    // Copies the text between the edits and puts the replacements in, in one pass. It sorts the
    // edits in place and is for a TextEdits that is done with, hence the rvalue qualifier.
    std::string result() && {
        // What is put in at one place keeps its order.
        std::stable_sort(edits_.begin(), edits_.end(),
                         [](const Edit& a, const Edit& b) { return a.range.begin < b.range.begin; });
        std::string out;
        std::size_t done = 0;
        for (const Edit& edit : edits_) {
            // An edit that begins inside a range already replaced copies nothing before it, but
            // its own text still goes in. After a replacement of 10 to 20, one of 12 to 15 adds
            // its text, and copying resumes at 20.
            out.append(text_.substr(done, edit.range.begin > done ? edit.range.begin - done : 0));
            out += edit.by;
            done = std::max(done, edit.range.end);
        }
        out.append(text_.substr(done));
        return out;
    }

private:
    struct Edit {
        SourceRange range;
        std::string by;
    };

    // Not owned: the text must outlive this object. The ranges are byte offsets into it.
    std::string_view text_;
    // In the order of the calls until result() sorts them by where they begin.
    std::vector<Edit> edits_;
};

// Times are compared by their text form, other values by their own equality.
template <typename Value>
bool same(const Value& now, const Value& before) {
    if constexpr (std::is_same_v<Value, CalendarTime>)
        return now.text() == before.text();
    else
        return now == before;
}

// Compares just the members that the table lists; what a record holds beyond them must be compared
// by the caller.
template <typename Record>
bool sameFields(const Record& now, const Record& before, std::span<const CalendarField<Record>> fields) {
    return std::all_of(fields.begin(), fields.end(), [&](const CalendarField<Record>& field) {
        return std::visit([&](auto member) { return same(now.*member, before.*member); }, field.member);
    });
}

bool sameAlarm(const CalendarAlarm& now, const CalendarAlarm& before) {
    return now.action == before.action && same(now.trigger, before.trigger) && now.duration == before.duration &&
           now.repeat == before.repeat && now.summary == before.summary && now.description == before.description &&
           now.attendee == before.attendee && now.attachment == before.attachment &&
           now.attachmentType == before.attachmentType;
}

// The type and the alarms are compared in addition to the field table. Alarms are compared by
// position, so a changed order counts as a change.
bool sameItem(const CalendarItem& now, const CalendarItem& before) {
    return now.eventType == before.eventType && sameFields<CalendarItem>(now, before, itemFields) &&
           std::equal(now.alarms.begin(), now.alarms.end(), before.alarms.begin(), before.alarms.end(), sameAlarm);
}

/// The lines of a property that a field holds: the first, or all for a field of several.
std::vector<const ContentLine*> linesOf(const CalendarComponent& component, std::string_view name, FieldKind kind) {
    // For a field of one value, further lines of the same name are not returned, so an edit leaves
    // them in the text.
    auto lines = component.properties(name);
    if (kind != FieldKind::List && kind != FieldKind::LineEach && lines.size() > 1)
        lines.resize(1);
    return lines;
}

/// What a new value keeps of the parameters of the line that it replaces. Those of an address tell of the one that it
/// named, and the ALTREP of prose points at another form of the old text.
std::string keptParameters(FieldKind kind, const std::vector<const ContentLine*>& old) {
    if (old.empty() || kind == FieldKind::Address || kind == FieldKind::LineEach)
        return {};
    const std::string& parameters = old.front()->parameters;
    return kind == FieldKind::Text ? withoutCalendarParameter(parameters, "ALTREP") : parameters;
}

/// Puts the lines in the place of the old ones, or where a new property goes. With several values, one that was there
/// already keeps its line as it came.
void replaceLines(TextEdits& edits, const CalendarComponent& component, const std::vector<const ContentLine*>& old,
                  std::span<const ContentLine> lines, FieldKind kind) {
    // A multimap, as the same value may stand on several lines; a line is taken out once used, so
    // it is not copied twice. It stays empty for the other kinds, whose lines are written anew.
    std::multimap<std::string_view, const ContentLine*> unused;
    if (kind == FieldKind::LineEach)
        for (const ContentLine* line : old)
            unused.emplace(line->value, line);
    std::string text;
    for (const ContentLine& line : lines) {
        // With old values A and B and new values B and C, the line of B is copied with its
        // parameters and folding, and C is written fresh. Both go where A stood, and the old line
        // of B is removed.
        if (const auto kept = unused.find(line.value); kept != unused.end()) {
            text += edits.text(CalendarComponent::sourceOf(*kept->second));
            unused.erase(kept);
        } else {
            appendContentLine(text, line.name, line.value, line.parameters);
        }
    }
    if (old.empty()) {
        edits.insert(component.propertiesEnd(), std::move(text));
        return;
    }
    // The new lines all go in at the first old one, and the rest are emptied. Without new lines
    // this removes the property.
    edits.replace(CalendarComponent::sourceOf(*old.front()), std::move(text));
    for (std::size_t i = 1; i < old.size(); ++i)
        edits.replace(CalendarComponent::sourceOf(*old[i]), {});
}

template <typename Value>
void editProperty(TextEdits& edits, const CalendarComponent& component, std::string_view name, FieldKind kind,
                  const Value& value) {
    const auto old = linesOf(component, name, kind);
    // For a time, the parameters of the old line are not handed on, unlike for the other values.
    if constexpr (std::is_same_v<Value, CalendarTime>)
        replaceLines(edits, component, old, fieldLines(name, kind, value), kind);
    else
        replaceLines(edits, component, old, fieldLines(name, kind, value, keptParameters(kind, old)), kind);
}

template <typename Record>
void editFields(TextEdits& edits, const CalendarComponent& component, const Record& now, const Record& before,
                std::span<const CalendarField<Record>> fields) {
    for (const CalendarField<Record>& field : fields)
        std::visit(
            [&](auto member) {
                // A field that did not change makes no edit, so its lines stay as they came, even
                // if they are written in an unusual way.
                if (!same(now.*member, before.*member))
                    editProperty(edits, component, field.name, field.kind, now.*member);
            },
            field.member);
}

void editTimeZone(TextEdits& edits, const CalendarComponent& calendar, const CalendarObject& now,
                  const CalendarObject& before) {
    if (now == before)
        return;
    const CalendarComponent zone = calendar.component("VTIMEZONE");
    // Without a zone in the text there is nothing to edit, so a whole block goes in ahead of the
    // calendar's first component.
    if (!zone) {
        std::string block;
        writeTimeZoneBlock(block, now);
        edits.insert(calendar.propertiesEnd(), std::move(block));
        return;
    }
    // Before the observances: in a zone without components, new properties and new observances are
    // both inserted at the END line, and the properties have to come first.
    editFields<CalendarObject>(edits, zone, now, before, zoneFields);
    const std::pair<std::string_view, ZoneObservance CalendarObject::*> observances[] = {
        {"STANDARD", &CalendarObject::standard}, {"DAYLIGHT", &CalendarObject::daylight}};
    for (const auto& [name, part] : observances) {
        if (now.*part == before.*part)
            continue;
        // An observance found in the text is edited field by field; one that is missing is written
        // whole before the END of the zone.
        if (const CalendarComponent block = zone.component(name)) {
            editFields<ZoneObservance>(edits, block, now.*part, before.*part, observanceFields);
        } else {
            std::string text;
            writeObservance(text, name, now.*part);
            edits.insert(zone.endLine().begin, std::move(text));
        }
    }
}

Status editAlarm(TextEdits& edits, const CalendarComponent& block, const CalendarAlarm& now,
                 const CalendarAlarm& before) {
    if (now.action == AlarmAction::None && before.action != AlarmAction::None) {
        // An alarm without an action is not written.
        edits.replace(block.source(), {});
        return {};
    }
    // One whose action was not known when it was read keeps its ACTION line.
    if (now.action != AlarmAction::None)
        CORVANE_TRY(checkAlarm(now));
    const auto edit = [&](std::string_view name, FieldKind kind, const auto& value) {
        editProperty(edits, block, name, kind, value);
    };
    // The index cannot be that of None here: a change to None has returned above, and None on both
    // sides is no difference.
    if (now.action != before.action)
        edit("ACTION", FieldKind::Single, alarmActionNames[static_cast<std::size_t>(now.action)]);
    if (!same(now.trigger, before.trigger))
        edit("TRIGGER", FieldKind::Single, now.trigger);
    if (now.duration != before.duration)
        edit("DURATION", FieldKind::Single, now.duration);
    // Zero is handed on as an empty value, which stands for a property that is not there.
    if (now.repeat != before.repeat)
        edit("REPEAT", FieldKind::Single, now.repeat == 0 ? std::string() : std::to_string(now.repeat));
    if (now.summary != before.summary)
        edit("SUMMARY", FieldKind::Text, now.summary);
    if (now.description != before.description)
        edit("DESCRIPTION", FieldKind::Text, now.description);
    if (now.attendee != before.attendee)
        edit("ATTENDEE", FieldKind::Address, now.attendee);
    if (now.attachment != before.attachment || now.attachmentType != before.attachmentType) {
        const auto old = linesOf(block, "ATTACH", FieldKind::Single);
        // The type is a parameter of the ATTACH line, so a change of either field rewrites that
        // line. The old FMTTYPE is taken out and the new one put last, while the other parameters
        // stay: X=1 and a new type T give X=1;T.
        std::string parameters =
            old.empty() ? std::string() : withoutCalendarParameter(old.front()->parameters, "FMTTYPE");
        if (const std::string type = calendarParameter("FMTTYPE", trim(now.attachmentType)); !type.empty())
            parameters = parameters.empty() ? type : concat({parameters, ";", type});
        // Not through editProperty, which would keep the old parameters, the former FMTTYPE among
        // them.
        replaceLines(edits, block, old, fieldLines("ATTACH", FieldKind::Single, now.attachment, parameters),
                     FieldKind::Single);
    }
    return {};
}

Status editAlarms(TextEdits& edits, const CalendarComponent& item, const std::vector<CalendarAlarm>& now,
                  const std::vector<CalendarAlarm>& before) {
    auto blocks = item.components();
    std::erase_if(blocks, [](const CalendarComponent& block) { return block.name() != "VALARM"; });
    // Alarms are paired with their blocks by position. With three read and two now, the first two
    // blocks are compared and the third is removed; with four now, the fourth is written as new.
    const std::size_t read = std::min(blocks.size(), before.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (i < read) {
            if (!sameAlarm(now[i], before[i]))
                CORVANE_TRY(editAlarm(edits, blocks[i], now[i], before[i]));
        } else {
            std::string text;
            CORVANE_TRY(writeAlarm(text, now[i]));
            // Alarms added at this one position keep the order of the vector.
            edits.insert(item.endLine().begin, std::move(text));
        }
    }
    for (std::size_t i = now.size(); i < read; ++i)
        edits.replace(blocks[i].source(), {});
    return {};
}

void editCustomProperties(TextEdits& edits, const CalendarComponent& item, const std::vector<CustomProperty>& now,
                          const std::vector<CustomProperty>& before) {
    // Keyed by where a line begins, which is what the origin of a property read refers to.
    std::map<std::size_t, const ContentLine*> lines;
    for (const ContentLine* line : item.properties())
        lines.emplace(CalendarComponent::sourceOf(*line).begin, line);
    // What is left of the properties read, by origin. One that is no longer here was removed by
    // the host.
    std::map<std::size_t, const CustomProperty*> kept;
    for (const CustomProperty& property : now)
        if (property.origin)
            kept.emplace(*property.origin, &property);
    for (const CustomProperty& read : before) {
        const auto line = read.origin ? lines.find(*read.origin) : lines.end();
        if (line == lines.end())
            continue;
        const auto changed = kept.find(*read.origin);
        // A removed property has its line replaced by nothing; a changed one is written anew in
        // the same place. An unchanged one makes no edit.
        if (changed == kept.end() || *changed->second != read) {
            std::string text;
            if (changed != kept.end())
                appendContentLine(text, changed->second->name, changed->second->value, changed->second->parameters);
            edits.replace(CalendarComponent::sourceOf(*line->second), std::move(text));
        }
    }
    // Those that the host had when the text was read were not in it, and stay out.
    std::vector<const CustomProperty*> hosts;
    for (const CustomProperty& property : before)
        if (!property.origin)
            hosts.push_back(&property);
    for (const CustomProperty& added : now) {
        if (added.origin)
            continue;
        // A property that was matched is set to null, so that it accounts for one equal property
        // and no more. If the host had X once and now has it twice, one X is added.
        const auto had = std::find_if(hosts.begin(), hosts.end(),
                                      [&](const CustomProperty* property) { return property && *property == added; });
        if (had != hosts.end()) {
            *had = nullptr;
            continue;
        }
        std::string text;
        appendContentLine(text, added.name, added.value, added.parameters);
        edits.insert(item.propertiesEnd(), std::move(text));
    }
}

} // namespace

// Fails if the kept text does not parse or an alarm cannot be written; the edits made so far are
// then dropped with the local TextEdits. The calendar itself is not changed, so its kept text and
// the copy of the fields still belong together afterwards.
Result<std::string> writeEditedCalendar(const Calendar& calendar) {
    const ReadCalendar& before = calendar.asRead;
    // Without a change the text is returned byte for byte, and not even parsed.
    if (sameItem(calendar.item, before.item) && calendar.customProperties == before.customProperties &&
        calendar.timeZone == before.timeZone)
        return calendar.calendarData;

    const Result<CalendarDocument> document = CalendarDocument::parse(calendar.calendarData);
    CORVANE_TRY(document);
    const CalendarComponent whole = document->calendar();
    const auto items = calendarItems(whole);
    // The text has no item at that index, so there is nothing to edit. The calendar is written
    // from its fields instead, with the text cleared in the copy to mark it as built from nothing.
    if (before.itemIndex >= items.size()) {
        Calendar built = calendar;
        built.calendarData.clear();
        return writeCalendar(built);
    }
    // Comes after the return for an unchanged calendar, so a free/busy item that was read can
    // still be passed on as it is.
    if (calendar.item.eventType == CalendarItemType::FreeBusy)
        return fail(CORVANE_ERR_INVALID_ENUMERATION, "You cannot Put VFREEBUSY events.");

    const CalendarComponent& item = items[before.itemIndex];
    TextEdits edits(calendar.calendarData);
    // Ahead of the type change below: if the item is the calendar's first component, a new zone is
    // inserted exactly where the item's BEGIN line starts, and has to come out before it.
    editTimeZone(edits, whole, calendar.timeZone, before.timeZone);
    editFields<CalendarItem>(edits, item, calendar.item, before.item, itemFields);
    // Before the alarms, which come after the properties.
    editCustomProperties(edits, item, calendar.customProperties, before.customProperties);
    CORVANE_TRY(editAlarms(edits, item, calendar.item.alarms, before.item.alarms));
    // Has to stay last. New alarms are inserted where the END line begins, say at 300, and the new
    // END line replaces the range from 300 on. Equal positions keep the order of the calls, so the
    // other way round the alarms would land after the END.
    if (calendar.item.eventType != before.item.eventType) {
        const auto type = static_cast<std::size_t>(calendar.item.eventType);
        // A value outside the enumeration falls back to the first name instead of reading past the
        // table.
        const std::string_view name = type < itemTypeNames.size() ? itemTypeNames[type] : itemTypeNames.front();
        edits.replace(item.beginLine(), concat({"BEGIN:", name, crlf}));
        edits.replace(item.endLine(), concat({"END:", name, crlf}));
    }
    return std::move(edits).result();
}

} // namespace corvane
