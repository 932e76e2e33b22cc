#include "http/request/request_head.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>
#include <map>

namespace corvane {
namespace {

constexpr std::size_t usualHeadSize = 512;

std::string_view nameOf(std::string_view line) {
    return trim(takeUntil(line, ':'));
}

bool hasHostLine(std::string_view lines) {
    while (!lines.empty())
        if (startsWithNoCase(takeLine(lines), "Host:"))
            return true;
    return false;
}

/// The lines without those that are meant for one server only, and without the lines that continue these.
std::string withoutPrivateLines(std::string_view lines) {
    std::string kept;
    for (bool dropping = false; !lines.empty();) {
        const std::string_view line = takeLine(lines);
        if (line.empty() || !isBlank(line.front())) {
            const std::string name = toLower(nameOf(line));
            dropping = name == "authorization" || name == "cookie" || name == "host";
        }
        if (!dropping)
            append(kept, {line, crlf});
    }
    return kept;
}

/// For the platform client a line ends at a CR, has no blanks at its ends, and an empty one ends the text.
std::string asPlatformLines(std::string_view lines) {
    std::string tidy;
    for (std::string_view line; !(line = trim(takeUntil(lines, '\r'))).empty();)
        append(tidy, {line, crlf});
    return tidy;
}

std::string otherLinesFor(const HttpRequest& request, const HttpSettings& settings, const HeadDetails& details) {
    const std::string& given = request.otherHeaders ? *request.otherHeaders : settings.otherHeaders;
    if (trim(given).empty())
        return {};
    std::string lines = settings.usePlatformHttpClient ? asPlatformLines(given) : given;
    if (!lines.empty())
        terminateWithCrlf(lines);
    return details.foreignServer ? withoutPrivateLines(lines) : lines;
}

/// A method is a token (RFC 9110 section 9.1), so a blank or a control byte would change the request line.
bool fitsInMethod(char c) {
    return !isBlankOrControl(c) && c != '\x7F';
}

} // namespace

Status invalidHeaderCharacter() {
    return fail(CORVANE_ERR_HTTP_PROTOCOL, "Invalid character in request header.");
}

Result<RequestHead> RequestHead::compose(const HttpRequest& request, const Url& url, const HttpSettings& settings,
                                         const HeadDetails& details) {
    const std::string authority = url.authority();
    const std::string otherLines = otherLinesFor(request, settings, details);
    const std::string origin = details.absoluteForm ? concat({url.scheme, "://", authority}) : "";
    const std::string_view version = settings.usePlatformHttpClient ? "1.1" : std::string_view(settings.httpVersion);

    RequestHead head;
    head.text_.reserve(usualHeadSize);
    head.valid_ =
        std::ranges::none_of(url.server, isBlankOrControl) && std::ranges::all_of(request.method(), fitsInMethod);
    head.addLine({request.method(), " ", origin, url.requestTarget(), " HTTP/", version});
    if (!hasHostLine(otherLines))
        head.addHeader("Host", authority);
    head.addHeader("Authorization", details.authorization);
    head.addHeader("Proxy-Authorization", details.proxyAuthorization);
    head.addSettings(settings);
    head.addHeader("Cookie", details.cookies);
    if (!settings.keepAlive)
        head.addHeader("Connection", "close");
    for (const HeaderList::Field& header : request.headers.fields())
        head.addLine({header.name, ": ", header.value});
    head.text_ += otherLines;
    if (request.carriesBody())
        head.addBodyHeaders(request.contentType, details.bodyLength);
    if (settings.usePlatformHttpClient)
        head.dropReplacedHeaders();
    head.text_ += crlf;

    if (!head.valid_)
        return invalidHeaderCharacter();
    return head;
}

void RequestHead::addLine(std::initializer_list<std::string_view> pieces) {
    valid_ = valid_ && std::ranges::none_of(pieces, hasLineBreak);
    append(text_, pieces);
    text_ += crlf;
}

void RequestHead::addHeader(std::string_view name, std::string_view value) {
    if (!value.empty())
        addLine({name, ": ", value});
}

void RequestHead::addSettings(const HttpSettings& settings) {
    addHeader("Accept", settings.accept);
    if (settings.allowHttpCompression != 0 && !settings.usePlatformHttpClient)
        addHeader("Accept-Encoding", settings.acceptEncoding);
    addHeader("From", settings.from);
    addHeader("User-Agent", settings.userAgent);
    addHeader("If-Modified-Since", settings.ifModifiedSince);
    addHeader("Referer", settings.referer);
    addHeader("Pragma", settings.pragma);
    if (!settings.range.empty())
        addLine({"Range: bytes=", settings.range});
}

void RequestHead::addBodyHeaders(std::string_view contentType, std::optional<std::int64_t> length) {
    const std::size_t start = text_.size();
    addHeader("Content-Type", contentType);
    contentTypeLength_ = text_.size() - start;
    if (length)
        addHeader("Content-Length", std::to_string(*length));
    else
        addHeader("Transfer-Encoding", "chunked");
    framingLength_ = text_.size() + crlf.size() - start - contentTypeLength_;
}

/// Keeps the last line of each name, as the platform client does.
void RequestHead::dropReplacedHeaders() {
    std::string_view lines = text_;
    std::string kept = concat({takeLine(lines), crlf});
    std::map<std::string, const char*> lastOfName;
    for (std::string_view rest = lines; !rest.empty();) {
        const std::string_view line = takeLine(rest);
        lastOfName[toLower(nameOf(line))] = line.data();
    }
    while (!lines.empty())
        if (const std::string_view line = takeLine(lines); lastOfName[toLower(nameOf(line))] == line.data())
            append(kept, {line, crlf});
    text_ = std::move(kept);
}

std::string_view RequestHead::generalPart() const {
    return std::string_view(text_).substr(0, text_.size() - contentTypeLength_ - framingLength_);
}

std::string_view RequestHead::contentTypeLine() const {
    return std::string_view(text_).substr(generalPart().size(), contentTypeLength_);
}

std::string_view RequestHead::framingPart() const {
    return std::string_view(text_).substr(text_.size() - framingLength_);
}

std::string_view RequestHead::headerLines() const {
    std::string_view lines = text_;
    takeLine(lines);
    return trim(lines, crlf);
}

std::vector<SecretSpan> RequestHead::secrets() const {
    std::vector<SecretSpan> spans;
    for (std::string_view lines = text_; !lines.empty();) {
        std::string_view line = takeLine(lines);
        if (!endsWithNoCase(trim(takeUntil(line, ':')), "Authorization"))
            continue;
        if (const std::string_view value = trim(line); !value.empty())
            spans.push_back({static_cast<std::size_t>(value.data() - text_.data()), value.size()});
    }
    return spans;
}

} // namespace corvane
