// The HTTP client, against nginx.
#include "cases/cases.h"
#include "harness/fingerprint.h"
#include "harness/object.h"
#include "peers/curl.h"
#include "peers/web_server.h"

#include <corvane/https.h>

#include <filesystem>

namespace corvane::bench {
namespace {

// Times our HTTP client against curl for small pages and for a 256 MiB body, and measures the
// memory growth of a 1 GiB transfer in either direction. A page or body is published on the server
// first, and both clients then fetch the same URL. Small pages are compared whole and counted when
// intact, while large bodies are fingerprinted as their blocks arrive. Whether a client is built
// once or for each page is what separates the kept GETs from the new-object ones.
constexpr int keptGetCount = 500;
// Each of these pages needs a new client with its own connection and TLS handshake, where the 500
// above share one client per side.
constexpr int newObjectCount = 20;
constexpr std::int64_t downloadSize = 256 * mebibyte;

class OurClient : public Object {
public:
    explicit OurClient(const WebServer& server) : Object(CORVANE_EXPORTS(HTTPS), CORVANE_HTTPS_METHOD_CONFIG) {
        config("OpenSSLCAFile=" + server.trustFile());
        // The kept GETs depend on this: the connection stays open from one call to the next.
        config("KeepAlive=true");
    }

    std::string_view fetch(const std::string& url) {
        call(CORVANE_HTTPS_METHOD_GET, url);
        return bytes(CORVANE_HTTPS_PROP_TRANSFERRED_DATA);
    }
};

class PeerClient : public Curl {
public:
    explicit PeerClient(const WebServer& server) { trust(server.trustFile()); }

    std::string_view fetch(const std::string& url) {
        // Without this, a second fetch would be appended to the first page.
        body_.clear();
        get(url, [this](std::string_view block) { body_ += block; });
        // The view points into `body_`, so it has to be used before the next fetch and before the
        // client goes.
        return body_;
    }

private:
    std::string body_;
};

/// `ours` and `peer` fetch a URL and say whether its body was the one given.
Figure smallGets(const WebServer& server, int count, auto ours, auto peer) {
    const std::string page = test::noise(kibibyte);
    const std::string url = server.publish("page", page);
    const auto repeat = [&](auto fetches) {
        // Damaged pages lower the count instead of stopping the run: with 500 fetches and one
        // wrong body, the account says 499 against an expected 500.
        int intact = 0;
        for (int i = 0; i < count; ++i)
            intact += fetches(url, page) ? 1 : 0;
        return counted(intact, "pages");
    };
    return timeRatio(
        counted(count, "pages"), [&] { return repeat(ours); }, [&] { return repeat(peer); });
}

Figure keptGets(Scheme scheme) {
    const WebServer server(scheme);
    // Made outside the repeated fetches, so that only the first one has to open a connection.
    OurClient ours(server);
    PeerClient peer(server);
    return smallGets(
        server, keptGetCount, [&](auto& url, auto& page) { return ours.fetch(url) == page; },
        [&](auto& url, auto& page) { return peer.fetch(url) == page; });
}

std::string streamDownload(OurClient& client, const std::string& url) {
    constexpr int dataSlot = 3;
    Fingerprint received;
    // Refers to the local `received`, so every run sets a new handler before its GET.
    client.on(CORVANE_HTTPS_EVENT_TRANSFER, [&](const test::HostEvent& event) {
        received.add({static_cast<char*>(event.params[dataSlot]), static_cast<std::size_t>(event.lengths[dataSlot])});
    });
    client.call(CORVANE_HTTPS_METHOD_GET, url);
    return received.account();
}

std::string streamDownload(PeerClient& client, const std::string& url) {
    Fingerprint received;
    client.get(url, [&](std::string_view block) { received.add(block); });
    return received.account();
}

Figure download(Scheme scheme) {
    const WebServer server(scheme);
    const std::string body = test::noise(downloadSize);
    const std::string url = server.publish("large", body);
    Fingerprint expected;
    expected.add(body);

    OurClient ours(server);
    // The fingerprint is taken from the TRANSFER events, so the body need not pile up in the
    // property that fetch reads as well.
    ours.set(CORVANE_HTTPS_PROP_TRANSFERRED_DATA_LIMIT, kibibyte);
    PeerClient peer(server);
    peer.useLargeBuffer();
    return timeRatio(
        expected.account(), [&] { return streamDownload(ours, url); }, [&] { return streamDownload(peer, url); });
}

/// Copies a huge file with a request, from or to a place on the server.
Figure transferMemory(const WebServer& server, int method, int fileProperty) {
    const test::TempDir folder;
    const std::string local = folder / "huge";
    const std::string remote = server.path("huge");
    // Decides which end is the source: for GET the server's file is written beforehand and the
    // local one measured afterwards, for PUT the other way round. The property passed in has to
    // suit the method.
    const bool downloads = method == CORVANE_HTTPS_METHOD_GET;
    writeSparseFile(downloads ? remote : local, gibibyte);

    return memoryGrowth(counted(gibibyte, "bytes"), [&] {
        // Built inside the callable, so that the client's own memory is part of the growth.
        OurClient client(server);
        client.set(fileProperty, local);
        client.call(method, server.url("huge"));
        return counted(static_cast<std::int64_t>(std::filesystem::file_size(downloads ? local : remote)), "bytes");
    });
}

} // namespace

Figure plainGets() {
    return keptGets(Scheme::Http);
}

Figure tlsGets() {
    return keptGets(Scheme::Https);
}

Figure newObjectGets() {
    const WebServer server(Scheme::Https);
    // The temporary client lives until the comparison is done, so the view that fetch returns is
    // still valid there.
    return smallGets(
        server, newObjectCount, [&](auto& url, auto& page) { return OurClient(server).fetch(url) == page; },
        [&](auto& url, auto& page) { return PeerClient(server).fetch(url) == page; });
}

Figure plainDownload() {
    return download(Scheme::Http);
}

Figure tlsDownload() {
    return download(Scheme::Https);
}

Figure downloadMemory() {
    // The temporary server lives until the whole call has returned, so it outlasts the transfer.
    return transferMemory(WebServer(Scheme::Https), CORVANE_HTTPS_METHOD_GET, CORVANE_HTTPS_PROP_LOCAL_FILE);
}

Figure uploadMemory() {
    return transferMemory(WebServer(Scheme::Https), CORVANE_HTTPS_METHOD_PUT, CORVANE_HTTPS_PROP_ATTACHED_FILE);
}

} // namespace corvane::bench
