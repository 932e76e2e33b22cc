/**
 * CalDAVS: a client for calendars on CalDAV servers (RFC 4791). The component holds one calendar object: an event,
 * to-do or journal entry with its alarms, custom properties and time zone. PUT_CALENDAR_EVENT stores it at a URL,
 * GET_CALENDAR_EVENT fetches one into it, GET_CALENDAR_REPORT asks a calendar collection for the objects that
 * REPORT_FILTER_* describe and raises EVENT_DETAILS for each, and GET_FREE_BUSY_REPORT reads free and busy periods.
 * CREATE_CALENDAR makes a calendar collection named DISPLAY_NAME and described by DESCRIPTION.
 *
 * The calendar texts are held in their iCalendar form, escapes included: a DESCRIPTION of "a\, b" is written as it is,
 * and a line break in it as "\n". Long lines are folded. A date keeps the TZID and VALUE parameters that it came with,
 * so that a fetched event can be changed and put back without moving it.
 *
 * The text that GET_CALENDAR_EVENT, IMPORT_ICS or a resource of GET_CALENDAR_REPORT brought is kept, and
 * PUT_CALENDAR_EVENT sends it back with only what the host has changed since: the lines of each property marked "edits"
 * below that now holds another value are replaced, removed when it was emptied, or added when the text had none. Every
 * other component, property and parameter goes back as it came, byte for byte, and a property set to the value that it
 * already has changes nothing. A replaced line keeps its parameters, a LANGUAGE say, but for those that told of the old
 * value: ORGANIZER loses its own with its address, an ATTENDEE whose address stays keeps its line as it came (CN, ROLE,
 * PARTSTAT and RSVP included) while a new one comes without any, prose loses its ALTREP, and a date takes the VALUE
 * that its new form needs and keeps the zone of the old one. The lines of a changed alarm are replaced the same way; an
 * alarm added is written at the end of the object, and one taken away, or whose action becomes
 * CORVANE_CALDAV_ALARM_NONE, is left out. A new EVENT_TYPE renames the component. An object built from nothing is
 * written from its properties. EXPORT_ICS gives the same text with METHOD:REQUEST, without keeping it. A report with
 * REPORT_FILTER_RECUR_START or REPORT_FILTER_RECUR_END brings the server's view of an object, its recurrences expanded
 * or only those in the range, and not the object as it is stored (RFC 4791 section 9.6): put back, that view would
 * replace it. An object to be changed is fetched with GET_CALENDAR_EVENT, or reported without a recurrence range.
 *
 * When a text holds several events, to-dos or journal entries, EVENT_DETAILS reports each in turn while the properties
 * hold it. Afterwards they hold the last one without a RECURRENCE-ID, which is a whole recurring series rather than
 * one moved instance of it, or else the last one. That is the one that edits change; the others go back as they came.
 *
 * The properties of that component that no property below holds (GEO, COMMENT, RELATED-TO, X- ones and the others)
 * are its custom properties, after those that the host added, with their name, parameters and value as written. They
 * belong to the object read and go when another is read. A changed one has its line replaced, a lower
 * CUSTOM_PROPERTY_COUNT takes lines away, and a custom property that the host adds after the read is written into the
 * text; those that the host added before stay out of it, as they were not in it.
 *
 * In an object built from nothing, a local date-time without a TZID (in DTSTART, DTEND, DUE, RECURRENCE-ID, EXDATE or
 * RDATE) is written with the TZID of TIMEZONE_ID when that is set, so that it does not float (RFC 5545 section 3.3.5).
 * UTC times and dates stay as they are.
 *
 * Every request but UNLOCK sends OTHER_HEADERS first, with "Cache-Control: no-cache" after them while PROXY_SERVER is
 * set (except for the calendar PUT), and a Depth header for REPORT, MKCALENDAR, COPY, MOVE and LOCK as DEPTH says.
 * PUT, DELETE and MKCALENDAR send no If header: a host that holds a lock puts it in OTHER_HEADERS. Names and texts are
 * escaped in the XML bodies; REPORT_FILTER_CUSTOM_FILTER is markup and goes in as it is.
 *
 * While a request runs, from an event say, every request, IMPORT_ICS and RESET fail with CORVANE_ERR_BUSY and change
 * nothing.
 *
 * corvane/http.h tells how a request runs, and lists the Config settings of HTTP. Those of the connection are in
 * corvane/connections.h, and client certificates in corvane/certificates.h.
 *
 * Config settings of its own:
 *
 *   ProductId              text, "Veldmark Corvane CALDAV/S Component - www.veldmark.example". The PRODID written.
 *   Version                text, "2.0". The VERSION written, also into MKCALENDAR's supported calendar data.
 *   ServerProductId        text, read-only. The PRODID of the last calendar read. Setting it does nothing.
 *   ServerVersion          text. The VERSION of the last calendar read.
 *   ExpandRecurringEvents  bool, False. A REPORT with recurrence dates asks the server to expand the recurrences,
 *                          rather than to limit them to those dates.
 *   DueDate                text, "". The DUE of a to-do; edits.
 *   AuthScheme             int. AUTH_SCHEME.
 *   UseEncoding            text, "ASCII". The encoding of multistatus answers: "UTF-8", "UTF-16LE" or "UTF-16BE";
 *                          any other name reads the bytes as they come.
 */
