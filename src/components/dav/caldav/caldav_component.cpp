#include "components/dav/caldav/caldav_engine.h"
#include "components/dav/dav_properties.h"
#include "components/frame/export.h"
#include "components/https/http_properties.h"

#include <corvane/caldav.h>

namespace corvane {
namespace {

// The fields of the calendar object. A text that was read is written back with what they change.

template <auto field>
decltype(auto) itemField(CalendarStore& store) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(store.calendar.item.*field)>, CalendarTime>)
        return static_cast<const std::string&>((store.calendar.item.*field).text());
    else
        return static_cast<const decltype(store.calendar.item.*field)&>(store.calendar.item.*field);
}

template <auto field, typename Value>
void setItemField(CalendarStore& store, Value value) {
    auto& target = store.calendar.item.*field;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(target)>, CalendarTime>)
        target.set(value);
    else
        target = std::move(value);
}

template <std::string CalendarItem::*field>
inline constexpr auto itemText = text<&itemField<field>, &setItemField<field, std::string>>();
template <CalendarTime CalendarItem::*field>
inline constexpr auto itemTime = text<&itemField<field>, &setItemField<field, std::string>>();
template <int CalendarItem::*field>
inline constexpr auto itemNumber = integer<&itemField<field>, &setItemField<field, int>>();

template <std::string CalendarObject::*field>
const std::string& zoneText(CalendarStore& store) {
    return store.calendar.timeZone.*field;
}

template <std::string CalendarObject::*field>
void setZoneText(CalendarStore& store, std::string value) {
    store.calendar.timeZone.*field = std::move(value);
}

template <ZoneObservance CalendarObject::*part, std::string ZoneObservance::*field>
const std::string& observanceText(CalendarStore& store) {
    return store.calendar.timeZone.*part.*field;
}

template <ZoneObservance CalendarObject::*part, std::string ZoneObservance::*field>
void setObservanceText(CalendarStore& store, std::string value) {
    store.calendar.timeZone.*part.*field = std::move(value);
}

template <std::string CalendarObject::*field>
inline constexpr auto zoneRow = text<&zoneText<field>, &setZoneText<field>>();
template <std::string ZoneObservance::*field>
inline constexpr auto standardRow =
    text<&observanceText<&CalendarObject::standard, field>, &setObservanceText<&CalendarObject::standard, field>>();
template <std::string ZoneObservance::*field>
inline constexpr auto daylightRow =
    text<&observanceText<&CalendarObject::daylight, field>, &setObservanceText<&CalendarObject::daylight, field>>();

// Alarms

int alarmCount(CalendarStore& store) {
    return static_cast<int>(store.calendar.item.alarms.size());
}

void setAlarmCount(CalendarStore& store, int count) {
    store.calendar.item.alarms.resize(static_cast<std::size_t>(std::max(count, 0)));
}

CalendarAlarm& alarmAt(CalendarStore& store, int index) {
    return store.calendar.item.alarms[static_cast<std::size_t>(index)];
}

template <std::string CalendarAlarm::*field>
const std::string& alarmText(CalendarStore& store, int index) {
    return alarmAt(store, index).*field;
}

template <std::string CalendarAlarm::*field>
void setAlarmText(CalendarStore& store, int index, std::string value) {
    alarmAt(store, index).*field = std::move(value);
}

const std::string& alarmTrigger(CalendarStore& store, int index) {
    return alarmAt(store, index).trigger.text();
}

void setAlarmTrigger(CalendarStore& store, int index, std::string value) {
    alarmAt(store, index).trigger.set(value);
}

int alarmAction(CalendarStore& store, int index) {
    return static_cast<int>(alarmAt(store, index).action);
}

Status setAlarmAction(CalendarStore& store, int index, int action) {
    if (action < 0 || action > static_cast<int>(AlarmAction::Email))
        return fail(CORVANE_ERR_INVALID_ENUMERATION, "Invalid enumeration.");
    alarmAt(store, index).action = static_cast<AlarmAction>(action);
    return {};
}

int alarmRepeat(CalendarStore& store, int index) {
    return alarmAt(store, index).repeat;
}

void setAlarmRepeat(CalendarStore& store, int index, int repeat) {
    alarmAt(store, index).repeat = repeat;
}

constexpr IndexRule alarmIndex{.text = "Invalid AlarmIndex (out of bounds)."};

template <auto getter, auto setter>
inline constexpr auto alarmTextRow = text<getter, setter>().template indexed<&alarmCount>(alarmIndex);

template <std::string CalendarAlarm::*field>
inline constexpr auto alarmRow = alarmTextRow<&alarmText<field>, &setAlarmText<field>>;

// Custom properties

int customCount(CalendarStore& store) {
    return static_cast<int>(store.calendar.customProperties.size());
}

