#include "components/dav/caldav/caldav_bodies.h"

#include "components/dav/dav_prefixes.h"
#include "formats/ical/calendar_writer.h"
#include "formats/xml/writing/xml_body_writer.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <initializer_list>
#include <utility>

namespace corvane {
namespace {

using Attribute = std::pair<std::string_view, std::string_view>;

enum class Space { Dav, CalDav };

/// One body: tags and elements, each followed by CR LF.
class CalDavBody {
public:
    static Result<CalDavBody> start(std::span<const DavNamespace> namespaces, std::string_view root) {
        Result<DavPrefixes> found = DavPrefixes::from(namespaces);
        CORVANE_TRY(found);
        found->require(davNamespaceUri, "D");
        found->require(calDavNamespaceUri, "C");
        CalDavBody body(std::move(*found));
        body.writer().declaration();
        body.text_ += crlf;
        body.writer().openTag(body.prefix(Space::CalDav), root);
        XmlBodyWriter writer = body.writer();
        body.prefixes_.declare(writer);
        body.writer().closeTag();
        body.text_ += crlf;
        return body;
    }

    void open(Space space, std::string_view name, std::initializer_list<Attribute> attributes = {}) {
        openTag(space, name, attributes);
        writer().closeTag();
        text_ += crlf;
    }

    void close(Space space, std::string_view name) {
        writer().endTag(prefix(space), name);
        text_ += crlf;
    }

    /// An empty element when the text is empty. Attributes without a value are left out.
    void element(Space space, std::string_view name, std::string_view text,
                 std::initializer_list<Attribute> attributes = {}) {
        openTag(space, name, attributes);
        if (text.empty()) {
            text_ += "/>";
        } else {
            writer().closeTag();
            writer().content(text, XmlBodyWriter::Content::Escaped);
            writer().endTag(prefix(space), name);
        }
        text_ += crlf;
    }

    /// Nothing when both ends are open.
    void range(std::string_view name, std::string_view start, std::string_view end) {
        if (!start.empty() || !end.empty())
            element(Space::CalDav, name, {}, {{"start", start}, {"end", end}});
    }

    /// Calendar text, as CDATA that no "]]>" in it can end.
    void calendarText(Space space, std::string_view name, std::string_view text) {
        openTag(space, name, {});
        writer().closeTag();
        text_ += "<![CDATA[";
        for (std::size_t end; (end = text.find("]]>")) != std::string_view::npos; text.remove_prefix(end + 2))
            append(text_, {text.substr(0, end + 2), "]]><![CDATA["});
        text_ += text;
        text_ += "]]>";
        close(space, name);
    }

    void markup(std::string_view text) { text_ += text; }

    std::string take(std::string_view root) {
        close(Space::CalDav, root);
        return std::move(text_);
    }

private:
    explicit CalDavBody(DavPrefixes prefixes) : prefixes_(std::move(prefixes)) {}

    /// Made afresh, since a body moves.
    XmlBodyWriter writer() { return XmlBodyWriter(text_); }

    std::string_view prefix(Space space) const {
        return prefixes_.prefixOf(space == Space::Dav ? davNamespaceUri : calDavNamespaceUri);
    }

    void openTag(Space space, std::string_view name, std::initializer_list<Attribute> attributes) {
        writer().openTag(prefix(space), name);
        for (const auto& [attribute, value] : attributes)
            if (!value.empty())
                writer().attribute(attribute, value);
    }

