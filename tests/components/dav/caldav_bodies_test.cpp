/*
 * Checks the XML bodies of CalDAV requests and the splitting of custom property filters. Where the
 * exact text matters, a test compares it with lines put together by linesOf, which fixes element
 * order, line ends and escaping. Where only the meaning matters, as with prefixes and CDATA,
 * readByPython parses the body and the test compares the tree. Refused input is checked through
 * outcomeOf.
 */
#include "components/dav/caldav/caldav_bodies.h"
#include "support/process.h"
#include "support/status.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::HasSubstr;

// The order counts: the expected root elements declare D before C.
const std::vector<DavNamespace> fresh = {{"D", "DAV:"}, {"C", std::string(calDavNamespaceUri)}};

// Every line ends with CRLF, the last one included, so a body without a final line break does not
// match.
std::string linesOf(std::initializer_list<std::string_view> lines) {
    std::string text = R"(<?xml version="1.0" encoding="utf-8"?>)"
                       "\r\n";
    for (const std::string_view line : lines)
        append(text, {line, "\r\n"});
    return text;
}

// A failed build gives its description, so the comparison prints the reason and no empty result is
// dereferenced.
std::string textOf(const Result<std::string>& result) {
    return result.ok() ? *result : result.status().description();
}

/// Each element as an independent parser reads it: its namespace and local name, its attributes and its text.
std::string readByPython(std::string_view body) {
    // Leaves out xmlns declarations and sorts the attributes, so the choice of prefix and the
    // order do not show. Text and CDATA children are joined, which hides where a section was
    // split. An element without text prints an empty last argument, hence the space at the end of
    // such lines in the expectations.
    return python(R"(
import sys, xml.dom.minidom
def show(node, depth):
    for child in node.childNodes:
        if child.nodeType == child.ELEMENT_NODE:
            attributes = sorted(f'{a.name}={a.value}' for a in child.attributes.values() if not a.name.startswith('xmlns'))
            text = ''.join(c.data for c in child.childNodes if c.nodeType in (c.TEXT_NODE, c.CDATA_SECTION_NODE)).strip()
            print('  ' * depth + f'{{{child.namespaceURI}}}{child.localName}', *attributes, repr(text) if text else '')
            show(child, depth + 1)
show(xml.dom.minidom.parseString(sys.stdin.buffer.read()), 0)
)",
                  body);
}

TEST(CalDavBodies, AskForEtagsAndDataByDefault) {
    // An empty filter still selects something: its default component type asks for VEVENT inside
    // VCALENDAR.
    EXPECT_EQ(textOf(buildCalendarQuery(fresh, {}, false)),
              linesOf({R"(<C:calendar-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">)", "<D:prop>",
                       "<D:getetag/>", "<C:calendar-data/>", "</D:prop>", "<C:filter>",
                       R"(<C:comp-filter name="VCALENDAR">)", R"(<C:comp-filter name="VEVENT">)", "</C:comp-filter>",
                       "</C:comp-filter>", "</C:filter>", "</C:calendar-query>"}));
}

TEST(CalDavBodies, WriteEachFilterOnceAndEscapeItsTexts) {
    CalendarReportFilter filter;
    // With Any, the other filters stand directly inside VCALENDAR, with no level for one component
    // type.
    filter.componentType = ReportComponentType::Any;
    // An end without a start gives a time-range with one attribute, and the quote must come out as
    // &quot; to stay inside it.
    filter.endDate = "20240102T000000Z\"";
    filter.alarmStart = "20240101T000000Z";
    filter.uid = "a<&>b";
    // Gives three filters: X-A with the value 1&2, X-B without a value and so an empty element,
    // and SUMMARY with its leading space kept. The line break and tab are dropped, and the comma
    // at the end adds no fourth.
    filter.customFilter = "X-A=1&2,\r\n\tX-B, SUMMARY=</C:text-match>,";
    // Goes in unescaped, right before the root's end tag and without a line break, so the
    // expectation adds it outside linesOf.
    filter.trailingText = "<!-- as it is -->";
    EXPECT_EQ(textOf(buildCalendarQuery(fresh, filter, false)),
              linesOf({R"(<C:calendar-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">)",
                       "<D:prop>",
                       "<D:getetag/>",
                       "<C:calendar-data/>",
                       "</D:prop>",
                       "<C:filter>",
                       R"(<C:comp-filter name="VCALENDAR">)",
                       R"(<C:time-range end="20240102T000000Z&quot;"/>)",
                       R"(<C:comp-filter name="VALARM">)",
                       R"(<C:time-range start="20240101T000000Z"/>)",
                       "</C:comp-filter>",
                       R"(<C:prop-filter name="UID">)",
                       "<C:text-match>a&lt;&amp;&gt;b</C:text-match>",
                       "</C:prop-filter>",
                       R"(<C:prop-filter name="X-A" collation="i;ascii-octet">)",
                       "<C:text-match>1&amp;2</C:text-match>",
                       "</C:prop-filter>",
                       R"(<C:prop-filter name="X-B"/>)",
                       R"(<C:prop-filter name=" SUMMARY" collation="i;ascii-octet">)",
                       "<C:text-match>&lt;/C:text-match&gt;</C:text-match>",
                       "</C:prop-filter>",
                       "</C:comp-filter>",
                       "</C:filter>"}) +
                  "<!-- as it is --></C:calendar-query>\r\n");
}

