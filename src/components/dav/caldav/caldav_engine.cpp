#include "components/dav/caldav/caldav_engine.h"

#include "components/dav/caldav/caldav_bodies.h"
#include "components/dav/dav_prefixes.h"
#include "formats/ical/calendar_reader.h"
#include "formats/ical/calendar_writer.h"
#include "formats/xml/xml_parser.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

constexpr std::string_view calendarContentType = "text/calendar";

const std::string& productId(CalendarStore& store) {
    return store.calendar.productId;
}

void setProductId(CalendarStore& store, std::string value) {
    store.calendar.productId = std::move(value);
}

const std::string& version(CalendarStore& store) {
    return store.calendar.version;
}

void setVersion(CalendarStore& store, std::string value) {
    store.calendar.version = std::move(value);
}

/// Whether the text is a DAV:multistatus document, which some servers send where a calendar is due.
bool isMultistatus(std::string_view text) {
    XmlParser parser(XmlOptions{.buildDom = true, .keepOriginalText = false});
    if (!parser.parse(text, XmlMarkup::Required).ok())
        return false;
    const XmlNode root = parser.document().root();
    return root.localName() == "multistatus" && root.namespaceUri() == "DAV:";
}

const std::string& dueDate(CalendarStore& store) {
    return store.calendar.item.due.text();
}

void setDueDate(CalendarStore& store, std::string value) {
    store.calendar.item.due.set(value);
}

} // namespace

CalDavEngine::CalDavEngine() {
    clearCalendarResults();
}

void CalDavEngine::clearCalendarResults() {
    clearResults();
    store_.clear();
    addNamespace("D", std::string(davNamespaceUri));
    addNamespace("C", std::string(calDavNamespaceUri));
}

Status CalDavEngine::reset() {
    CORVANE_TRY(checkIdle());
    clearCalendarResults();
    store_.restoreDefaults();
    settings().transferredDataLimit = 0;
    // The calendar state is reset whatever the HTTP state does.
    (void)resetRequest();
    return {};
}

ConfigReply CalDavEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<CalDavEngine> calendarSettings[] = {
        {"ServerProductId", setting<&CalendarStore::serverProductId, readOnly>()},
        {"ProductId", setting<&productId, &setProductId>()},
        {"Version", setting<&version, &setVersion>()},
        {"ServerVersion", setting<&CalendarStore::serverVersion>()},
        {"AuthScheme", setting<&HttpSession::authScheme, &HttpSession::setAuthScheme>()},
        {"ExpandRecurringEvents", numericFlag<&CalendarStore::expandRecurringEvents>()},
        {"DueDate", setting<&dueDate, &setDueDate>()},
    };
    if (const auto* found = findSetting(calendarSettings, request))
        return found->apply(*this, request);
    return WebDavEngine::handleConfig(request);
}

// The requests

Status CalDavEngine::getOptions(std::string_view url) {
    return performAction([&] {
        store_.resetEvent();
        return sendDavRequest(url, {.verb = "OPTIONS", .action = HttpAction::Get});
    });
}

Status CalDavEngine::putCalendarEvent(std::string_view url) {
    return performAction([&] {
        store_.resetResults();
        Result<std::string> body = writeCalendar(store_.calendar);
        CORVANE_TRY(body);
        CORVANE_TRY(sendDavRequest(url, {.action = HttpAction::Put,
                                         .sendsCacheControl = false,
                                         .contentType = std::string(calendarContentType),
                                         .body = std::move(*body)}));
        store_.etag = answerTag();
        return Status();
    });
}

Status CalDavEngine::getCalendarEvent(std::string_view url) {
    return performAction([&] {
        store_.resetEvent();
        // A cut text would be put back as the whole object.
        const ScopedValue whole(settings().transferredDataLimit, std::int64_t{0});
        CORVANE_TRY(sendDavRequest(url, {.action = HttpAction::Get}));
        const std::string text = response().transferredData;
        // The resource is the one asked for, as EventDetails says too.
        store_.href = requestUrl();
        store_.calendarData = text;
        store_.etag = answerTag();
        return readResources(text, {store_.href, response().statusLine, store_.etag});
    });
}

Status CalDavEngine::getCalendarReport(std::string_view url) {
    return performAction([&] {
        store_.resetEvent();
        Result<std::string> body =
            buildCalendarQuery(bodyLists().namespaces, store_.filter, store_.expandRecurringEvents);
        CORVANE_TRY(body);
        const ScopedValue whole(settings().transferredDataLimit, std::int64_t{0});
        // Read once, when it is whole, by a reader of its own.
        CORVANE_TRY(sendXmlRequest(url, "REPORT", std::move(*body), Reading::None));
        return readQueryAnswer();
    });
}

Status CalDavEngine::getFreeBusyReport(std::string_view url) {
    return performAction([&] {
        store_.resetEvent();
        if (store_.filter.startDate.empty())
            return fail(CORVANE_ERR_CALDAV_REPORT_FILTER,
                        "You must set a ReportFilterStartDate before requesting a Free/Busy report.");
        Result<std::string> body = buildFreeBusyQuery(bodyLists().namespaces, store_.filter);
        CORVANE_TRY(body);
        const ScopedValue whole(settings().transferredDataLimit, std::int64_t{0});
        // The answer is a calendar of its own (RFC 4791 section 7.10), not a multistatus.
        CORVANE_TRY(sendXmlRequest(url, "REPORT", std::move(*body), Reading::None));
        const std::string text = response().transferredData;
        store_.calendarData = text;
        store_.href = requestUrl();
        if (const Status read = readFirstComponent(text); read.failed())
            return isMultistatus(text)
                       ? Status(read.code(), "The server sent a multistatus response where a calendar was due.")
                       : read;
        store_.etag = answerTag();
        fire(Event::EventDetails, store_.href, response().statusLine, store_.etag, text);
        return Status();
    });
}

