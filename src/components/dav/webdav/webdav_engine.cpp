#include "components/dav/webdav/webdav_engine.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "transport/protocols/header_list.h"
#include "transport/protocols/http_status.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::string_view davUri = "DAV:";
constexpr int multiStatus = 207;
constexpr int created = 201;

std::string_view depthValue(int depth) {
    switch (depth) {
    case 1:
        return "0";
    case 2:
        return "1";
    case 3:
        return "infinity";
    default:
        return {};
    }
}

/// A value that goes into a header line of the server's or the host's making.
Status appendHeader(std::string& lines, std::string_view name, std::string_view value) {
    if (hasLineBreak(value))
        return fail(CORVANE_ERR_DAV_INVALID_VALUE, concat({"The ", name, " header would hold a line break."}));
    append(lines, {name, ": ", value, crlf});
    return {};
}

Status negativeCount() {
    return fail(CORVANE_ERR_DAV_NEGATIVE_COUNT, "Array size cannot be negative.");
}

/// Whether the property is the one named: by its local name, or by its namespace URI (DAV: when it has none)
/// followed directly by its local name.
bool isNamed(const DavProperty& property, std::string_view name, bool expanded) {
    if (!expanded)
        return property.name == name;
    const std::string_view uri = property.namespaceUri.empty() ? davUri : std::string_view(property.namespaceUri);
    return name.size() == uri.size() + property.name.size() && name.starts_with(uri) && name.ends_with(property.name);
}

} // namespace

int WebDavEngine::lockTimeout() const {
    return parseLockTimeout(lock.grantedTimeout ? *lock.grantedTimeout : formatLockTimeout(lock.requestedTimeout));
}

void WebDavEngine::setLockTimeout(int seconds) {
    lock.requestedTimeout = seconds;
    lock.grantedTimeout.reset();
}

Status WebDavEngine::setNamespaceCount(int count) {
    if (count < 0)
        return negativeCount();
    lists_.namespaces.resize(static_cast<std::size_t>(count));
    return {};
}

void WebDavEngine::addNamespace(std::string prefix, std::string uri) {
    lists_.namespaces.push_back({std::move(prefix), std::move(uri)});
}

Status WebDavEngine::setPropertyCount(int count) {
    if (count < 0)
        return negativeCount();
    lists_.properties.resize(static_cast<std::size_t>(count));
    return {};
}

Status WebDavEngine::setPropertyOperation(int index, int operation) {
    if (operation < 0 || operation > 2)
        return fail(CORVANE_ERR_DAV_INVALID_OPERATION, "Invalid property operation: operation not supported.");
    propertyAt(index).operation = operation;
    return {};
}

/// A name with a colon can only be an expanded one, since a local name holds none.
int WebDavEngine::findProperty(std::string_view name) const {
    const bool expanded = name.find(':') != std::string_view::npos;
    const auto found = std::find_if(lists_.properties.begin(), lists_.properties.end(),
                                    [&](const DavProperty& property) { return isNamed(property, name, expanded); });
    return found == lists_.properties.end() ? -1 : static_cast<int>(found - lists_.properties.begin());
}

Result<std::string> WebDavEngine::getProperty(std::string_view name) {
    const int index = findProperty(name);
    if (index < 0)
        return fail(CORVANE_ERR_DAV_NO_SUCH_PROPERTY, "No such property.");
    return propertyAt(index).value;
}

Status WebDavEngine::setProperty(std::string_view name, std::string value) {
    if (const int index = findProperty(name); index >= 0) {
        propertyAt(index).value = std::move(value);
        return {};
    }
    DavProperty named;
    const std::size_t localStart = name.find_last_of(":/#") + 1;
    named.name = name.substr(localStart);
    named.namespaceUri = name.substr(0, localStart);
    named.value = std::move(value);
    const auto free = std::find_if(lists_.properties.begin(), lists_.properties.end(), [](const DavProperty& property) {
        return property.name.empty() && property.value.empty();
    });
    if (free == lists_.properties.end()) {
        lists_.properties.push_back(std::move(named));
    } else {
        free->name = std::move(named.name);
        free->namespaceUri = std::move(named.namespaceUri);
        free->value = std::move(named.value);
    }
    return {};
}

