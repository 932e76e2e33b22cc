// Reads the DAV:multistatus answer of a calendar-query REPORT (RFC 4791 section 7.8) one calendar resource at a time,
// in one pass over the body: each DAV:response that stands in the root gives its href, and the entity tag, calendar
// data and status of the propstat that succeeded. Texts are decoded once, with numeric references as UTF-8.
#pragma once

#include "formats/xml/multistatus/multistatus_reader.h"
#include "formats/xml/xml_parser.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct CalendarResource {
    std::string href;
    /// The status line of the propstat that succeeded, else of the first propstat, else of the response.
    std::string status;
    std::string etag;
    std::string calendarData;

    bool operator==(const CalendarResource&) const = default;
};

class CalendarResourceListener {
public:
    /// A failure ends the read with it.
    virtual Status onCalendarResource(const CalendarResource& resource) = 0;

protected:
    ~CalendarResourceListener() = default;
};

class CalendarReportReader final : private XmlEventSink {
public:
    /// Each namespace URI that an answer declares is added to the pairs once, under the first prefix it had.
    CalendarReportReader(CalendarResourceListener& listener, std::vector<DavNamespace>& namespaces);

    /// Fails with the XML failure, or with CORVANE_ERR_CALDAV_UNRECOGNIZED_RESPONSE when the root is no
    /// DAV:multistatus. The resources before the failure have been reported.
    Status read(std::string_view body);

private:
    enum class Level { Root, Multistatus, Response, Propstat, Prop };

    Status onStartElement(const XmlTag& tag) override;
    Status onEndElement(const XmlTag& tag) override;
    Status onStartPrefixMapping(std::string_view prefix, std::string_view uri) override;
    Status onCharacters(std::string_view text) override;
    Status onSpecialSection(std::string_view id, std::string_view text) override;

    void startCapture(std::string& target);
    void endCapture();
    void endPropstat();
    Status endResponse();

    CalendarResourceListener& listener_;
    std::vector<DavNamespace>& namespaces_;
    XmlParser parser_;
    Level level_ = Level::Root;
    /// Of the elements inside the one that `level_` names, which are skipped.
    int skipped_ = 0;
    bool sawRoot_ = false;

    std::string* capture_ = nullptr;
    std::string pendingText_;

    CalendarResource resource_;
    bool succeeded_ = false;
    bool sawPropstat_ = false;
    std::string responseStatus_;
    CalendarResource propstat_;
};

} // namespace corvane