#ifndef CORVANE_CALDAV_H
#define CORVANE_CALDAV_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(CalDAVS);

/** The kind of the calendar object. */
enum corvane_caldav_event_type {
    CORVANE_CALDAV_VEVENT = 0,
    CORVANE_CALDAV_VTODO = 1,
    CORVANE_CALDAV_VJOURNAL = 2,
    /** Read only: it cannot be put. */
    CORVANE_CALDAV_VFREEBUSY = 3,
    /** For REPORT_FILTER_EVENT_TYPE only: any kind. */
    CORVANE_CALDAV_ANY_TYPE = 4
};

/** What an alarm does. */
enum corvane_caldav_alarm_action {
    /** The alarm is not written. */
    CORVANE_CALDAV_ALARM_NONE = 0,
    CORVANE_CALDAV_ALARM_AUDIO = 1,
    CORVANE_CALDAV_ALARM_DISPLAY = 2,
    CORVANE_CALDAV_ALARM_EMAIL = 3
};

/** The DEPTH of a request. */
enum corvane_caldav_depth {
    /** No Depth header. */
    CORVANE_CALDAV_DEPTH_UNSPECIFIED = 0,
    CORVANE_CALDAV_DEPTH_0 = 1,
    CORVANE_CALDAV_DEPTH_1 = 2,
    CORVANE_CALDAV_DEPTH_INFINITY = 3
};

/* "edits": a property of the calendar object; a new value changes the kept text as said above. Array properties
 * take their index in the Set and Get call; a bad one gives CORVANE_ERR_INVALID_INDEX, which Set only returns. */
