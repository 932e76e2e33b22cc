// The WebDAV and CalDAV clients, against nginx: fixed answers for PROPFIND and REPORT, and its DAV module for PUT.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/curl.h"
#include "peers/expat.h"
#include "peers/web_server.h"

#include <corvane/caldav.h>
#include <corvane/webdav.h>

#include <cstring>
#include <filesystem>

namespace corvane::bench {
namespace {

// Builds multistatus answers of known content, publishes them on a web server and measures the
// clients that read them. The listing runs against libcurl with expat, the calendar report against
// the same client on half the data, and the transfer case weighs memory over a large upload and
// download. The first two boil what they read down to a Tally, whose text is held against an
// expected one. A change to a generator must therefore keep the expected sums in step.
constexpr int memberCount = 10'000;
constexpr int calendarEventCount = 10'000;

// The length that a member claims, different for each one, so that a skipped entry shows in the
// sum. Member 1 claims 1001 bytes and member 10,000 claims 11,000; together they make 60,005,000.
std::int64_t lengthOf(int member) {
    constexpr std::int64_t smallest = 1000;
    return smallest + member;
}

std::string member(int number) {
    const std::string name = "report-" + std::to_string(number) + ".pdf";
    return "<D:response><D:href>/files/" + name + "</D:href><D:propstat><D:prop><D:displayname>" + name +
           "</D:displayname><D:getcontentlength>" + std::to_string(lengthOf(number)) +
           "</D:getcontentlength><D:getcontenttype>application/pdf</D:getcontenttype>"
           "<D:getlastmodified>Mon, 02 Feb 2026 10:00:00 GMT</D:getlastmodified><D:resourcetype/></D:prop>"
           "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>\n";
}

/// The collection and its members, as a server lists them at depth 1.
std::string listing() {
    // The collection comes first and has no getcontentlength. It counts as a resource but adds no
    // bytes, which is why propfindListing expects memberCount + 1 resources.
    std::string text = R"(<?xml version="1.0" encoding="utf-8"?>)"
                       "\n<D:multistatus xmlns:D=\"DAV:\">\n"
                       "<D:response><D:href>/files/</D:href><D:propstat><D:prop><D:displayname>files</D:displayname>"
                       "<D:getlastmodified>Mon, 02 Feb 2026 10:00:00 GMT</D:getlastmodified>"
                       "<D:resourcetype><D:collection/></D:resourcetype></D:prop>"
                       "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>\n";
    for (int number = 1; number <= memberCount; ++number)
        text += member(number);
    return text + "</D:multistatus>\n";
}

/// The resources read, and the bytes that they give: the lengths of a listing, the calendar data of a report.
struct Tally {
    std::int64_t resources = 0;
    std::int64_t bytes = 0;

    std::string account() const { return counted(resources, "resources of ") + counted(bytes, "bytes"); }
};

std::string ourListing(Object& dav, const std::string& url) {
    constexpr int lengthSlot = 3;
    Tally tally;
    // The handler writes to a tally on this call's stack, so each call has to register its own.
    dav.on(CORVANE_WEBDAV_EVENT_RESOURCE_ENTRY, [&](const test::HostEvent& event) {
        ++tally.resources;
        // The collection has no length to give, and stoll would throw on an empty text. Such an
        // entry is still counted above.
        if (const auto* length = static_cast<const char*>(event.params[lengthSlot]); *length != '\0')
            tally.bytes += std::stoll(length);
    });
    dav.call(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, url);
    return tally.account();
}

/// expat counts the responses and adds up the lengths, keeping nothing else.
class PeerListing {
public:
    explicit PeerListing(Curl& curl) : curl_(curl) {}

