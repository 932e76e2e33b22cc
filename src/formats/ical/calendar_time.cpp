/*
 * The same values are held twice: text_ as one plain list, runs_ split into stretches that share
 * parameters. Reading calls add once for a line, which extends both; set replaces both, matching
 * the new values against the old runs to carry parameters over. runsInZone leaves the object alone
 * and returns runs with a zone filled in for writing.
 */
#include "formats/ical/calendar_time.h"

#include "formats/ical/content_line.h"
#include "foundation/text/ascii.h"

#include <map>

namespace corvane {
namespace {

constexpr std::size_t dateLength = std::string_view("YYYYMMDD").size();
/// Far more than any zone's name needs. Parameters are repeated for each value of a list, so without a bound a peer
/// could make the text grow by the square.
constexpr std::size_t maxParametersLength = 512;

// Exactly eight leading digits count: "20240105T090000" passes, nine digits in a row do not.
bool startsWithDate(std::string_view value) {
    return decimalDigits.span(value) == dateLength;
}

// In a period only the start decides, so "20240105T090000Z/PT1H" is UTC.
bool isUtc(std::string_view value) {
    return endsWithNoCase(takeUntil(value, '/'), "Z");
}

bool isLocalDateTime(std::string_view value) {
    return startsWithDate(value) && value.size() > dateLength && !isUtc(value);
}

// With the zone "TZID=X", "20240105T090000/PT1H" gets "VALUE=PERIOD;TZID=X", while the same start
// with a "Z" gets only "VALUE=PERIOD", since iCalendar allows no TZID on a UTC time.
std::string dateParameters(std::string_view value, std::string_view zone) {
    if (!startsWithDate(value))
        return {};
    if (value.size() == dateLength)
        return "VALUE=DATE";
    const std::string_view keptZone = isUtc(value) ? std::string_view() : zone;
    const bool period = value.find('/') != std::string_view::npos;
    return period ? concat({"VALUE=PERIOD", keptZone.empty() ? "" : ";", keptZone}) : std::string(keptZone);
}

// A trigger is a duration by default, so an absolute time has to be declared, and RELATED has
// meaning only for a duration.
std::string triggerParameters(std::string_view value, std::string_view relation) {
    return std::string(startsWithDate(value) ? "VALUE=DATE-TIME" : relation);
}

} // namespace

void CalendarTime::set(std::string_view text) {
    std::map<std::string_view, std::string_view> parametersOf;
    for (const Run& run : runs_) {
        // emplace keeps the first entry, so a value that occurs in two runs takes the parameters
        // of the earlier one.
        for (const std::string_view value : splitCalendarList(run.values))
            parametersOf.emplace(value, run.parameters);
    }
    const bool trigger = type_ == Type::Duration;
    const std::string kept = inherited(trigger ? "RELATED" : "TZID");
    const auto parametersFor = trigger ? triggerParameters : dateParameters;

    // Built aside because the views in parametersOf point into runs_, which must stay unchanged
    // until the last value is looked up.
    std::vector<Run> runs;
    for (const std::string_view value : splitCalendarList(text)) {
        const auto known = parametersOf.find(value);
        std::string parameters = known != parametersOf.end() ? std::string(known->second) : parametersFor(value, kept);
        if (runs.empty() || runs.back().parameters != parameters)
            runs.push_back({std::move(parameters), {}});
        appendToCalendarList(runs.back().values, value);
    }
    text_ = text;
    runs_ = std::move(runs);
}

void CalendarTime::add(std::string_view parameters, std::string_view values) {
    // Dropped whole, since a cut could leave half a parameter or an open quote.
    if (parameters.size() > maxParametersLength)
        parameters = {};
    runs_.push_back({std::string(parameters), std::string(values)});
    appendToCalendarList(text_, values);
}

std::vector<CalendarTime::Run> CalendarTime::runsInZone(std::string_view tzid) const {
    const std::string zone = calendarParameter("TZID", tzid);
    if (zone.empty() || type_ != Type::DateTime)
        return runs_;
    std::vector<Run> runs;
    for (const Run& run : runs_) {
        // Such a run already says how its values are to be read, so no zone is added to it.
        const bool placed = !findCalendarParameter(run.parameters, "TZID").empty() ||
                            equalsNoCase(findCalendarParameter(run.parameters, "VALUE"), "DATE");
        for (const std::string_view value : splitCalendarList(run.values)) {
            std::string parameters = placed || !isLocalDateTime(value)
                                         ? run.parameters
                                         : concat({run.parameters, run.parameters.empty() ? "" : ";", zone});
            // One run can split here: in zone X, "20240105T090000,20240106T090000Z" becomes a run
            // with "TZID=X" and one without parameters. Only neighbours are merged, which keeps
            // the order of the values.
            if (runs.empty() || runs.back().parameters != parameters)
                runs.push_back({std::move(parameters), {}});
            appendToCalendarList(runs.back().values, value);
        }
    }
    return runs;
}

std::string CalendarTime::inherited(std::string_view name) const {
    for (const Run& run : runs_)
        if (const std::string_view value = findCalendarParameter(run.parameters, name); !value.empty())
            return concat({name, "=", value});
    return {};
}

} // namespace corvane