enum corvane_caldav_property {
    /** int, 0; edits. The number of alarms. A higher value adds alarms without an action, a negative one is 0. */
    CORVANE_CALDAV_PROP_ALARM_COUNT = 1,
    /** int array; edits. A corvane_caldav_alarm_action. Another value fails with CORVANE_ERR_INVALID_ENUMERATION. */
    CORVANE_CALDAV_PROP_ALARM_ACTION = 2,
    /** text array; edits. The ATTACH of an AUDIO or EMAIL alarm. */
    CORVANE_CALDAV_PROP_ALARM_ATTACHMENT = 3,
    /** text array; edits. Its FMTTYPE, a media type. */
    CORVANE_CALDAV_PROP_ALARM_ATTACHMENT_TYPE = 4,
    /** text array; edits. The DURATION between repetitions; needs ALARM_REPEAT. */
    CORVANE_CALDAV_PROP_ALARM_DURATION = 5,
    /** text array; edits. The DESCRIPTION of a DISPLAY or EMAIL alarm. */
    CORVANE_CALDAV_PROP_ALARM_MESSAGE = 6,
    /** text array; edits. The ATTENDEE of an EMAIL alarm, such as "mailto:ann@example.org". */
    CORVANE_CALDAV_PROP_ALARM_RECIPIENT = 7,
    /** int array; edits. The REPEAT count; needs ALARM_DURATION. */
    CORVANE_CALDAV_PROP_ALARM_REPEAT = 8,
    /** text array; edits. The SUMMARY of an EMAIL alarm. */
    CORVANE_CALDAV_PROP_ALARM_SUBJECT = 9,
    /** text array; edits. The TRIGGER: a duration such as "-PT15M", or a UTC time. Every alarm needs one. */
    CORVANE_CALDAV_PROP_ALARM_TRIGGER = 10,
    /** text, ""; edits. The ATTENDEEs, with commas between them. */
    CORVANE_CALDAV_PROP_ATTENDEES = 11,
    /** text, "". The Authorization header. Setting it makes AUTH_SCHEME CORVANE_AUTH_SUPPLIED, unless it is that or
     *  CORVANE_AUTH_OAUTH. */
    CORVANE_CALDAV_PROP_AUTHORIZATION = 12,
    /** int, 0. A corvane_auth_scheme. Changing it empties USER, PASSWORD and AUTHORIZATION. */
    CORVANE_CALDAV_PROP_AUTH_SCHEME = 13,
    /** text, ""; edits. The CATEGORIES, with commas between them. */
    CORVANE_CALDAV_PROP_CATEGORIES = 14,
    /** text, ""; edits. The CLASS, such as "PUBLIC". */
    CORVANE_CALDAV_PROP_CLASSIFICATION = 15,
    /** text, ""; edits. The COMPLETED time of a to-do. */
    CORVANE_CALDAV_PROP_COMPLETED = 16,
    /** bool, false. Whether a connection is open. Setting it to false closes a kept one. */
    CORVANE_CALDAV_PROP_CONNECTED = 17,
    /** int, 0. The number of cookies. */
    CORVANE_CALDAV_PROP_COOKIE_COUNT = 18,
    /** text array, read-only. The Domain attribute of a cookie. */
    CORVANE_CALDAV_PROP_COOKIE_DOMAIN = 19,
    /** text array, read-only. Its Expires attribute. */
    CORVANE_CALDAV_PROP_COOKIE_EXPIRATION = 20,
    /** text array. Its name. */
    CORVANE_CALDAV_PROP_COOKIE_NAME = 21,
    /** text array, read-only. Its Path attribute. */
    CORVANE_CALDAV_PROP_COOKIE_PATH = 22,
    /** bool array, read-only. Whether it travels over TLS only. A bad index reads as false. */
    CORVANE_CALDAV_PROP_COOKIE_SECURE = 23,
    /** text array. Its value. */
    CORVANE_CALDAV_PROP_COOKIE_VALUE = 24,
    /** text, ""; edits. The CREATED time. */
    CORVANE_CALDAV_PROP_CREATED = 25,
    /** int, 0; edits. The number of custom properties: first the host's, which are written last in an object built
     *  from nothing and kept by RESET, by GET_CALENDAR_EVENT and by IMPORT_ICS, then those of the object read. A higher
     *  value adds empty ones, a negative one changes nothing. */
    CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT = 26,
    /** text array; edits. The parameters of a custom property, as written after its name and ";". */
    CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_ATTRIBUTES = 27,
    /** text array; edits. Its name, such as "X-ROOM". */
    CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_NAME = 28,
    /** text array; edits. Its value. */
    CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_VALUE = 29,
    /** int, 0. A corvane_caldav_depth. Any other value sends no Depth header. */
    CORVANE_CALDAV_PROP_DEPTH = 30,
    /** text, ""; edits. The DESCRIPTION; CREATE_CALENDAR also sends it as the calendar's description. */
    CORVANE_CALDAV_PROP_DESCRIPTION = 31,
    /** text, "". The display name that CREATE_CALENDAR gives the collection. */
    CORVANE_CALDAV_PROP_DISPLAY_NAME = 32,
    /** text, ""; edits. The DURATION. */
    CORVANE_CALDAV_PROP_DURATION = 33,
    /** text, ""; edits. The DTEND. */
    CORVANE_CALDAV_PROP_END_DATE = 34,
    /** text, "". The entity tag of the last PUT, GET or DELETE, or of the resource that EVENT_DETAILS reports. */
    CORVANE_CALDAV_PROP_ETAG = 35,
    /** int, 0; edits. A corvane_caldav_event_type up to CORVANE_CALDAV_VFREEBUSY. Another value fails with
     *  CORVANE_ERR_INVALID_ENUMERATION and leaves the type. */
    CORVANE_CALDAV_PROP_EVENT_TYPE = 36,
    /** bool, false. Setting it does nothing. */
    CORVANE_CALDAV_PROP_FIREWALL_AUTO_DETECT = 37,
    /** int, 0. A corvane_firewall_type. Setting it also sets FIREWALL_PORT. */
    CORVANE_CALDAV_PROP_FIREWALL_TYPE = 38,
    /** text, "". The firewall's name or address; it reads back as an address. */
    CORVANE_CALDAV_PROP_FIREWALL_HOST = 39,
    /** text, "". The password for the firewall. */
    CORVANE_CALDAV_PROP_FIREWALL_PASSWORD = 40,
    /** int, 0. The firewall's port. */
    CORVANE_CALDAV_PROP_FIREWALL_PORT = 41,
    /** text, "". The user for the firewall. */
    CORVANE_CALDAV_PROP_FIREWALL_USER = 42,
    /** int, 0. A corvane_redirect_policy. */
    CORVANE_CALDAV_PROP_FOLLOW_REDIRECTS = 43,
    /** int, read-only. The number of free/busy periods that the last calendar read held. */
    CORVANE_CALDAV_PROP_FREE_BUSY_COUNT = 44,
    /** text array, read-only. The periods of one FREEBUSY line, such as "20240101T100000Z/PT1H". */
    CORVANE_CALDAV_PROP_FREE_BUSY_RANGE = 45,
    /** text array, read-only. Its FBTYPE, such as "BUSY"; empty when the line has none. */
    CORVANE_CALDAV_PROP_FREE_BUSY_TYPE = 46,
    /** bool, read-only. No request is running. */
    CORVANE_CALDAV_PROP_IDLE = 47,
    /** text, ""; edits. The LAST-MODIFIED time. */
    CORVANE_CALDAV_PROP_LAST_MODIFIED = 48,
    /** text. The local address of the connection. */
    CORVANE_CALDAV_PROP_LOCAL_HOST = 49,
    /** text, ""; edits. The LOCATION. */
    CORVANE_CALDAV_PROP_LOCATION = 50,
    /** text, "write". The lock type that LOCK_CALENDAR asks for; the answer replaces it. */
    CORVANE_CALDAV_PROP_LOCK_TYPE = 51,
    /** text, "". The owner that LOCK_CALENDAR names; the answer replaces it. */
    CORVANE_CALDAV_PROP_LOCK_OWNER = 52,
    /** text, "". The lock scope that LOCK_CALENDAR asks for, "exclusive" or "shared"; empty is exclusive. */
    CORVANE_CALDAV_PROP_LOCK_SCOPE = 53,
    /** int, 0. The seconds that LOCK_CALENDAR asks for; 0 sends no Timeout header, -1 asks for no end. Reads the
     *  seconds that the server granted after a lock. */
    CORVANE_CALDAV_PROP_LOCK_TIMEOUT = 54,
    /** text, "". The token of the lock held. While it is set, LOCK_CALENDAR refreshes that lock, and COPY_EVENT and
     *  MOVE_EVENT send it in an If header, as LOCK_CALENDAR does, unless OTHER_HEADERS holds an If line, which then
     *  is the only one. UNLOCK_CALENDAR empties it. */
    CORVANE_CALDAV_PROP_LOCK_TOKEN = 55,
    /** text, ""; edits. The ORGANIZER, such as "mailto:ann@example.org". */
    CORVANE_CALDAV_PROP_ORGANIZER = 56,
    /** text, "". Header lines that every request but UNLOCK sends first, each ended by CR LF. */
    CORVANE_CALDAV_PROP_OTHER_HEADERS = 57,
    /** int, read-only. The number of headers of the last response. */
    CORVANE_CALDAV_PROP_PARSED_HEADER_COUNT = 58,
    /** text array, read-only. The name of a response header. */
    CORVANE_CALDAV_PROP_PARSED_HEADER_FIELD = 59,
    /** text array, read-only. Its value. */
    CORVANE_CALDAV_PROP_PARSED_HEADER_VALUE = 60,
    /** text, "". The password for AUTH_SCHEME. */
    CORVANE_CALDAV_PROP_PASSWORD = 61,
    /** int, 0; edits. The PRIORITY, 0 for none. */
    CORVANE_CALDAV_PROP_PRIORITY = 62,
    /** int, 0. A corvane_auth_scheme for the proxy. */
    CORVANE_CALDAV_PROP_PROXY_AUTH_SCHEME = 63,
    /** bool, false. Setting it empties PROXY_SERVER and sets PROXY_PORT to the port of the URL's scheme. */
    CORVANE_CALDAV_PROP_PROXY_AUTO_DETECT = 64,
    /** text, "". The password for the proxy. */
    CORVANE_CALDAV_PROP_PROXY_PASSWORD = 65,
    /** int, 80. The proxy's port. */
    CORVANE_CALDAV_PROP_PROXY_PORT = 66,
    /** text, "". The proxy's name or address; empty for none. */
    CORVANE_CALDAV_PROP_PROXY_SERVER = 67,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_CALDAV_PROP_PROXY_SSL = 68,
    /** text, "". The user for the proxy. */
    CORVANE_CALDAV_PROP_PROXY_USER = 69,
    /** text, ""; edits. The RDATEs, with commas between them. */
    CORVANE_CALDAV_PROP_RECURRENCE_DATES = 70,
    /** text, ""; edits. The EXDATEs, with commas between them. */
    CORVANE_CALDAV_PROP_RECURRENCE_EXCEPTION_DATES = 71,
    /** text, ""; edits. The EXRULE. */
    CORVANE_CALDAV_PROP_RECURRENCE_EXCEPTION_RULE = 72,
    /** text, ""; edits. The RECURRENCE-ID. */
    CORVANE_CALDAV_PROP_RECURRENCE_ID = 73,
    /** text, ""; edits. The RRULE, such as "FREQ=WEEKLY;COUNT=4". */
    CORVANE_CALDAV_PROP_RECURRENCE_RULE = 74,
    /** text, "". GET_CALENDAR_REPORT: the end of the time range that an alarm of the object must fall in. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_ALARM_END = 75,
    /** text, "". Its start. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_ALARM_START = 76,
    /** text, "". Markup that GET_CALENDAR_REPORT writes, as it is, after the filter element. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_CUSTOM_FILTER = 77,
    /** text, "". The end of the time range that the object must overlap, a UTC time such as "20240201T000000Z". */
    CORVANE_CALDAV_PROP_REPORT_FILTER_END_DATE = 78,
    /** int, 0. The kind of object reported: a corvane_caldav_event_type. Another value fails with
     *  CORVANE_ERR_INVALID_ENUMERATION. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_EVENT_TYPE = 79,
    /** text, "". Property filters, with commas between them: "NAME" for a property that must be there,
     *  "NAME=text" for one whose value holds the text. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_PROPERTIES = 80,
    /** text, "". The end of the range to which the recurrences of the calendar data are expanded or limited; needs
     *  REPORT_FILTER_RETURN_CALENDAR_DATA, or GET_CALENDAR_REPORT fails with CORVANE_ERR_CALDAV_REPORT_FILTER. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_RECUR_END = 81,
    /** text, "". Its start. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_RECUR_START = 82,
    /** int, 1. Not 0: GET_CALENDAR_REPORT asks for the calendar data, not only the entity tags. Kept as given. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_RETURN_CALENDAR_DATA = 83,
    /** text, "". The start of the time range; GET_FREE_BUSY_REPORT needs it. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE = 84,
    /** text, "". GET_CALENDAR_REPORT: the UID that the object's must hold. */
    CORVANE_CALDAV_PROP_REPORT_FILTER_UID = 85,
    /** int, 0; edits. The SEQUENCE. */
    CORVANE_CALDAV_PROP_SEQUENCE = 86,
    /** bytes. A server certificate to accept even when it fails verification. */
    CORVANE_CALDAV_PROP_SSL_ACCEPT_SERVER_CERT = 87,
    /** bytes. The client certificate selected from the store. */
    CORVANE_CALDAV_PROP_SSL_CERT_ENCODED = 88,
    /** bytes, "MY". The store of the client certificate: a file name or the store itself. */
    CORVANE_CALDAV_PROP_SSL_CERT_STORE = 89,
    /** text, "". Its password. */
    CORVANE_CALDAV_PROP_SSL_CERT_STORE_PASSWORD = 90,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_CALDAV_PROP_SSL_CERT_STORE_TYPE = 91,
    /** text, "". Selects the client certificate of that subject from the store. */
    CORVANE_CALDAV_PROP_SSL_CERT_SUBJECT = 92,
    /** bytes, read-only. The server's certificate. */
    CORVANE_CALDAV_PROP_SSL_SERVER_CERT = 93,
    /** text, ""; edits. The DTSTART. */
    CORVANE_CALDAV_PROP_START_DATE = 94,
    /** text, ""; edits. The STATUS, such as "CONFIRMED". */
    CORVANE_CALDAV_PROP_STATUS = 95,
    /** text, read-only. The status line of the last response. */
    CORVANE_CALDAV_PROP_STATUS_LINE = 96,
    /** text, ""; edits. The SUMMARY. */
    CORVANE_CALDAV_PROP_SUMMARY = 97,
    /** int, 60. Seconds that a request may take, or milliseconds with TimeoutInMilliseconds. */
    CORVANE_CALDAV_PROP_TIMEOUT = 98,
    /** text, ""; edits. The DTSTAMP. */
    CORVANE_CALDAV_PROP_TIMESTAMP = 99,
    /** text, ""; edits. The TZNAME of the time zone's daylight part. */
    CORVANE_CALDAV_PROP_TIMEZONE_DST_NAME = 100,
    /** text, ""; edits. Its TZOFFSETFROM, such as "+0100". */
    CORVANE_CALDAV_PROP_TIMEZONE_DST_OFFSET_FROM = 101,
    /** text, ""; edits. Its TZOFFSETTO. */
    CORVANE_CALDAV_PROP_TIMEZONE_DST_OFFSET_TO = 102,
    /** text, ""; edits. Its RRULE. */
    CORVANE_CALDAV_PROP_TIMEZONE_DST_RULE = 103,
    /** text, ""; edits. Its DTSTART. */
    CORVANE_CALDAV_PROP_TIMEZONE_DST_START = 104,
    /** text, ""; edits. The LAST-MODIFIED of the time zone. */
    CORVANE_CALDAV_PROP_TIMEZONE_LAST_MODIFIED = 105,
    /** text, ""; edits. The TZNAME of its standard part. */
    CORVANE_CALDAV_PROP_TIMEZONE_STD_NAME = 106,
    /** text, ""; edits. Its TZOFFSETFROM. */
    CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_FROM = 107,
    /** text, ""; edits. Its TZOFFSETTO. */
    CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_TO = 108,
    /** text, ""; edits. Its RRULE. */
    CORVANE_CALDAV_PROP_TIMEZONE_STD_RULE = 109,
    /** text, ""; edits. Its DTSTART. */
    CORVANE_CALDAV_PROP_TIMEZONE_STD_START = 110,
    /** text, ""; edits. The TZID. The time zone is written while any of its properties is set, and the local times
     *  of an object built from nothing are in it. */
    CORVANE_CALDAV_PROP_TIMEZONE_ID = 111,
    /** text, ""; edits. The TZURL. */
    CORVANE_CALDAV_PROP_TIMEZONE_URL = 112,
    /** text, ""; edits. The TRANSP, such as "OPAQUE". */
    CORVANE_CALDAV_PROP_TRANSPARENCY = 113,
    /** text, ""; edits. The UID. */
    CORVANE_CALDAV_PROP_UID = 114,
    /** text, read-only. The object's own URL property, else the href of the resource that it was read from. Only the
     *  former is written back. */
    CORVANE_CALDAV_PROP_URL = 115,
    /** text, "". The user for AUTH_SCHEME. */
    CORVANE_CALDAV_PROP_USER = 116
};

