// The input is a byte each for the component and the HTTP settings, and the script of a web server. A WebDAV client
// lists a folder, reads and changes properties, locks, puts, gets, copies, moves and deletes a file and makes a
// folder; a CalDAV client asks for a calendar report and a free-busy report, then gets, puts and deletes an event.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/files.h"
#include "support/hosts/caldav.h"
#include "support/hosts/webdav.h"

#include <array>

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

const std::string site = "http://dav.example";
const test::TempDir folder;
const std::string source = folder.write("source", "Hello");

void useWebDav(unsigned switches) {
    test::WebDavHost dav;
    fuzz::setHttpSwitches(dav, switches);
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_1);
    if (succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, site + "/docs/")))
        dav.resources();
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_0);
    if (succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, site + "/docs/a.txt"))) {
        dav.properties();
        dav.namespaces();
        dav.call(CORVANE_WEBDAV_METHOD_GET_PROPERTY, "DAV:getetag");
    }
    dav.set(CORVANE_WEBDAV_PROP_PROPERTY_COUNT, 0);
    dav.call(CORVANE_WEBDAV_METHOD_SET_PROPERTY, "urn:x:author", "Ann & <Bob>");
    dav.set(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, CORVANE_WEBDAV_OPERATION_SET, 0);
    succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_PATCH_PROPERTIES, site + "/docs/a.txt"));
    succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, site + "/docs/a.txt"));
    dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, source);
    succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_PUT_RESOURCE, site + "/docs/a.txt"));
    dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, "");
    succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_GET_RESOURCE, site + "/docs/a.txt"));
    succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, site + "/docs/a.txt"));
    succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_COPY_RESOURCE, site + "/docs/a.txt", site + "/docs/b.txt"));
    succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_MOVE_RESOURCE, site + "/docs/b.txt", site + "/docs/c.txt"));
    succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_DELETE_RESOURCE, site + "/docs/c.txt"));
    succeeded(dav, dav.call(CORVANE_WEBDAV_METHOD_MAKE_DIRECTORY, site + "/docs/new/"));
    require(dav.integer(CORVANE_WEBDAV_PROP_IDLE) != 0, "the component is idle again");
}

void useCalDav(unsigned switches) {
    test::CalDavHost cal;
    fuzz::setHttpSwitches(cal, switches);
    cal.set(CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, "20250101T000000Z");
    cal.set(CORVANE_CALDAV_PROP_REPORT_FILTER_END_DATE, "20250201T000000Z");
    succeeded(cal, cal.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, site + "/cal/ann/"));
    succeeded(cal, cal.call(CORVANE_CALDAV_METHOD_GET_FREE_BUSY_REPORT, site + "/cal/ann/"));
    if (succeeded(cal, cal.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_EVENT, site + "/cal/ann/1.ics")))
        cal.exported();
    cal.set(CORVANE_CALDAV_PROP_SUMMARY, "Lunch & <talk>");
    succeeded(cal, cal.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, site + "/cal/ann/1.ics"));
    succeeded(cal, cal.call(CORVANE_CALDAV_METHOD_DELETE_EVENT, site + "/cal/ann/1.ics"));
    require(cal.integer(CORVANE_CALDAV_PROP_IDLE) != 0, "the component is idle again");
}

constexpr std::array<fuzz::HttpUse, 2> components = {useWebDav, useCalDav};

} // namespace

CORVANE_FUZZ(input) {
    fuzz::playToOneOf(input, components);
    require(folder.list() == std::vector<std::string>{"source"}, "no other file is left behind");
}