void WebDavEngine::clearResults() {
    otherHeaders.clear();
    lock = {};
    depth = 0;
    lists_.properties.clear();
    lists_.namespaces.clear();
    resources_.clear();
    localFile.clear();
}

Status WebDavEngine::reset() {
    CORVANE_TRY(checkIdle());
    clearResults();
    return resetRequest();
}

// The requests

Result<std::string> WebDavEngine::headerLines(const DavRequest& request) const {
    std::string lines;
    if (request.sendsOtherHeaders && !trim(otherHeaders).empty()) {
        lines = otherHeaders;
        terminateWithCrlf(lines);
    }
    if (request.sendsCacheControl && !session().proxy.server.empty())
        append(lines, {"Cache-Control: no-cache", crlf});
    if (request.sendsDestination)
        CORVANE_TRY(appendHeader(lines, "Destination", request.destination));
    if (const std::string_view value = depthValue(depth); request.sendsDepth && !value.empty())
        append(lines, {"Depth: ", value, crlf});
    if (!request.timeout.empty())
        CORVANE_TRY(appendHeader(lines, "Timeout", request.timeout));
    // The host's own If line says all that the request is conditional on (RFC 4918 section 10.4).
    const bool hostSendsIf = request.sendsOtherHeaders && hasHeaderLine(otherHeaders, "If");
    if (request.sendsLockToken && !lock.token.empty() && !hostSendsIf)
        CORVANE_TRY(appendHeader(lines, "If", concat({"(<", lock.token, ">)"})));
    if (!request.heldToken.empty())
        CORVANE_TRY(appendHeader(lines, "Lock-Token", concat({"<", request.heldToken, ">"})));
    return lines;
}

Status WebDavEngine::sendDavRequest(std::string_view url, DavRequest dav) {
    Result<std::string> lines = headerLines(dav);
    CORVANE_TRY(lines);
    CORVANE_TRY(setUrl(url));
    HttpRequest request{.action = dav.action,
                        .verb = std::string(dav.verb),
                        .otherHeaders = std::move(*lines),
                        .contentType = dav.contentType,
                        .attachedFile = dav.attachedFile,
                        .attachedFileName = "LocalFile",
                        .localFile = dav.localFile};
    if (!dav.body.empty())
        request.setData(std::move(dav.body));
    // The answer is judged before the call returns, so the request never waits for a connection of its own.
    request.mayBeDeferred = false;
    request.readResponse = [this, refuses = dav.refusesMultistatus, reading = dav.reading] {
        return judgeAnswer(refuses, reading);
    };

    const ScopedValue reading(reading_, dav.reading);
    readsBody_ = readBody_ = false;
    readStatus_ = {};
    return sendRequest(std::move(request));
}

Status WebDavEngine::performDav(std::string_view url, DavRequest request) {
    return performAction([&] { return sendDavRequest(url, std::move(request)); });
}

Status WebDavEngine::sendXmlRequest(std::string_view url, std::string_view verb, std::string body, Reading reading) {
    lists_.properties.clear();
    lists_.namespaces.clear();
    showBody(body);
    return sendDavRequest(url, {.verb = verb,
                                .sendsDepth = true,
                                .contentType = std::string(davXmlContentType),
                                .body = std::move(body),
                                .reading = reading});
}

/// Runs once the last response of the request has arrived with a 2xx status.
Status WebDavEngine::judgeAnswer(bool refusesMultistatus, Reading reading) {
    const HttpResponse& answer = response();
    if (answer.statusCode == multiStatus && refusesMultistatus)
        return fail(CORVANE_ERR_DAV_STATUS, answer.statusLine);
    if (reading == Reading::Lock)
        return takeLock();
    if (reading == Reading::None || answer.statusCode != multiStatus)
        return {};
    CORVANE_TRY(readStatus_);
    if (!readBody_ || !multistatus_.sawMultistatus())
        return fail(CORVANE_ERR_XML_NO_TREE, "The 207 answer holds no DAV:multistatus element.");
    return {};
}