void setCustomCount(CalendarStore& store, int count) {
    if (count >= 0)
        store.calendar.customProperties.resize(static_cast<std::size_t>(count));
}

template <std::string ContentLine::*field>
const std::string& customText(CalendarStore& store, int index) {
    return store.calendar.customProperties[static_cast<std::size_t>(index)].*field;
}

template <std::string ContentLine::*field>
void setCustomText(CalendarStore& store, int index, std::string value) {
    store.calendar.customProperties[static_cast<std::size_t>(index)].*field = std::move(value);
}

template <std::string ContentLine::*field>
inline constexpr auto customRow = text<&customText<field>, &setCustomText<field>>().template indexed<&customCount>(
    IndexRule{.text = "Invalid CustomProperty index."});

// Results

int freeBusyCount(CalendarStore& store) {
    return static_cast<int>(store.freeBusy.size());
}

template <std::string FreeBusyPeriod::*field>
const std::string& freeBusyText(CalendarStore& store, int index) {
    return store.freeBusy[static_cast<std::size_t>(index)].*field;
}

template <std::string FreeBusyPeriod::*field>
inline constexpr auto freeBusyRow = text<&freeBusyText<field>>().template indexed<&freeBusyCount>();

int reportEventType(CalendarReportFilter& filter) {
    return static_cast<int>(filter.componentType);
}

Status setReportEventType(CalendarReportFilter& filter, int type) {
    if (type < 0 || type > static_cast<int>(ReportComponentType::Any))
        return fail(CORVANE_ERR_INVALID_ENUMERATION, "Invalid EventType.");
    filter.componentType = static_cast<ReportComponentType>(type);
    return {};
}