    std::string list(const std::string& url) {
        // A reset clears the handlers and the user data along with the parse state, so all of them
        // are set again for each listing.
        XML_ParserReset(parser_.get(), nullptr);
        tally_ = {};
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), startElement, endElement);
        XML_SetCharacterDataHandler(parser_.get(), characters);
        // The Depth header is not set here: it comes with the Curl that the caller has prepared.
        parseTransfer(parser_.get(), [&](const auto& receive) { curl_.send("PROPFIND", url, {}, receive); });
        return tally_.account();
    }

private:
    static void startElement(void* data, const char* name, const char** /*attributes*/) {
        auto& peer = *static_cast<PeerListing*>(data);
        // The parser resolves namespaces and joins the URI and the local name with a space.
        // D:getcontentlength, with D bound to DAV:, arrives in this form whatever prefix the
        // document uses.
        peer.inLength_ = std::strcmp(name, "DAV: getcontentlength") == 0;
        peer.length_.clear();
    }
    static void endElement(void* data, const char* name) {
        auto& peer = *static_cast<PeerListing*>(data);
        // Any start tag sets the flag afresh, so it can still be set here only if the element that
        // closes is getcontentlength itself. The length is parsed now because its text is complete
        // only at the end tag.
        if (peer.inLength_)
            peer.tally_.bytes += std::stoll(peer.length_);
        else if (std::strcmp(name, "DAV: response") == 0)
            ++peer.tally_.resources;
        peer.inLength_ = false;
    }
    // Expat may hand over one text in several pieces, such as 10 and then 50 for 1050, so the
    // pieces are joined before they are read as a number.
    static void characters(void* data, const char* text, int length) {
        auto& peer = *static_cast<PeerListing*>(data);
        if (peer.inLength_)
            peer.length_.append(text, static_cast<std::size_t>(length));
    }

    // Borrowed: the Curl must outlive this object.
    Curl& curl_;
    ExpatParser parser_ = namespaceParser();
    Tally tally_;
    bool inLength_ = false;
    std::string length_;
};

// A WebDAV client with the settings that both of its cases share. The trust file matters to
// webdavMemory, whose server speaks https; propfindListing talks plain http.
class OurClient : public Object {
public:
    explicit OurClient(const WebServer& server) : Object(CORVANE_EXPORTS(WebDAVS), CORVANE_WEBDAV_METHOD_CONFIG) {
        config("OpenSSLCAFile=" + server.trustFile());
        config("KeepAlive=true");
    }
};

/// A REPORT answer with this many events, each as long as the others.
std::string calendarReport(int events) {
    constexpr int width = 6;
    std::string text = R"(<?xml version="1.0" encoding="utf-8"?>)"
                       "\n<D:multistatus xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">\n";
    for (int event = 1; event <= events; ++event) {
        std::string number = std::to_string(event);
        // Pads to six digits, so event 42 becomes 000042. A number with more than six digits would
        // make the subtraction wrap around and insert throw.
        number.insert(0, width - number.size(), '0');
        text.append("<D:response><D:href>/calendars/ann/work/").append(number).append(".ics</D:href><D:propstat>");
        text.append("<D:prop><D:getetag>\"").append(number).append("\"</D:getetag><C:calendar-data>");
        text.append("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Example//Calendar//EN\nBEGIN:VEVENT\n");
        text.append("UID:").append(number).append("@example.org\nDTSTAMP:20260201T090000Z\n");
        text.append("DTSTART:20260202T100000Z\nDTEND:20260202T110000Z\nSUMMARY:Meeting ").append(number);
        text.append("\nLOCATION:Room 4\nEND:VEVENT\nEND:VCALENDAR\n</C:calendar-data></D:prop>");
        text.append("<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>\n");
    }
    return text + "</D:multistatus>\n";
}

// The logical length, which for a sparse file is more than the disk space it takes. A missing file
// makes file_size throw, so a transfer that left nothing behind does not pass as zero bytes.
std::int64_t sizeOf(const std::string& path) {
    return static_cast<std::int64_t>(std::filesystem::file_size(path));
}

} // namespace