Status WebDavEngine::takeLock() {
    const HttpResponse& answer = response();
    if (answer.statusCode != http_status::ok && answer.statusCode != created)
        return fail(CORVANE_ERR_DAV_STATUS, answer.statusLine);
    if (!readBody_) {
        lockReader_.begin();
        readStatus_ = lockReader_.finish();
    }
    CORVANE_TRY(readStatus_);
    // Under shared locks the answer may list other clients' locks too: ours is the one that the header names.
    std::string named(trim(answer.header("Lock-Token")));
    if (named.size() >= 2 && named.front() == '<' && named.back() == '>')
        named = named.substr(1, named.size() - 2);
    const DavActiveLock* granted = lockReader_.lockFor(lock.token.empty() ? std::string_view(named) : lock.token);
    if (!granted) {
        lock.scope.clear();
        lock.type.clear();
        lock.owner.clear();
        lock.grantedTimeout.emplace();
        return fail(CORVANE_ERR_DAV_NO_LOCK_TOKEN, "Server did not return a locktoken value.");
    }
    lock.scope = granted->scope;
    lock.type = granted->type;
    lock.owner = granted->owner;
    lock.grantedTimeout = granted->timeout;
    if (granted->token.empty())
        return fail(CORVANE_ERR_DAV_NO_LOCK_TOKEN, "Server did not return a locktoken value.");
    lock.token = granted->token;
    return {};
}

Status WebDavEngine::copyOrMove(std::string_view verb, std::string_view source, std::string_view destination) {
    return performDav(source, {.verb = verb,
                               .sendsDepth = true,
                               .sendsLockToken = true,
                               .refusesMultistatus = true,
                               .sendsDestination = true,
                               .destination = std::string(destination)});
}

Status WebDavEngine::copyResource(std::string_view source, std::string_view destination) {
    return copyOrMove("COPY", source, destination);
}

Status WebDavEngine::moveResource(std::string_view source, std::string_view destination) {
    return copyOrMove("MOVE", source, destination);
}

Status WebDavEngine::deleteResource(std::string_view url) {
    return performDav(url, {.action = HttpAction::Delete, .refusesMultistatus = true});
}

Status WebDavEngine::makeDirectory(std::string_view url) {
    return performDav(url, {.verb = "MKCOL", .refusesMultistatus = true});
}

Status WebDavEngine::getResource(std::string_view url) {
    return performDav(url, {.action = HttpAction::Get, .localFile = localFile});
}

Status WebDavEngine::putResource(std::string_view url) {
    return performDav(url, {.action = HttpAction::Put, .attachedFile = localFile});
}

Status WebDavEngine::postToResource(std::string_view url, Bytes data) {
    return performDav(url, {.body = std::string(data.data)});
}

Status WebDavEngine::lockResource(std::string_view url) {
    return performAction([&] {
        DavRequest request{.verb = "LOCK",
                           .sendsDepth = true,
                           .sendsLockToken = true,
                           .timeout = formatLockTimeout(lock.requestedTimeout),
                           .reading = Reading::Lock};
        declareDavNamespace();
        Result<std::string> body =
            buildLockInfo(lists_.namespaces, {.scope = lock.scope, .type = lock.type, .owner = lock.owner});
        CORVANE_TRY(body);
        showBody(*body);
        // A refresh names the lock in its If header, and has no body (RFC 4918 section 9.10.2).
        if (lock.token.empty()) {
            request.contentType = davXmlContentType;
            request.body = std::move(*body);
        }
        return sendDavRequest(url, std::move(request));
    });
}

Status WebDavEngine::unlockResource(std::string_view url) {
    return performAction([&] {
        CORVANE_TRY(sendDavRequest(url, {.verb = "UNLOCK",
                                         .action = HttpAction::Get,
                                         .sendsOtherHeaders = false,
                                         .sendsCacheControl = false,
                                         .heldToken = lock.token}));
        // The token is no longer good, and a LOCK or COPY that sent it would fail.
        lock.token.clear();
        return Status();
    });
}

Status WebDavEngine::findProperties(std::string_view url) {
    return performAction([&] {
        declareDavNamespace();
        Result<std::string> body = buildPropfind(bodyLists(), PropfindKind::Properties);
        CORVANE_TRY(body);
        return sendXmlRequest(url, "PROPFIND", std::move(*body), Reading::Properties);
    });
}

