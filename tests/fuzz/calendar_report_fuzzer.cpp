// A calendar-query answer reads the same each time, and the reader starts afresh after any outcome: the same code and
// the same resources. The calendar data of each is read as the engine reads it.
#include "fuzz/fuzz.h"

#include "components/dav/caldav/calendar_report_reader.h"
#include "formats/ical/calendar_reader.h"
#include "foundation/text/ascii.h"

#include <string>

namespace {

using namespace corvane;

class Collector final : public CalendarResourceListener {
public:
    Status onCalendarResource(const CalendarResource& resource) override {
        append(log, {resource.href, "|", resource.status, "|", resource.etag, "|", resource.calendarData, "\n"});
        if (const auto document = CalendarDocument::parse(resource.calendarData); document.ok())
            for (const CalendarComponent& item : calendarItems(document->calendar())) {
                readComponent(item);
                readUnmodelledProperties(item);
            }
        return {};
    }

    std::string log;
};

std::string readWith(CalendarReportReader& reader, Collector& collector, std::string_view input) {
    collector.log.clear();
    const Status status = reader.read(input);
    return concat({std::to_string(static_cast<int>(status.code())), "\n", collector.log});
}

} // namespace

CORVANE_FUZZ(input) {
    Collector collector;
    std::vector<DavNamespace> namespaces;
    CalendarReportReader reader(collector, namespaces);
    const std::string first = readWith(reader, collector, input);
    fuzz::require(readWith(reader, collector, input) == first, "a second read gives the same");
}
