// CalDAV servers, each from a temporary folder on a free loopback port, with one empty calendar collection:
//
//     const Xandikos server;
//     caldav.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, server.calendarUrl() + "a.ics");
#pragma once

#include "support/files.h"
#include "support/peers/server.h"

#include <string>

namespace corvane::test {

class Xandikos {
public:
    Xandikos()
        : server_({"xandikos", "-d", folder_.path(), "--defaults", "-l", "127.0.0.1", "-p", port_.text()}, port_) {}

    /// The calendar that --defaults makes, ended by "/".
    std::string calendarUrl() const { return port_.url("/user/calendars/calendar/"); }
    std::string url(const std::string& path) const { return port_.url(path); }

private:
    TempDir folder_;
    ReservedPort port_;
    Server server_;
};

class Radicale {
public:
    /// Radicale creates no collection by itself; the user's own is made here.
    Radicale()
        : made_(folder_.write("collection-root/user/.Radicale.props", "{}")),
          server_({"python3", "-m", "radicale", "--server-hosts", "127.0.0.1:" + port_.text(), "--auth-type", "none",
                   "--rights-type", "authenticated", "--storage-filesystem-folder", folder_.path()},
                  port_) {}

    /// Under the user's collection: MKCALENDAR makes it.
    std::string url(const std::string& path) const { return port_.url("/user/" + path); }

private:
    TempDir folder_;
    std::string made_;
    ReservedPort port_;
    Server server_;
};

} // namespace corvane::test