Status WebDavEngine::findPropertyNames(std::string_view url) {
    return performAction([&] {
        declareDavNamespace();
        Result<std::string> body = buildPropfind(bodyLists(), PropfindKind::Names);
        CORVANE_TRY(body);
        return sendXmlRequest(url, "PROPFIND", std::move(*body), Reading::Properties);
    });
}

Status WebDavEngine::listDirectory(std::string_view url) {
    return performAction([&] {
        resources_.clear();
        return sendXmlRequest(url, "PROPFIND", {}, Reading::Listing);
    });
}

Status WebDavEngine::patchProperties(std::string_view url) {
    return performAction([&] {
        declareDavNamespace();
        Result<std::string> body = buildPropertyUpdate(bodyLists());
        CORVANE_TRY(body);
        return sendXmlRequest(url, "PROPPATCH", std::move(*body), Reading::Properties);
    });
}

/// A body that binds no prefix to DAV: declares it as the default namespace, and the lists keep that pair until the
/// next answer replaces them.
void WebDavEngine::declareDavNamespace() {
    if (std::none_of(lists_.namespaces.begin(), lists_.namespaces.end(),
                     [](const DavNamespace& pair) { return pair.uri == davUri; }))
        addNamespace("xmlns", std::string(davUri));
}

void WebDavEngine::showBody(std::string_view body) {
    fireTransfer({.direction = Direction::Sending, .count = 0, .percent = 0, .data = {body}});
}

// The answers

void WebDavEngine::notifyStartTransfer(Direction direction) {
    // Only a success is read: a challenge or an error page says nothing about the resources.
    if (direction == Direction::Receiving && reading_ != Reading::None) {
        readsBody_ = http_status::isSuccess(response().statusCode);
        if (readsBody_) {
            readBody_ = true;
            readStatus_ = {};
            if (reading_ == Reading::Lock) {
                lockReader_.begin();
            } else {
                lists_.namespaces.clear();
                multistatus_.begin(reading_ == Reading::Listing ? MultistatusMode::Listing
                                                                : MultistatusMode::Properties);
            }
        }
    }
    HttpsEngine::notifyStartTransfer(direction);
}

void WebDavEngine::reportTransfer(const TransferProgress& progress) {
    if (progress.direction == Direction::Receiving && readsBody_ && readStatus_.ok())
        readStatus_ =
            reading_ == Reading::Lock ? lockReader_.feed(progress.data.data) : multistatus_.feed(progress.data.data);
    HttpsEngine::reportTransfer(progress);
}

void WebDavEngine::notifyEndTransfer(Direction direction) {
    if (direction == Direction::Receiving && std::exchange(readsBody_, false) && readStatus_.ok())
        readStatus_ = reading_ == Reading::Lock ? lockReader_.finish() : multistatus_.finish();
    HttpsEngine::notifyEndTransfer(direction);
}

// The host may have interrupted the call from the event, which ends the reading of a long answer there.
Status WebDavEngine::onResponse(std::string_view href, std::string_view responseXml) {
    fireResourceProperty(href, responseXml);
    return checkInterrupt();
}

Status WebDavEngine::onResource(const DavResource& resource) {
    resources_.push_back(resource);
    fireResourceEntry(resource);
    return checkInterrupt();
}

void WebDavEngine::fireResourceEntry(const DavResource& resource) {
    fire(Event::ResourceEntry, resource.href, resource.displayName, resource.contentLanguage, resource.contentLength,
         resource.contentType, resource.lastModified);
}

void WebDavEngine::fireResourceProperty(std::string_view href, std::string_view responseXml) {
    fire(Event::ResourceProperty, href, responseXml);
}

ConfigReply WebDavEngine::handleConfig(const ConfigRequest& request) {
    if (request.is("UseEncoding")) {
        if (request.isQuery)
            return std::string(multistatus_.options().inputEncodingName());
        multistatus_.options().setInputEncoding(request.value);
        lockReader_.options().setInputEncoding(request.value);
        return std::string();
    }
    // The two settings of HttpsEngine belong to the HTTPS component alone.
    return HttpEngine::handleConfig(request); // NOLINT(bugprone-parent-virtual-call)
}

} // namespace corvane
