#include "components/feeds/atom/atom_engine.h"

#include "components/feeds/feed_file.h"
#include "formats/mime/content_types.h"
#include "foundation/files/file_handle.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

constexpr std::string_view atomMediaType = "application/atom+xml";

/// RFC 5023 section 9.7.1: the bytes of the Slug outside printable ASCII are percent-encoded, and "%" stays.
std::string encodeSlug(std::string_view slug) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : slug) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E)
            encoded += c;
        else
            append(encoded, {"%", digits.substr(byte >> 4, 1), digits.substr(byte & 0xF, 1)});
    }
    return encoded;
}

bool isMediaType(std::string_view contentType, std::string_view type) {
    return equalsNoCase(trim(contentType.substr(0, contentType.find(';'))), type);
}

} // namespace

Status AtomEngine::setEntryCount(int count) {
    if (count < 0)
        return fail(CORVANE_ERR_INVALID_INDEX, "EntryCount cannot be negative.");
    feed_.setEntryCount(static_cast<std::size_t>(count));
    return {};
}

void AtomEngine::setNamespaceCount(int count) {
    if (count < 0)
        return;
    feed_.namespaces().resize(static_cast<std::size_t>(count));
    feed_.markChanged();
}

HttpRequest AtomEngine::prepare(HttpAction action, std::string type) {
    HttpRequest request{.action = action, .contentType = std::move(type)};
    std::string headers = otherHeaders;
    if (!headers.empty())
        terminateWithCrlf(headers);
    if (!slug.empty())
        append(headers, {"Slug: ", encodeSlug(slug), "\r\n"});
    request.otherHeaders = std::move(headers);
    return request;
}

Status AtomEngine::fetch(std::string_view url, bool onlyAtom) {
    return performAction([&] {
        CORVANE_TRY(setUrl(url));
        HttpRequest request = prepare(HttpAction::Get, contentType);
        request.readResponse = [this, onlyAtom]() -> Status {
            Result<FeedDocument> body = feedResponseBody(*this);
            CORVANE_TRY(body);
            if (!onlyAtom)
                return feed_.parse(std::move(*body));
            if (!isMediaType(response().contentType, atomMediaType)) {
                feed_.setText(std::move(*body).take());
                return {};
            }
            // Only a feed is read into the model; an entry or a service document is kept as text.
            return feed_.parseIfFeed(std::move(*body));
        };
        return sendRequest(std::move(request));
    });
}

void AtomEngine::releaseResponse() {
    feed_.takeLent(std::move(session().response.transferredData));
}

Status AtomEngine::getFeed(std::string_view url) {
    return fetch(url, false);
}

Status AtomEngine::getResource(std::string_view url) {
    return fetch(url, true);
}

Status AtomEngine::deleteResource(std::string_view url) {
    return performAction([&] {
        CORVANE_TRY(setUrl(url));
        lastUpload_.reset();
        return sendRequest(prepare(HttpAction::Delete, contentType));
    });
}

Status AtomEngine::sendResource(std::string_view url, HttpAction action) {
    return performAction([&] {
        CORVANE_TRY(setUrl(url));
        if (!updateFile.empty()) {
            FileHandle probe;
            if (const Status opened = probe.openRead(updateFile); opened.failed())
                return fileFailure(CORVANE_ERR_FILE_OPEN, "Cannot find file.", opened.text());
            const std::optional<ContentKind> kind = contentKindOfPath(updateFile);
            HttpRequest request = prepare(action, !contentType.empty() ? contentType
                                                  : kind               ? std::string(kind->type)
                                                                       : std::string(opaqueContent.type));
            request.attachedFile = updateFile;
            lastUpload_.reset();
            return sendRequest(std::move(request));
        }
        feed_.ensureAtomNamespace();
        HttpRequest request = prepare(action, contentType.empty() ? std::string(atomMediaType) : contentType);
        request.setData(feed_.updateXml());
        lastUpload_ = Upload{request.data, request.contentType, *request.otherHeaders};
        request.readResponse = [this] { return readReply(); };
        return sendRequest(std::move(request));
    });
}

Status AtomEngine::readReply() {
    Result<FeedDocument> body = feedResponseBody(*this);
    CORVANE_TRY(body);
    feed_.update() = {};
    const std::string_view text = body->view();
    if (text.empty())
        return {};
    // A server may answer with a page of its own; only an entry fills the update entry.
    XmlParser parser(feedParserOptions());
    if (!parser.parse(text, XmlMarkup::Required).ok() || !isAtomRoot(parser.document().root(), "entry"))
        return {};
    return feed_.setUpdateXml(text);
}

Status AtomEngine::put(std::string_view url) {
    return performAction([&]() -> Status {
        if (!lastUpload_)
            return fail(CORVANE_ERR_ATOM_NO_BODY, "No body to send: post or put the update entry first.");
        CORVANE_TRY(setUrl(url));
        HttpRequest request{.action = HttpAction::Put,
                            .otherHeaders = lastUpload_->headers,
                            .contentType = lastUpload_->contentType,
                            .data = lastUpload_->data};
        return sendRequest(std::move(request));
    });
}

Status AtomEngine::readFile(const std::string& path) {
    Result<std::string> text = readFeedFile(path);
    CORVANE_TRY(text);
    return feed_.parse(std::move(*text));
}

Status AtomEngine::writeFile(const std::string& path) {
    feed_.markChanged();
    return replaceFeedFile(path, feed_.text());
}

void AtomEngine::reset() {
    feed_.clear();
    contentType.clear();
    otherHeaders.clear();
    slug.clear();
}

} // namespace corvane
