// The engine of the WebDAV component, and the base of the CalDAV engine. Every DAV request is one HTTP request that
// sendDavRequest() describes from a record, so that nothing of one request is left for the next; 207 answers and LOCK
// answers are read while they arrive.
#pragma once

#include "components/dav/dav_bodies.h"
#include "formats/xml/multistatus/lock_discovery_reader.h"
#include "formats/xml/multistatus/multistatus_reader.h"
#include "http/https_engine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The Content-Type of the XML bodies.
inline constexpr std::string_view davXmlContentType = R"(text/xml; charset="utf-8")";

/// The lock values, which a LOCK sends and its answer fills.
struct DavLock {
    std::string token;
    std::string scope;
    std::string type;
    std::string owner;
    /// What the host asks for, in seconds: 0 none, -1 infinite.
    int requestedTimeout = 0;
    /// The Timeout that the server granted, until the host asks for another.
    std::optional<std::string> grantedTimeout;
};

class WebDavEngine : public HttpsEngine, private MultistatusListener {
public:
    // What the requests send
    /// A DEPTH value: 1 "0", 2 "1", 3 "infinity", anything else no header.
    int depth = 0;
    /// Header lines that every request but UNLOCK sends first.
    std::string otherHeaders;
    /// Where GET writes and what PUT sends.
    std::string localFile;
    DavLock lock;

    int lockTimeout() const;
    void setLockTimeout(int seconds);

    // The namespace pairs: those the bodies declare, then those the last answer declared
    int namespaceCount() const { return static_cast<int>(lists_.namespaces.size()); }
    Status setNamespaceCount(int count);
    DavNamespace& namespaceAt(int index) { return lists_.namespaces[static_cast<std::size_t>(index)]; }
    void addNamespace(std::string prefix, std::string uri);

    // The properties: those a request asks for or changes, then those of the last response
    int propertyCount() const { return static_cast<int>(lists_.properties.size()); }
    Status setPropertyCount(int count);
    DavProperty& propertyAt(int index) { return lists_.properties[static_cast<std::size_t>(index)]; }
    int propertyOperation(int index) { return propertyAt(index).operation; }
    Status setPropertyOperation(int index, int operation);
    /// The name is a local name, or a namespace URI followed directly by a local name.
    Result<std::string> getProperty(std::string_view name);
    Status setProperty(std::string_view name, std::string value);

    // The resources of the last listing
    int resourceCount() const { return static_cast<int>(resources_.size()); }
    const DavResource& resourceAt(int index) const { return resources_[static_cast<std::size_t>(index)]; }

    // The methods. Each fails with CORVANE_ERR_BUSY, changing nothing, while another runs.
    Status copyResource(std::string_view source, std::string_view destination);
    Status moveResource(std::string_view source, std::string_view destination);
    Status deleteResource(std::string_view url);
    Status makeDirectory(std::string_view url);
    Status getResource(std::string_view url);
    Status putResource(std::string_view url);
    Status postToResource(std::string_view url, Bytes data);
    Status lockResource(std::string_view url);
    Status unlockResource(std::string_view url);
    Status findProperties(std::string_view url);
    Status findPropertyNames(std::string_view url);
    Status listDirectory(std::string_view url);
    Status patchProperties(std::string_view url);
    /// Empties the DAV settings and results, then the HTTP request's state.
    Status reset();

protected:
    /// How an answer's body is read.
    enum class Reading { None, Properties, Listing, Lock };

    /// One request. The flags are the differences between the DAV requests.
    struct DavRequest {
        std::string_view verb;
        HttpAction action = HttpAction::Post;
        bool sendsOtherHeaders = true;
        bool sendsCacheControl = true;
        bool sendsDepth = false;
        /// An If header with the lock token, while one is held.
        bool sendsLockToken = false;
        /// A 207 answer means that the request failed for some resource.
        bool refusesMultistatus = false;
        /// A Destination header, empty or not.
        bool sendsDestination = false;
        std::string destination;
        std::string timeout;
        /// A Lock-Token header.
        std::string heldToken;
        std::string contentType;
        std::string body;
        std::string attachedFile;
        std::string localFile;
        Reading reading = Reading::None;
    };

    /// The one request routine. It runs within an action; see performDav().
    Status sendDavRequest(std::string_view url, DavRequest request);
    /// An action of its own.
    Status performDav(std::string_view url, DavRequest request);
    /// A request with an XML body, within an action: the property and namespace lists are emptied for its answer.
    Status sendXmlRequest(std::string_view url, std::string_view verb, std::string body, Reading reading);

    /// The host sees an XML body in a Transfer event before it goes out.
    void showBody(std::string_view body);

    /// The lists as the bodies read them.
    DavBodyLists bodyLists() const { return {lists_.namespaces, lists_.properties}; }
    MultistatusLists& lists() { return lists_; }
    /// Empties the DAV settings and results, and leaves the HTTP engine alone.
    void clearResults();

    /// The events of a listing and of a 207 answer. A derived engine may raise others in their place.
    virtual void fireResourceEntry(const DavResource& resource);
    virtual void fireResourceProperty(std::string_view href, std::string_view responseXml);

    ConfigReply handleConfig(const ConfigRequest& request) override;

    void notifyStartTransfer(Direction direction) override;
    void reportTransfer(const TransferProgress& progress) override;
    void notifyEndTransfer(Direction direction) override;

private:
    Result<std::string> headerLines(const DavRequest& request) const;
    Status judgeAnswer(bool refusesMultistatus, Reading reading);
    Status takeLock();
    void declareDavNamespace();
    Status copyOrMove(std::string_view verb, std::string_view source, std::string_view destination);
    int findProperty(std::string_view name) const;

    Status onResponse(std::string_view href, std::string_view responseXml) override;
    Status onResource(const DavResource& resource) override;

    MultistatusLists lists_;
    std::vector<DavResource> resources_;
    MultistatusReader multistatus_{lists_, *this};
    LockDiscoveryReader lockReader_;

    /// How the answers of the running request are read.
    Reading reading_ = Reading::None;
    /// Whether the body that arrives is being read, and how that has gone.
    bool readsBody_ = false;
    bool readBody_ = false;
    Status readStatus_;
};

} // namespace corvane