TEST(CalDavBodies, AskForTheDataThatTheRangesLimit) {
    CalendarReportFilter freeBusy;
    freeBusy.componentType = ReportComponentType::FreeBusy;
    freeBusy.startDate = "20240101T000000Z";
    CalendarReportFilter recurring;
    recurring.recurrenceStart = "20240101T000000Z";
    recurring.recurrenceEnd = "20240201T000000Z";
    struct Case {
        const CalendarReportFilter& filter;
        bool expand;
        std::string_view data;
    } cases[] = {
        {freeBusy, false,
         "<C:calendar-data>\r\n<C:limit-freebusy-set start=\"20240101T000000Z\"/>\r\n</C:calendar-data>"},
        {recurring, true,
         "<C:calendar-data>\r\n<C:expand start=\"20240101T000000Z\" end=\"20240201T000000Z\"/>\r\n</C:calendar-data>"},
        {recurring, false,
         "<C:calendar-data>\r\n<C:limit-recurrence-set start=\"20240101T000000Z\" end=\"20240201T000000Z\"/>\r\n"
         "</C:calendar-data>"},
    };
    for (const Case& each : cases) {
        const std::string body = textOf(buildCalendarQuery(fresh, each.filter, each.expand));
        // The calendar data fills the whole prop element, so unlike the default query these ask
        // for no etag.
        EXPECT_THAT(body, HasSubstr(concat({"<D:prop>\r\n", each.data, "\r\n</D:prop>"})));
    }

    // The recurrence range is written inside calendar-data, so without that element it would have
    // no place, and the build is refused.
    recurring.returnCalendarData = 0;
    EXPECT_EQ(outcomeOf(buildCalendarQuery(fresh, recurring, false)),
              (Outcome{CORVANE_ERR_CALDAV_REPORT_FILTER,
                       "The ReturnCalendarData property must be true when filtering by Recurrence dates."}));

    EXPECT_EQ(textOf(buildFreeBusyQuery(fresh, freeBusy)),
              linesOf({R"(<C:free-busy-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">)",
                       R"(<C:time-range start="20240101T000000Z"/>)", "</C:free-busy-query>"}));
}