struct CalDavComponent {
    using Engine = CalDavEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_CALDAV_PROP_ALARM_COUNT, integer<&alarmCount, &setAlarmCount>()},
        {CORVANE_CALDAV_PROP_ALARM_ACTION, integer<&alarmAction, &setAlarmAction>().indexed<&alarmCount>(alarmIndex)},
        {CORVANE_CALDAV_PROP_ALARM_ATTACHMENT, alarmRow<&CalendarAlarm::attachment>},
        {CORVANE_CALDAV_PROP_ALARM_ATTACHMENT_TYPE, alarmRow<&CalendarAlarm::attachmentType>},
        {CORVANE_CALDAV_PROP_ALARM_DURATION, alarmRow<&CalendarAlarm::duration>},
        {CORVANE_CALDAV_PROP_ALARM_MESSAGE, alarmRow<&CalendarAlarm::description>},
        {CORVANE_CALDAV_PROP_ALARM_RECIPIENT, alarmRow<&CalendarAlarm::attendee>},
        {CORVANE_CALDAV_PROP_ALARM_REPEAT, integer<&alarmRepeat, &setAlarmRepeat>().indexed<&alarmCount>(alarmIndex)},
        {CORVANE_CALDAV_PROP_ALARM_SUBJECT, alarmRow<&CalendarAlarm::summary>},
        {CORVANE_CALDAV_PROP_ALARM_TRIGGER, alarmTextRow<&alarmTrigger, &setAlarmTrigger>},
        {CORVANE_CALDAV_PROP_ATTENDEES, itemText<&CalendarItem::attendees>},
        {CORVANE_CALDAV_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_CALDAV_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_CALDAV_PROP_CATEGORIES, itemText<&CalendarItem::categories>},
        {CORVANE_CALDAV_PROP_CLASSIFICATION, itemText<&CalendarItem::classification>},
        {CORVANE_CALDAV_PROP_COMPLETED, itemText<&CalendarItem::completed>},
        {CORVANE_CALDAV_PROP_CONNECTED, http::connected},
        {CORVANE_CALDAV_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_CALDAV_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_CALDAV_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_CALDAV_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_CALDAV_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_CALDAV_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_CALDAV_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_CALDAV_PROP_CREATED, itemText<&CalendarItem::created>},
        {CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT, integer<&customCount, &setCustomCount>()},
        {CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_ATTRIBUTES, customRow<&ContentLine::parameters>},
        {CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_NAME, customRow<&ContentLine::name>},
        {CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_VALUE, customRow<&ContentLine::value>},
        {CORVANE_CALDAV_PROP_DEPTH, dav::depth},
        {CORVANE_CALDAV_PROP_DESCRIPTION, itemText<&CalendarItem::description>},
        {CORVANE_CALDAV_PROP_DISPLAY_NAME, text<&CalendarCollection::displayName>()},
        {CORVANE_CALDAV_PROP_DURATION, itemText<&CalendarItem::duration>},
        {CORVANE_CALDAV_PROP_END_DATE, itemTime<&CalendarItem::dtEnd>},
        {CORVANE_CALDAV_PROP_ETAG, text<&CalendarStore::etag>()},
        {CORVANE_CALDAV_PROP_EVENT_TYPE, integer<&CalendarStore::eventType, &CalendarStore::setEventType>()},
        {CORVANE_CALDAV_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_CALDAV_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_CALDAV_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_CALDAV_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_CALDAV_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_CALDAV_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_CALDAV_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_CALDAV_PROP_FREE_BUSY_COUNT, integer<&freeBusyCount>()},
        {CORVANE_CALDAV_PROP_FREE_BUSY_RANGE, freeBusyRow<&FreeBusyPeriod::range>},
        {CORVANE_CALDAV_PROP_FREE_BUSY_TYPE, freeBusyRow<&FreeBusyPeriod::type>},
        {CORVANE_CALDAV_PROP_IDLE, http::idle},
        {CORVANE_CALDAV_PROP_LAST_MODIFIED, itemText<&CalendarItem::lastModified>},
        {CORVANE_CALDAV_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_CALDAV_PROP_LOCATION, itemText<&CalendarItem::location>},
        {CORVANE_CALDAV_PROP_LOCK_TYPE, dav::lockType},
        {CORVANE_CALDAV_PROP_LOCK_OWNER, dav::lockOwner},
        {CORVANE_CALDAV_PROP_LOCK_SCOPE, dav::lockScope},
        {CORVANE_CALDAV_PROP_LOCK_TIMEOUT, dav::lockTimeout},
        {CORVANE_CALDAV_PROP_LOCK_TOKEN, dav::lockToken},
        {CORVANE_CALDAV_PROP_ORGANIZER, itemText<&CalendarItem::organizer>},
        {CORVANE_CALDAV_PROP_OTHER_HEADERS, dav::otherHeaders},
        {CORVANE_CALDAV_PROP_PARSED_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_CALDAV_PROP_PARSED_HEADER_FIELD, http::parsedHeaderField},
        {CORVANE_CALDAV_PROP_PARSED_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_CALDAV_PROP_PASSWORD, http::password},
        {CORVANE_CALDAV_PROP_PRIORITY, itemNumber<&CalendarItem::priority>},
        {CORVANE_CALDAV_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_CALDAV_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_CALDAV_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_CALDAV_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_CALDAV_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_CALDAV_PROP_PROXY_SSL, http::proxySsl},
        {CORVANE_CALDAV_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_CALDAV_PROP_RECURRENCE_DATES, itemTime<&CalendarItem::rDate>},
        {CORVANE_CALDAV_PROP_RECURRENCE_EXCEPTION_DATES, itemTime<&CalendarItem::exDates>},
        {CORVANE_CALDAV_PROP_RECURRENCE_EXCEPTION_RULE, itemText<&CalendarItem::exRule>},
        {CORVANE_CALDAV_PROP_RECURRENCE_ID, itemTime<&CalendarItem::recurrenceId>},
        {CORVANE_CALDAV_PROP_RECURRENCE_RULE, itemText<&CalendarItem::rRule>},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_ALARM_END, text<&CalendarReportFilter::alarmEnd>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_ALARM_START, text<&CalendarReportFilter::alarmStart>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_CUSTOM_FILTER, text<&CalendarReportFilter::trailingText>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_END_DATE, text<&CalendarReportFilter::endDate>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_EVENT_TYPE, integer<&reportEventType, &setReportEventType>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_PROPERTIES, text<&CalendarReportFilter::customFilter>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_RECUR_END, text<&CalendarReportFilter::recurrenceEnd>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_RECUR_START, text<&CalendarReportFilter::recurrenceStart>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_RETURN_CALENDAR_DATA, integer<&CalendarReportFilter::returnCalendarData>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, text<&CalendarReportFilter::startDate>()},
        {CORVANE_CALDAV_PROP_REPORT_FILTER_UID, text<&CalendarReportFilter::uid>()},
        {CORVANE_CALDAV_PROP_SEQUENCE, itemNumber<&CalendarItem::sequence>},
        {CORVANE_CALDAV_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_CALDAV_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_CALDAV_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_CALDAV_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_CALDAV_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_CALDAV_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_CALDAV_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_CALDAV_PROP_START_DATE, itemTime<&CalendarItem::dtStart>},
        {CORVANE_CALDAV_PROP_STATUS, itemText<&CalendarItem::status>},
        {CORVANE_CALDAV_PROP_STATUS_LINE, http::statusLine},
        {CORVANE_CALDAV_PROP_SUMMARY, itemText<&CalendarItem::summary>},
        {CORVANE_CALDAV_PROP_TIMEOUT, connection::timeout},
        {CORVANE_CALDAV_PROP_TIMESTAMP, itemText<&CalendarItem::dtStamp>},
        {CORVANE_CALDAV_PROP_TIMEZONE_DST_NAME, daylightRow<&ZoneObservance::name>},
        {CORVANE_CALDAV_PROP_TIMEZONE_DST_OFFSET_FROM, daylightRow<&ZoneObservance::offsetFrom>},
        {CORVANE_CALDAV_PROP_TIMEZONE_DST_OFFSET_TO, daylightRow<&ZoneObservance::offsetTo>},
        {CORVANE_CALDAV_PROP_TIMEZONE_DST_RULE, daylightRow<&ZoneObservance::rule>},
        {CORVANE_CALDAV_PROP_TIMEZONE_DST_START, daylightRow<&ZoneObservance::start>},
        {CORVANE_CALDAV_PROP_TIMEZONE_LAST_MODIFIED, zoneRow<&CalendarObject::lastModified>},
        {CORVANE_CALDAV_PROP_TIMEZONE_STD_NAME, standardRow<&ZoneObservance::name>},
        {CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_FROM, standardRow<&ZoneObservance::offsetFrom>},
        {CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_TO, standardRow<&ZoneObservance::offsetTo>},
        {CORVANE_CALDAV_PROP_TIMEZONE_STD_RULE, standardRow<&ZoneObservance::rule>},
        {CORVANE_CALDAV_PROP_TIMEZONE_STD_START, standardRow<&ZoneObservance::start>},
        {CORVANE_CALDAV_PROP_TIMEZONE_ID, zoneRow<&CalendarObject::tzid>},
        {CORVANE_CALDAV_PROP_TIMEZONE_URL, zoneRow<&CalendarObject::url>},
        {CORVANE_CALDAV_PROP_TRANSPARENCY, itemText<&CalendarItem::transp>},
        {CORVANE_CALDAV_PROP_UID, itemText<&CalendarItem::uid>},
        {CORVANE_CALDAV_PROP_URL, text<&CalendarStore::url>()},
        {CORVANE_CALDAV_PROP_USER, http::user},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_CALDAV_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_CALDAV_METHOD_ADD_CUSTOM_PROPERTY, method<&CalDavEngine::addCustomProperty>()},
        {CORVANE_CALDAV_METHOD_CONFIG, configMethod},
        {CORVANE_CALDAV_METHOD_COPY_EVENT, method<&WebDavEngine::copyResource>()},
        {CORVANE_CALDAV_METHOD_CREATE_CALENDAR, method<&CalDavEngine::makeCalendar>()},
        {CORVANE_CALDAV_METHOD_DELETE_EVENT, method<&CalDavEngine::deleteEvent>()},
        {CORVANE_CALDAV_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_CALDAV_METHOD_EXPORT_ICS, method<&CalDavEngine::exportCalendar>()},
        {CORVANE_CALDAV_METHOD_GET_CALENDAR_EVENT, method<&CalDavEngine::getCalendarEvent>()},
        {CORVANE_CALDAV_METHOD_GET_CALENDAR_OPTIONS, method<&CalDavEngine::getOptions>()},
        {CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, method<&CalDavEngine::getCalendarReport>()},
        {CORVANE_CALDAV_METHOD_GET_FREE_BUSY_REPORT, method<&CalDavEngine::getFreeBusyReport>()},
        {CORVANE_CALDAV_METHOD_IMPORT_ICS, method<&CalDavEngine::importCalendar>()},
        {CORVANE_CALDAV_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_CALDAV_METHOD_LOCK_CALENDAR, method<&WebDavEngine::lockResource>()},
        {CORVANE_CALDAV_METHOD_MOVE_EVENT, method<&WebDavEngine::moveResource>()},
        {CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, method<&CalDavEngine::putCalendarEvent>()},
        {CORVANE_CALDAV_METHOD_RESET, method<&CalDavEngine::reset>()},
        {CORVANE_CALDAV_METHOD_UNLOCK_CALENDAR, method<&WebDavEngine::unlockResource>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_CALDAV_EVENT_CONNECTED, Event::Connected},
        {CORVANE_CALDAV_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_CALDAV_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_CALDAV_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_CALDAV_EVENT_ERROR, Event::Error},
        {CORVANE_CALDAV_EVENT_EVENT_DETAILS, Event::EventDetails},
        {CORVANE_CALDAV_EVENT_FREE_BUSY, Event::FreeBusy},
        {CORVANE_CALDAV_EVENT_HEADER, Event::Header},
        {CORVANE_CALDAV_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_CALDAV_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_CALDAV_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_CALDAV_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_CALDAV_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_CALDAV_EVENT_STATUS, Event::Status},
        {CORVANE_CALDAV_EVENT_TRANSFER, Event::Transfer},
    };
    static void setDefaults(Engine& engine) { engine.lock.type = "write"; }
};

} // namespace

CORVANE_EXPORT_COMPONENT(CalDAVS, CalDavComponent)

} // namespace corvane