Figure propfindListing() {
    const WebServer server(Scheme::Http);
    const std::string url = server.publish("listings/files.xml", listing());
    OurClient ours(server);
    ours.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_1);
    Curl curl;
    curl.useLargeBuffer();
    // Asks for the same depth as the property set on our client, so that both send an equivalent
    // request.
    curl.useHeaders({"Depth: 1"});
    PeerListing peer(curl);

    // Worked out from the generator's own lengths, not from either client, with one resource more
    // for the collection.
    Tally expected{.resources = memberCount + 1};
    for (int number = 1; number <= memberCount; ++number)
        expected.bytes += lengthOf(number);
    return timeRatio(
        expected.account(), [&] { return ourListing(ours, url); }, [&] { return peer.list(url); });
}

// Compares one report of 10,000 events with two of 5,000. If the cost grows in line with the size,
// both sides take the same time; if it grew with the square, the large report would take twice as
// long.
Figure calendarQueryGrowth() {
    constexpr int dataSlot = 3;
    const WebServer server(Scheme::Http);
    const std::string large = server.publish("listings/large.xml", calendarReport(calendarEventCount));
    const std::string half = server.publish("listings/half.xml", calendarReport(calendarEventCount / 2));
    Object caldav(CORVANE_EXPORTS(CalDAVS), CORVANE_CALDAV_METHOD_CONFIG);
    caldav.config("KeepAlive=true");
    caldav.set(CORVANE_CALDAV_PROP_DEPTH, CORVANE_CALDAV_DEPTH_1);
    // The server sends the published file whatever the filter says. The dates enclose 2 February
    // 2026, the day of the events in it.
    caldav.set(CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, "20260201T000000Z");
    caldav.set(CORVANE_CALDAV_PROP_REPORT_FILTER_END_DATE, "20260301T000000Z");
    const auto queries = [&](const std::string& url, int times) {
        // One tally for all the repeats, so that two queries of the half report add up to one of
        // the large.
        Tally tally;
        caldav.on(CORVANE_CALDAV_EVENT_EVENT_DETAILS, [&](const test::HostEvent& event) {
            ++tally.resources;
            tally.bytes += static_cast<std::int64_t>(std::strlen(static_cast<const char*>(event.params[dataSlot])));
        });
        for (int time = 0; time < times; ++time)
            caldav.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, url);
        return tally.account();
    };
    // The expected account comes from a first query of the large report. Two halves can match it
    // because every event is equally long, thanks to the padded numbers.
    return timeRatio(
        queries(large, 1), [&] { return queries(large, 1); }, [&] { return queries(half, 2); });
}

Figure webdavMemory() {
    const WebServer server(Scheme::Https);
    const test::TempDir folder;
    const std::string local = folder / "huge";
    // The server's file on disk behind the URL for the same name, so that the case can measure and
    // replace it directly.
    const std::string remote = server.path("huge");
    writeSparseFile(local, gibibyte);

    return memoryGrowth(counted(gibibyte, "bytes up, ") + counted(gibibyte, "bytes down"), [&] {
        // Made inside the measured function, so that the client's own memory counts too.
        OurClient dav(server);
        dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, local);
        dav.call(CORVANE_WEBDAV_METHOD_PUT_RESOURCE, server.url("huge"));
        // Read from the server's copy, which shows what arrived and not what the client claims to
        // have sent. It has to come before that copy is replaced below.
        const std::int64_t sent = sizeOf(remote);
        // So that the disk holds one copy at a time: the server's, sparse again, then the download.
        std::filesystem::remove(local);
        writeSparseFile(remote, gibibyte);
        // The local file property still names the path that was just removed, so the download
        // creates it anew and its size is what was received.
        dav.call(CORVANE_WEBDAV_METHOD_GET_RESOURCE, server.url("huge"));
        const std::int64_t received = sizeOf(local);
        std::filesystem::remove(remote);
        return counted(sent, "bytes up, ") + counted(received, "bytes down");
    });
}

} // namespace corvane::bench