/* Each request takes the URL of a calendar resource or collection as [0] and fails with CORVANE_ERR_HTTP_STATUS for an
 * answer outside 2xx. Those that read an answer forget the calendar object first, but not the host's custom properties.
 */
enum corvane_caldav_method {
    /** Adds a cookie to those sent. [0] text: the name. [1] text: the value. */
    CORVANE_CALDAV_METHOD_ADD_COOKIE = 2,
    /** Adds a custom property without parameters; edits. [0] text: the name. [1] text: the value. */
    CORVANE_CALDAV_METHOD_ADD_CUSTOM_PROPERTY = 3,
    /** [0] text: a setting, as "name=value" or "name". [1] text, out: the value of the setting asked for. */
    CORVANE_CALDAV_METHOD_CONFIG = 4,
    /** COPY. [1] text: the destination URL. A 207 answer fails with CORVANE_ERR_DAV_STATUS. */
    CORVANE_CALDAV_METHOD_COPY_EVENT = 5,
    /** MKCALENDAR with DISPLAY_NAME, DESCRIPTION, the time zone and the supported calendar data. A 207 answer fails
     *  with CORVANE_ERR_DAV_STATUS. */
    CORVANE_CALDAV_METHOD_CREATE_CALENDAR = 6,
    /** DELETE. ETAG becomes that of the answer. A 207 answer fails with CORVANE_ERR_DAV_STATUS. */
    CORVANE_CALDAV_METHOD_DELETE_EVENT = 7,
    /** Serves the connection once. */
    CORVANE_CALDAV_METHOD_DO_EVENTS = 8,
    /** [0] text, out: the object as iCalendar text with METHOD:REQUEST, for mail rather than a server. Fails with
     *  CORVANE_ERR_CALENDAR_EXPORT when the kept text has no BEGIN:VCALENDAR. */
    CORVANE_CALDAV_METHOD_EXPORT_ICS = 9,
    /** GET into the calendar object; EVENT_DETAILS for each component. The text is kept, to be put back. */
    CORVANE_CALDAV_METHOD_GET_CALENDAR_EVENT = 10,
    /** OPTIONS. The answer's headers come as HEADER events and in PARSED_HEADER_*. */
    CORVANE_CALDAV_METHOD_GET_CALENDAR_OPTIONS = 11,
    /** A calendar-query REPORT: EVENT_DETAILS for each resource, and for each component of its calendar data. An empty
     *  answer raises ERROR with CORVANE_ERR_CALDAV_EMPTY_CALENDAR and succeeds. */
    CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT = 12,
    /** A free-busy-query REPORT from REPORT_FILTER_START_DATE to REPORT_FILTER_END_DATE: FREE_BUSY for each period,
     *  then one EVENT_DETAILS. Fails with CORVANE_ERR_CALDAV_REPORT_FILTER without a start date, and with
     *  CORVANE_ERR_XML_MARKUP for an answer that is no calendar; its text says so when a multistatus came instead. */
    CORVANE_CALDAV_METHOD_GET_FREE_BUSY_REPORT = 13,
    /** Reads iCalendar text into the calendar object, which is forgotten first, and keeps it; EVENT_DETAILS for each
     *  component. [0] text: the calendar. */
    CORVANE_CALDAV_METHOD_IMPORT_ICS = 14,
    /** Ends the running request with CORVANE_ERR_INTERRUPTED. */
    CORVANE_CALDAV_METHOD_INTERRUPT = 15,
    /** LOCK, or a refresh of the lock that LOCK_TOKEN holds. Fails with CORVANE_ERR_DAV_STATUS for an answer
     *  other than 200 or 201. */
    CORVANE_CALDAV_METHOD_LOCK_CALENDAR = 16,
    /** MOVE. [1] text: the destination URL. A 207 answer fails with CORVANE_ERR_DAV_STATUS. */
    CORVANE_CALDAV_METHOD_MOVE_EVENT = 17,
    /** PUT of the kept text with the changes of its properties, or else of the object written from its properties, as
     *  text/calendar. ETAG becomes that of the answer. Fails with CORVANE_ERR_INVALID_ENUMERATION for a changed or
     *  built VFREEBUSY, and with CORVANE_ERR_ALARM_TRIGGER and CORVANE_ERR_ALARM_REPEAT for a changed or new alarm. */
    CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT = 18,
    /** Forgets the calendar object, the results, the lock, the request settings and the cookies; the connection
     *  settings and the custom properties stay. */
    CORVANE_CALDAV_METHOD_RESET = 19,
    /** UNLOCK of the lock that LOCK_TOKEN holds, which it empties. */
    CORVANE_CALDAV_METHOD_UNLOCK_CALENDAR = 20
};