    DavPrefixes prefixes_;
    std::string text_;
};

constexpr std::string_view componentNames[] = {"VEVENT", "VTODO", "VJOURNAL", "VFREEBUSY"};

void writeWantedData(CalDavBody& body, const CalendarReportFilter& filter, bool expandRecurrences) {
    const bool dateRange = !filter.startDate.empty() || !filter.endDate.empty();
    const bool recurrenceRange = !filter.recurrenceStart.empty() || !filter.recurrenceEnd.empty();
    if (filter.componentType == ReportComponentType::FreeBusy && filter.returnCalendarData && dateRange) {
        body.open(Space::CalDav, "calendar-data");
        body.range("limit-freebusy-set", filter.startDate, filter.endDate);
        body.close(Space::CalDav, "calendar-data");
    } else if (recurrenceRange) {
        body.open(Space::CalDav, "calendar-data");
        body.range(expandRecurrences ? "expand" : "limit-recurrence-set", filter.recurrenceStart, filter.recurrenceEnd);
        body.close(Space::CalDav, "calendar-data");
    } else {
        body.element(Space::Dav, "getetag", {});
        if (filter.returnCalendarData)
            body.element(Space::CalDav, "calendar-data", {});
    }
}

void writeFilter(CalDavBody& body, const CalendarReportFilter& filter) {
    body.open(Space::CalDav, "filter");
    body.open(Space::CalDav, "comp-filter", {{"name", "VCALENDAR"}});
    const auto type = static_cast<std::size_t>(filter.componentType);
    const bool typed = type < std::size(componentNames);
    if (typed)
        body.open(Space::CalDav, "comp-filter", {{"name", componentNames[type]}});
    body.range("time-range", filter.startDate, filter.endDate);
    if (!filter.alarmStart.empty() || !filter.alarmEnd.empty()) {
        body.open(Space::CalDav, "comp-filter", {{"name", "VALARM"}});
        body.range("time-range", filter.alarmStart, filter.alarmEnd);
        body.close(Space::CalDav, "comp-filter");
    }
    if (!filter.uid.empty()) {
        body.open(Space::CalDav, "prop-filter", {{"name", "UID"}});
        body.element(Space::CalDav, "text-match", filter.uid);
        body.close(Space::CalDav, "prop-filter");
    }
    for (const PropFilter& each : parsePropFilters(filter.customFilter)) {
        if (each.value.empty()) {
            body.element(Space::CalDav, "prop-filter", {}, {{"name", each.name}});
            continue;
        }
        // On the prop-filter, where RFC 4791 has no such attribute and servers ignore it; on text-match this
        // collation would have to be supported.
        body.open(Space::CalDav, "prop-filter", {{"name", each.name}, {"collation", "i;ascii-octet"}});
        body.element(Space::CalDav, "text-match", each.value);
        body.close(Space::CalDav, "prop-filter");
    }
    if (typed)
        body.close(Space::CalDav, "comp-filter");
    body.close(Space::CalDav, "comp-filter");
    body.close(Space::CalDav, "filter");
}

} // namespace

std::vector<PropFilter> parsePropFilters(std::string_view text) {
    std::vector<PropFilter> filters;
    while (!text.empty()) {
        std::string_view item = takeUntil(text, ',');
        const std::string_view name = takeUntil(item, '=');
        filters.push_back({std::string(name), std::string(item)});
        while (!text.empty() &&
               (static_cast<unsigned char>(text.front()) < 0x20 || static_cast<unsigned char>(text.front()) >= 0x80))
            text.remove_prefix(1);
    }
    return filters;
}

Result<std::string> buildFreeBusyQuery(std::span<const DavNamespace> namespaces, const CalendarReportFilter& filter) {
    constexpr std::string_view root = "free-busy-query";
    Result<CalDavBody> body = CalDavBody::start(namespaces, root);
    CORVANE_TRY(body);
    body->range("time-range", filter.startDate, filter.endDate);
    return body->take(root);
}

Result<std::string> buildCalendarQuery(std::span<const DavNamespace> namespaces, const CalendarReportFilter& filter,
                                       bool expandRecurrences) {
    const bool freeBusyData = filter.componentType == ReportComponentType::FreeBusy && filter.returnCalendarData &&
                              (!filter.startDate.empty() || !filter.endDate.empty());
    const bool recurrenceRange = !filter.recurrenceStart.empty() || !filter.recurrenceEnd.empty();
    if (!freeBusyData && recurrenceRange && !filter.returnCalendarData)
        return fail(CORVANE_ERR_CALDAV_REPORT_FILTER,
                    "The ReturnCalendarData property must be true when filtering by Recurrence dates.");

    constexpr std::string_view root = "calendar-query";
    Result<CalDavBody> body = CalDavBody::start(namespaces, root);
    CORVANE_TRY(body);
    body->open(Space::Dav, "prop");
    writeWantedData(*body, filter, expandRecurrences);
    body->close(Space::Dav, "prop");
    writeFilter(*body, filter);
    body->markup(filter.trailingText);
    return body->take(root);
}

Result<std::string> buildMakeCalendarBody(std::span<const DavNamespace> namespaces,
                                          const CalendarCollection& collection, const Calendar& calendar) {
    constexpr std::string_view root = "mkcalendar";
    Result<CalDavBody> body = CalDavBody::start(namespaces, root);
    CORVANE_TRY(body);
    body->open(Space::Dav, "set");
    body->open(Space::Dav, "prop");
    if (!collection.displayName.empty())
        body->element(Space::Dav, "displayname", collection.displayName);
    if (const std::string& description = calendar.item.description; !description.empty()) {
        const std::string_view language =
            collection.descriptionLanguage.empty() ? std::string_view("en") : collection.descriptionLanguage;
        body->element(Space::CalDav, "calendar-description", description, {{"xml:lang", language}});
    }
    if (calendar.timeZone.isSet()) {
        std::string zone;
        appendContentLine(zone, "BEGIN", "VCALENDAR");
        appendContentLine(zone, "PRODID", calendar.productId);
        appendContentLine(zone, "VERSION", calendar.version);
        writeTimeZoneBlock(zone, calendar.timeZone);
        appendContentLine(zone, "END", "VCALENDAR");
        body->calendarText(Space::CalDav, "calendar-timezone", zone);
    }
    if (!collection.dataContentType.empty()) {
        body->open(Space::CalDav, "supported-calendar-data");
        body->element(Space::CalDav, "calendar-data", {},
                      {{"version", calendar.version}, {"content-type", collection.dataContentType}});
        body->close(Space::CalDav, "supported-calendar-data");
    }
    const std::pair<std::string_view, int> limits[] = {
        {"max-instances", collection.maxInstances},
        {"max-resource-size", collection.maxResourceSize},
        {"max-attendees-per-instance", collection.maxAttendeesPerInstance}};
    for (const auto& [name, limit] : limits)
        if (limit >= 1)
            body->element(Space::CalDav, name, std::to_string(limit));
    if (!collection.maxDateTime.empty())
        body->element(Space::CalDav, "max-date-time", collection.maxDateTime);
    if (!collection.minDateTime.empty())
        body->element(Space::CalDav, "min-date-time", collection.minDateTime);
    body->close(Space::Dav, "prop");
    body->close(Space::Dav, "set");
    return body->take(root);
}

} // namespace corvane