Status CalDavEngine::makeCalendar(std::string_view url) {
    return performAction([&] {
        store_.resetResults();
        Result<std::string> body = buildMakeCalendarBody(bodyLists().namespaces, store_.collection, store_.calendar);
        CORVANE_TRY(body);
        showBody(*body);
        return sendDavRequest(url, {.verb = "MKCALENDAR",
                                    .sendsDepth = true,
                                    .refusesMultistatus = true,
                                    .contentType = std::string(davXmlContentType),
                                    .body = std::move(*body)});
    });
}

Status CalDavEngine::deleteEvent(std::string_view url) {
    const Status deleted = deleteResource(url);
    if (deleted.code() != CORVANE_ERR_BUSY)
        store_.etag = answerTag();
    return deleted;
}

Status CalDavEngine::importCalendar(std::string_view text) {
    return performAction([&] {
        // Nothing of the last request belongs to this text.
        store_.resetEvent();
        store_.calendarData = text;
        return readResources(text, {});
    });
}

Result<std::string> CalDavEngine::exportCalendar() const {
    return corvane::exportCalendar(store_.calendar);
}

// The answers

std::string CalDavEngine::answerTag() const {
    return std::string(response().header("ETag"));
}

Status CalDavEngine::pause() const {
    CORVANE_TRY(checkInterrupt());
    if (waitLoop().timeout.expired())
        return fail(CORVANE_ERR_INTERRUPTED, "Timeout.");
    return {};
}

Status CalDavEngine::readQueryAnswer() {
    const std::string& body = response().transferredData;
    if (trim(body).empty()) {
        fire(Event::Error, static_cast<int>(CORVANE_ERR_CALDAV_EMPTY_CALENDAR), std::string_view("Calendar is empty."));
        return {};
    }
    return reportReader_.read(body);
}

Status CalDavEngine::onCalendarResource(const CalendarResource& resource) {
    store_.resetEvent();
    store_.href = resource.href;
    store_.resourceStatus = resource.status;
    store_.etag = resource.etag;
    store_.calendarData = resource.calendarData;
    const Source source{resource.href.empty() ? requestUrl() : resource.href,
                        resource.status.empty() ? response().statusLine : resource.status, resource.etag};
    if (!resource.calendarData.empty()) {
        CORVANE_TRY(readResources(resource.calendarData, source));
        // The answer's XML loses the line end of the last line, which each line of a text put back needs (RFC 5545
        // section 3.1).
        std::string& kept = store_.calendar.calendarData;
        if (!kept.empty() && !isLineBreak(kept.back()))
            kept += crlf;
        return {};
    }
    fire(Event::EventDetails, source.url, source.status, source.etag, std::string_view());
    return pause();
}

CalendarComponent CalDavEngine::readCalendar(const CalendarDocument& document) {
    const CalendarComponent calendar = document.calendar();
    if (settings().debugTrace) {
        const std::string xml = document.toXml();
        fire(Event::Transfer, 2, std::int64_t{0}, 0, PinnedBytes{xml});
    }
    store_.calendar.timeZone = readTimeZone(calendar).value_or(CalendarObject());
    store_.serverProductId = calendar.property("PRODID").value;
    store_.serverVersion = calendar.property("VERSION").value;
    return calendar;
}

Status CalDavEngine::readComponent(const CalendarComponent& component) {
    store_.calendar.takeItem(corvane::readComponent(component), readUnmodelledProperties(component));
    for (const FreeBusyLine& line : readFreeBusy(component)) {
        store_.freeBusy.push_back({line.periods, line.type});
        fire(Event::FreeBusy, line.type, line.periods);
        CORVANE_TRY(pause());
    }
    return {};
}

Status CalDavEngine::readResources(std::string_view text, const Source& source) {
    const Result<CalendarDocument> document = CalendarDocument::parse(text);
    CORVANE_TRY(document);
    const CalendarComponent calendar = readCalendar(*document);
    const bool tracing = settings().debugTrace;
    const auto items = calendarItems(calendar);
    for (const CalendarComponent& component : items) {
        CORVANE_TRY(readComponent(component));
        const std::string data = tracing ? component.toXml() : std::string();
        fire(Event::EventDetails, source.url, source.status, source.etag, tracing ? std::string_view(data) : text);
        CORVANE_TRY(pause());
    }
    // Once each has been reported, the fields hold the one that the host edits, as the text has it.
    const std::size_t edited = editedItemIndex(items);
    if (!items.empty())
        store_.calendar.takeItem(corvane::readComponent(items[edited]), readUnmodelledProperties(items[edited]));
    store_.calendar.timeZone = readTimeZone(calendar).value_or(CalendarObject());
    store_.calendar.keepText(std::string(text), edited);
    return {};
}

Status CalDavEngine::readFirstComponent(std::string_view text) {
    const Result<CalendarDocument> document = CalendarDocument::parse(text);
    CORVANE_TRY(document);
    if (const CalendarComponent component = mainCalendarItem(readCalendar(*document)))
        return readComponent(component);
    return {};
}

} // namespace corvane