TEST(CalDavBodies, DeclareEachPrefixOnceWhateverTheLastAnswerLeft) {
    // As Radicale's answer leaves them: DAV: as the default namespace; and a prefix bound twice.
    const std::vector<DavNamespace> leftOver = {{"", "DAV:"},
                                                {"C", std::string(calDavNamespaceUri)},
                                                {"CS", "http://calendarserver.org/ns/"},
                                                {"CS", "urn:second"}};
    // Both usual prefixes already mean something else here, so reusing them as they stand would
    // put the root in the wrong namespace.
    const std::vector<DavNamespace> taken = {{"D", "urn:other"}, {"C", "urn:another"}};
    for (const auto& namespaces : {leftOver, taken}) {
        const std::string body = textOf(buildFreeBusyQuery(namespaces, {}));
        // XML forbids the same attribute twice on one element, so a prefix declared twice would
        // fail to parse.
        EXPECT_EQ(readByPython(body), "{urn:ietf:params:xml:ns:caldav}free-busy-query \n") << body;
    }
    // The first binding of CS wins. DAV: was only the default namespace, so it gets the prefix D,
    // declared after the ones taken over.
    EXPECT_THAT(textOf(buildFreeBusyQuery(leftOver, {})),
                HasSubstr(R"(<C:free-busy-query xmlns:C="urn:ietf:params:xml:ns:caldav" )"
                          R"(xmlns:CS="http://calendarserver.org/ns/" xmlns:D="DAV:">)"));
    // A space cannot be part of an XML prefix, so this is an error instead of a malformed root.
    EXPECT_EQ(outcomeOf(buildFreeBusyQuery(std::vector<DavNamespace>{{"a b", "urn:x"}}, {})).code,
              CORVANE_ERR_DAV_INVALID_VALUE);
}

TEST(CalDavBodies, CreateACalendarWithEscapedTextsAndAZoneAsCdata) {
    CalendarCollection collection;
    Calendar calendar;
    // With nothing else set, the properties that are empty are left out and only
    // supported-calendar-data remains.
    calendar.version = "2.0";
    EXPECT_EQ(
        textOf(buildMakeCalendarBody(fresh, collection, calendar)),
        linesOf({R"(<C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">)", "<D:set>", "<D:prop>",
                 "<C:supported-calendar-data>", R"(<C:calendar-data version="2.0" content-type="text/calendar"/>)",
                 "</C:supported-calendar-data>", "</D:prop>", "</D:set>", "</C:mkcalendar>"}));

    collection.displayName = "Work & <play>";
    calendar.item.description = "Déjà \"vu\"";
    collection.maxInstances = 10;
    collection.minDateTime = "20000101T000000Z";
    calendar.productId = "-//Test//EN";
    // The characters ]]> would end a CDATA section early. The parsed name must come back whole,
    // however the builder divides it.
    calendar.timeZone.tzid = "Zone]]>Name";
    // The empty second member gives no line in the zone; the others become DTSTART, TZOFFSETFROM,
    // TZOFFSETTO and TZNAME.
    calendar.timeZone.standard = {"19701025T030000", "", "+0200", "+0100", "CET"};
    const std::string body = textOf(buildMakeCalendarBody(fresh, collection, calendar));
    EXPECT_EQ(readByPython(body),
              "{urn:ietf:params:xml:ns:caldav}mkcalendar \n"
              "  {DAV:}set \n"
              "    {DAV:}prop \n"
              "      {DAV:}displayname 'Work & <play>'\n"
              "      {urn:ietf:params:xml:ns:caldav}calendar-description xml:lang=en 'Déjà \"vu\"'\n"
              "      {urn:ietf:params:xml:ns:caldav}calendar-timezone "
              "'BEGIN:VCALENDAR\\nPRODID:-//Test//EN\\nVERSION:2.0\\nBEGIN:VTIMEZONE\\n"
              "TZID:Zone]]>Name\\nBEGIN:STANDARD\\nDTSTART:19701025T030000\\n"
              "TZOFFSETFROM:+0200\\nTZOFFSETTO:+0100\\nTZNAME:CET\\nEND:STANDARD\\n"
              "END:VTIMEZONE\\nEND:VCALENDAR'\n"
              "      {urn:ietf:params:xml:ns:caldav}supported-calendar-data \n"
              "        {urn:ietf:params:xml:ns:caldav}calendar-data content-type=text/calendar "
              "version=2.0 \n"
              "      {urn:ietf:params:xml:ns:caldav}max-instances '10'\n"
              "      {urn:ietf:params:xml:ns:caldav}min-date-time '20000101T000000Z'\n");
}

TEST(CalDavBodies, SplitPropFiltersAtCommas) {
    // A name ends at the first equals sign, so A=1=2 has the value 1=2. The empty piece between
    // two commas counts as a filter, but nothing is added after the last comma, which makes four.
    const std::vector<PropFilter> filters = parsePropFilters("A=1=2,\r\nB,, C=x,");
    ASSERT_EQ(filters.size(), 4u);
    const std::pair<std::string_view, std::string_view> expected[] = {{"A", "1=2"}, {"B", ""}, {"", ""}, {" C", "x"}};
    for (std::size_t i = 0; i < filters.size(); ++i) {
        EXPECT_EQ(filters[i].name, expected[i].first);
        EXPECT_EQ(filters[i].value, expected[i].second);
    }
}

} // namespace
} // namespace corvane::test
