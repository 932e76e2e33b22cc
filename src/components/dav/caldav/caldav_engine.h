// The engine of the CalDAV component: a WebDAV engine that puts, fetches and reports calendar objects (RFC 4791). What
// it holds of calendars is its CalendarStore; each answer that it reads raises EventDetails for each calendar resource
// or component, after which the store holds that one.
#pragma once

#include "components/dav/caldav/calendar_report_reader.h"
#include "components/dav/caldav/calendar_store.h"
#include "components/dav/webdav/webdav_engine.h"
#include "formats/ical/calendar_component.h"

namespace corvane {

class CalDavEngine final : public WebDavEngine, private CalendarResourceListener {
public:
    CalDavEngine();

    CalendarStore& store() { return store_; }
    const CalendarStore& store() const { return store_; }

    // The requests. Each fails with CORVANE_ERR_BUSY, changing nothing, while another runs.
    Status getOptions(std::string_view url);
    Status putCalendarEvent(std::string_view url);
    Status getCalendarEvent(std::string_view url);
    Status getCalendarReport(std::string_view url);
    Status getFreeBusyReport(std::string_view url);
    Status makeCalendar(std::string_view url);
    Status deleteEvent(std::string_view url);

    // Without a server
    /// Reads the text into the calendar object, which is forgotten first, and keeps it to be put.
    Status importCalendar(std::string_view text);
    /// With METHOD:REQUEST, which a stored object must not have; it is not kept.
    Result<std::string> exportCalendar() const;
    void addCustomProperty(std::string name, std::string value) {
        store_.addCustomProperty(std::move(name), std::move(value));
    }
    /// The Reset method: the calendar state and the DAV settings, then the HTTP request's state, cookies included.
    /// The connection's settings stay.
    Status reset();

private:
    /// Where the components of a calendar text came from, as EventDetails tells it.
    struct Source {
        std::string url;
        std::string status;
        std::string etag;
    };

    ConfigReply handleConfig(const ConfigRequest& request) override;

    // A calendar engine raises its own events in place of these.
    void fireResourceEntry(const DavResource& /*resource*/) override {}
    void fireResourceProperty(std::string_view /*href*/, std::string_view /*responseXml*/) override {}

    void clearCalendarResults();
    /// Every component of the text into the store in turn, each followed by EventDetails.
    Status readResources(std::string_view text, const Source& source);
    /// Only the first component, without EventDetails: an answer that is a calendar of its own.
    Status readFirstComponent(std::string_view text);
    /// The time zone, PRODID and VERSION.
    CalendarComponent readCalendar(const CalendarDocument& document);
    Status readComponent(const CalendarComponent& component);
    Status readQueryAnswer();
    Status onCalendarResource(const CalendarResource& resource) override;
    /// Between the events of a long answer: ends it when the host has interrupted, or the time is up.
    Status pause() const;
    std::string answerTag() const;
    const std::string& requestUrl() const { return session().urlText(); }

    CalendarStore store_;
    CalendarReportReader reportReader_{*this, lists().namespaces};
};

inline CalendarStore& reach(CalDavEngine& engine, Collaborator<CalendarStore>) {
    return engine.store();
}

inline CalendarReportFilter& reach(CalDavEngine& engine, Collaborator<CalendarReportFilter>) {
    return engine.store().filter;
}

inline CalendarCollection& reach(CalDavEngine& engine, Collaborator<CalendarCollection>) {
    return engine.store().collection;
}

} // namespace corvane
