/*
 * Turns the XML parser's events into calendar resources with a small state machine. level_ names
 * the innermost multistatus element that the read is in, and skipped_ counts the depth below it of
 * elements that are not entered. Text reaches a field only while capture_ points at it. Each
 * propstat is gathered in propstat_ and moved into resource_ when it ends, if it succeeded; the
 * listener gets resource_ when its response ends.
 */
#include "components/dav/caldav/calendar_report_reader.h"

#include "components/dav/caldav/caldav_bodies.h"
#include "foundation/escapes/xml_escape.h"
#include "foundation/text/ascii.h"

#include <algorithm>
#include <charconv>

namespace corvane {
namespace {

bool isDav(const XmlTag& tag, std::string_view localName) {
    return tag.namespaceUri == "DAV:" && tag.localName == localName;
}

/// Whether a status line such as "HTTP/1.1 200 OK" says that the request succeeded.
bool isSuccess(std::string_view line) {
    // For "HTTP/1.1 200 OK" the number is read from "200 OK" and stops at the blank, giving 200.
    // Without digits right after the first blank the code stays 0, which is no success.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return false;
    line.remove_prefix(blank + 1);
    int code = 0;
    std::from_chars(line.data(), line.data() + line.size(), code);
    return code >= 200 && code <= 299;
}

XmlOptions readerOptions() {
    XmlOptions options;
    options.keepOriginalText = false;
    return options;
}

void trimInPlace(std::string& text) {
    text = std::string(trim(text));
}

} // namespace

// Both references are kept, so the listener and the namespace list must outlive the reader.
CalendarReportReader::CalendarReportReader(CalendarResourceListener& listener, std::vector<DavNamespace>& namespaces)
    : listener_(listener), namespaces_(namespaces), parser_(readerOptions(), this) {}

Status CalendarReportReader::onStartPrefixMapping(std::string_view prefix, std::string_view uri) {
    // Only the URI is compared, so a prefix that is bound to two URIs gives two pairs. The pairs
    // stay from one read to the next.
    const bool known =
        std::any_of(namespaces_.begin(), namespaces_.end(), [&](const DavNamespace& pair) { return pair.uri == uri; });
    if (!known)
        namespaces_.push_back({std::string(prefix), std::string(uri)});
    return {};
}

Status CalendarReportReader::read(std::string_view body) {
    // An earlier read may have failed in the middle of an element, so its level, depth and capture
    // must go before new events arrive.
    parser_.reset();
    level_ = Level::Root;
    skipped_ = 0;
    sawRoot_ = false;
    capture_ = nullptr;
    pendingText_.clear();
    CORVANE_TRY(parser_.feed(body));
    CORVANE_TRY(parser_.finishParse());
    // Reached when the parser accepted the body without reporting an element; a wrong root has
    // already failed in onStartElement.
    if (!sawRoot_)
        return fail(CORVANE_ERR_CALDAV_UNRECOGNIZED_RESPONSE, "Unrecognized response.");
    return {};
}

// Character data comes with its references as written, and is decoded when its capture ends or CDATA follows.
void CalendarReportReader::startCapture(std::string& target) {
    endCapture();
    // When an element such as href is repeated, its last text replaces the earlier one.
    target.clear();
    capture_ = &target;
}

void CalendarReportReader::endCapture() {
    // Also called at the end of skipped elements that were not captured, where there is no target
    // to write to.
    if (capture_)
        appendXmlUnescaped(*capture_, pendingText_);
    pendingText_.clear();
    capture_ = nullptr;
}

Status CalendarReportReader::onCharacters(std::string_view text) {
    // Pieces are joined before they are decoded, so a reference split between two calls still
    // decodes whole. Text outside a capture, such as the blanks between elements, is dropped.
    if (capture_)
        pendingText_ += text;
    return {};
}

Status CalendarReportReader::onSpecialSection(std::string_view id, std::string_view text) {
    if (!capture_ || id != "CDATA")
        return {};
    // CDATA is literal, so the text before it is decoded and written first, which also keeps the
    // order. Thus &amp; followed by a CDATA section holding &lt; gives & and then &lt; unchanged.
    appendXmlUnescaped(*capture_, pendingText_);
    pendingText_.clear();
    *capture_ += text;
    return {};
}

Status CalendarReportReader::onStartElement(const XmlTag& tag) {
    // Nothing below a skipped element is looked at, so a response nested in an unknown element is
    // not taken for a resource.
    if (skipped_ > 0) {
        ++skipped_;
        return {};
    }
    switch (level_) {
    case Level::Root:
        if (!isDav(tag, "multistatus"))
            return fail(CORVANE_ERR_CALDAV_UNRECOGNIZED_RESPONSE, "Unrecognized response.");
        sawRoot_ = true;
        level_ = Level::Multistatus;
        return {};
    case Level::Multistatus:
        if (!isDav(tag, "response"))
            break;
        level_ = Level::Response;
        resource_ = {};
        responseStatus_.clear();
        succeeded_ = false;
        sawPropstat_ = false;
        return {};
    case Level::Response:
        if (isDav(tag, "propstat")) {
            level_ = Level::Propstat;
            propstat_ = {};
            return {};
        }
        if (isDav(tag, "href"))
            startCapture(resource_.href);
        else if (isDav(tag, "status"))
            startCapture(responseStatus_);
        break;
    case Level::Propstat:
        if (isDav(tag, "prop")) {
            level_ = Level::Prop;
            return {};
        }
        if (isDav(tag, "status"))
            startCapture(propstat_.status);
        break;
    case Level::Prop:
        if (isDav(tag, "getetag"))
            startCapture(propstat_.etag);
        else if (tag.namespaceUri == calDavNamespaceUri && tag.localName == "calendar-data")
            startCapture(propstat_.calendarData);
        break;
    }
    // Reached by unknown and by captured elements alike. Neither changes the level, and the
    // matching end tag brings the count back to 0, which ends the capture.
    ++skipped_;
    return {};
}

Status CalendarReportReader::onEndElement(const XmlTag& tag) {
    if (skipped_ > 0) {
        // A captured element holds text only; what is nested in it does not count.
        if (--skipped_ == 0)
            endCapture();
        return {};
    }
    // The parser checks the end tag after this event, and fails for the wrong one, which must not end a response.
    static constexpr std::string_view names[] = {"", "multistatus", "response", "propstat", "prop"};
    // The names are indexed by Level, so both must keep the same order.
    if (!isDav(tag, names[static_cast<std::size_t>(level_)]))
        return {};
    switch (level_) {
    case Level::Root:
        break;
    case Level::Multistatus:
        level_ = Level::Root;
        break;
    case Level::Response:
        level_ = Level::Multistatus;
        // A failure of the listener goes back to the parser from here, which is how it ends the
        // read.
        return endResponse();
    case Level::Propstat:
        level_ = Level::Response;
        endPropstat();
        break;
    case Level::Prop:
        level_ = Level::Propstat;
        break;
    }
    return {};
}

// Settles which propstat counts. With 404 first and 200 second, the 404 status is kept until the
// 200 one replaces it and brings its tag and data. After a success, later propstats change
// nothing, and a failed one never gives its tag or data.
void CalendarReportReader::endPropstat() {
    trimInPlace(propstat_.status);
    trimInPlace(propstat_.etag);
    const bool first = !sawPropstat_;
    sawPropstat_ = true;
    if (succeeded_)
        return;
    if (isSuccess(propstat_.status)) {
        succeeded_ = true;
        resource_.status = std::move(propstat_.status);
        resource_.etag = std::move(propstat_.etag);
        resource_.calendarData = std::move(propstat_.calendarData);
    } else if (first) {
        resource_.status = std::move(propstat_.status);
    }
}

Status CalendarReportReader::endResponse() {
    trimInPlace(resource_.href);
    // Also the case when the first propstat had no status line and none succeeded.
    if (resource_.status.empty())
        resource_.status = std::string(trim(responseStatus_));
    return listener_.onCalendarResource(resource_);
}

} // namespace corvane
