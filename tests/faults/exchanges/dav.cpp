// The exchanges of the DAV components.
#include "faults/exchange.h"
#include "support/hosts/http.h"

#include <corvane/webdav.h>

namespace corvane::test {
namespace {

/// An answer without a length, so that only the document shows a cut.
std::string unsized(const std::string& statusAndHeaders, const std::string& body) {
    // In HTTP/1.0 a body without Content-Length ends where the connection closes. The first
    // argument may carry further header lines, joined by CR LF but without a last one, as
    // webDavLock does with Lock-Token.
    return "HTTP/1.0 " + statusAndHeaders + "\r\nContent-Type: text/xml\r\n\r\n" + body;
}

Exchange webDavListing(const Stage& stage) {
    const Call list{CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, {stage.port.url("/dav/")}};
    // The first response is the folder itself, which run passes over by reading index 1. The
    // second holds what must be decoded: a&amp;b.txt becomes a&b.txt, and caf&#233; becomes caf
    // and the UTF-8 bytes C3 A9.
    const std::string body =
        R"(<?xml version="1.0"?><D:multistatus xmlns:D="DAV:"><D:response><D:href>/dav/</D:href><D:propstat>)"
        "<D:prop><D:displayname>dav</D:displayname></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat>"
        "</D:response><D:response><D:href>/dav/a&amp;b.txt</D:href><D:propstat><D:prop><D:getcontentlength>12"
        "</D:getcontentlength><D:displayname>caf&#233;</D:displayname></D:prop><D:status>HTTP/1.1 200 OK</D:status>"
        "</D:propstat></D:response></D:multistatus>";
    return {
        .exports = CORVANE_EXPORTS(WebDAVS),
        .serve =
            [=](Wire& client, Peer& peer) {
                // The Depth header comes from the property that run sets, so the two must change
                // together.
                expectPieces(readRequest(client), {"PROPFIND /dav/ ", "Depth: 1\r\n"});
                client.send(unsized("207 Multi-Status", body));
                peer.markComplete(client);
            },
        .run =
            [=](Subject& dav, Peer&) {
                // The object may come from a repetition that failed halfway, so the run starts
                // with Reset, before any property is set.
                dav.call({CORVANE_WEBDAV_METHOD_RESET});
                dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_1);
                dav.call(list);
                return dav.text(CORVANE_WEBDAV_PROP_RESOURCE_URI, 1) + " " +
                       dav.text(CORVANE_WEBDAV_PROP_RESOURCE_DISPLAY_NAME, 1) + " " +
                       dav.text(CORVANE_WEBDAV_PROP_RESOURCE_CONTENT_LENGTH, 1);
            },
        .expected = "/dav/a&b.txt caf\xC3\xA9 12",
        .intrusions = {{CORVANE_WEBDAV_METHOD_INTERRUPT}, list, {CORVANE_WEBDAV_METHOD_RESET}},
    };
}

/// A lock, and its release.
Exchange webDavLock(const Stage& stage) {
    const Call lock{CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, {stage.port.url("/dav/doc")}};
    const Call unlock{CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, {stage.port.url("/dav/doc")}};
    const std::string granted =
        R"(<?xml version="1.0"?><D:prop xmlns:D="DAV:"><D:lockdiscovery><D:activelock><D:locktype><D:write/>)"
        "</D:locktype><D:lockscope><D:exclusive/></D:lockscope><D:owner><D:href>ann &amp; bob</D:href></D:owner>"
        "<D:timeout>Second-600</D:timeout><D:locktoken><D:href>opaquelocktoken:t1</D:href></D:locktoken>"
        "</D:activelock></D:lockdiscovery></D:prop>";
    return {
        .exports = CORVANE_EXPORTS(WebDAVS),
        .serve =
            [=](Wire& client, Peer& peer) {
                // The script reads one request and returns, so the lock and its release each need
                // a run of their own. The method at the start of the request tells them apart.
                const std::string request = readRequest(client);
                if (request.starts_with("LOCK ")) {
                    expectPieces(request, {"LOCK /dav/doc ", "<owner><href>ann &amp; bob</href></owner>"});
                    client.send(unsized("200 OK\r\nLock-Token: <opaquelocktoken:t1>", granted));
                } else {
                    // The host never sets the token itself: the object must have kept it from the
                    // answer to LOCK, and must put the angle brackets around it here.
                    expectPieces(request, {"UNLOCK /dav/doc ", "Lock-Token: <opaquelocktoken:t1>\r\n"});
                    client.send("HTTP/1.0 204 No Content\r\n\r\n");
                    // Only the release completes the exchange; after LOCK alone, half of it is
                    // still to come.
                    peer.markComplete(client);
                }
            },
        .run =
            [=](Subject& dav, Peer&) {
                dav.call({CORVANE_WEBDAV_METHOD_RESET});
                // The owner goes in unescaped. The peer looks for it as ann &amp; bob in the
                // request, and the property must give ann & bob again from the answer.
                dav.set(CORVANE_WEBDAV_PROP_LOCK_OWNER, "ann & bob");
                dav.call(lock);
                // The token has to be read before the release, since the expected text ends in [],
                // which means that UNLOCK leaves it empty.
                const std::string held =
                    dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN) + " " + dav.text(CORVANE_WEBDAV_PROP_LOCK_OWNER);
                dav.call(unlock);
                return held + " [" + dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN) + "]";
            },
        .expected = "opaquelocktoken:t1 ann & bob []",
        .intrusions = {{CORVANE_WEBDAV_METHOD_INTERRUPT}, lock, {CORVANE_WEBDAV_METHOD_RESET}},
    };
}

} // namespace

std::vector<ExchangeRow> davExchanges() {
    return {
        {"WebDavListing", webDavListing},
        {"WebDavLock", webDavLock},
    };
}

} // namespace corvane::test