enum corvane_caldav_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_CALDAV_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_CALDAV_EVENT_CONNECTION_STATUS = 2,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_CALDAV_EVENT_DISCONNECTED = 3,
    /** A body has been sent or has arrived. [0] int: 0 for the request, 1 for the answer. */
    CORVANE_CALDAV_EVENT_END_TRANSFER = 4,
    /** Something went wrong. [0] int: the error code. [1] text: its description. */
    CORVANE_CALDAV_EVENT_ERROR = 5,
    /** A calendar resource or component was read; the properties hold it. [0] text: the href of the resource, or the
     *  request's URL. [1] text: its status line. [2] text: its entity tag. [3] text: its calendar data. */
    CORVANE_CALDAV_EVENT_EVENT_DETAILS = 6,
    /** A FREEBUSY line was read. [0] text: its FBTYPE. [1] text: its periods. */
    CORVANE_CALDAV_EVENT_FREE_BUSY = 7,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_CALDAV_EVENT_HEADER = 8,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_CALDAV_EVENT_REDIRECT = 9,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_CALDAV_EVENT_SET_COOKIE = 10,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_CALDAV_EVENT_SSL_SERVER_AUTHENTICATION = 11,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_CALDAV_EVENT_SSL_STATUS = 12,
    /** A body begins. [0] int: 0 for the request, 1 for the answer. */
    CORVANE_CALDAV_EVENT_START_TRANSFER = 13,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_CALDAV_EVENT_STATUS = 14,
    /** A piece of a body. [0] int: 0 for the request, 1 for the answer, 2 for a calendar turned into XML while
     *  DebugTrace is on. [1] int64: the bytes so far. [2] int: the percentage, or -1. [3] bytes: the piece. */
    CORVANE_CALDAV_EVENT_TRANSFER = 15
};

#endif
