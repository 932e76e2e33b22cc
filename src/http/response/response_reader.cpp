#include "http/response/response_reader.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "transport/protocols/http_status.h"

#include <new>

namespace corvane {
namespace {

Status writeFailure(const Status& cause) {
    return fileFailure(CORVANE_ERR_FILE_WRITE, "Error writing to LocalFile.", cause.text());
}

} // namespace

ResponseReader::ResponseReader(const Context& context, const HttpRequest& request, const Url& url)
    : context_(context), request_(request), url_(url), response_(context.session.response),
      parser_(*this, request.method() == "HEAD") {
    response_.clear();
}

void ResponseReader::feed(std::string_view bytes) {
    if (finished_) {
        overrun_ = true;
        return;
    }
    const Status parsed = parser_.feed(bytes);
    if (skipsBody_)
        finish({});
    else if (parsed.failed())
        finish(parsed);
    else if (parser_.isComplete())
        finish(completeBody());
}

void ResponseReader::endOfStream(const Status& reason) {
    if (finished_)
        return;
    const Status ended = reason.ok() ? parser_.endOfStream() : reason;
    finish(ended.ok() ? completeBody() : ended);
}

/// During an event the host may have closed the connection or interrupted the call.
Status ResponseReader::checkWanted() const {
    CORVANE_TRY(outcome_);
    return context_.loop.checkInterrupt();
}

Status ResponseReader::onStatusLine(const StatusLine& line) {
    response_.statusLine = line.text;
    response_.statusCode = line.code;
    response_.statusText = line.reason;
    context_.events.fire(Event::Status, line.version, line.code, line.reason);
    return checkWanted();
}

Status ResponseReader::onHeader(const HeaderLine& line) {
    const HttpSettings& settings = context_.session.settings;
    append(response_.transferredHeaders, {line.text, crlf});
    response_.headers.addHeader(line.name, line.value);
    if (equalsNoCase(line.name, "Location") && settings.followRedirects != RedirectPolicy::Never)
        response_.redirectLocation = line.value;
    context_.events.fire(Event::Header, line.name, line.value);
    CORVANE_TRY(checkWanted());

    if (equalsNoCase(line.name, "Content-Type"))
        response_.contentType = line.value;
    else if (equalsNoCase(line.name, "Set-Cookie"))
        receiveCookie(line.value);
    return checkWanted();
}

void ResponseReader::receiveCookie(std::string_view header) {
    Cookie cookie = Cookie::parse(header);
    context_.events.fire(Event::SetCookie, cookie.name, cookie.value, cookie.expiration, cookie.domain, cookie.path,
                         cookie.secure);
    context_.session.cookies.receive(std::move(cookie), url_.server);
}

Status ResponseReader::onEndOfHead() {
    response_.contentLength = parser_.contentLength();
    if (context_.session.settings.allowHttpCompression != 0)
        decoder_ = ContentDecoder::forCodings(response_.headerList("Content-Encoding"));
    headComplete_ = true;
    skipsBody_ = !parser_.mayHaveBody() || response_.isRedirect();
    return skipsBody_ ? Status() : startBody();
}

Status ResponseReader::startBody() {
    bodyStarted_ = true;
    context_.transfers.notifyStartTransfer(Direction::Receiving);
    return checkWanted();
}

Status ResponseReader::onBody(std::string_view bytes) {
    if (skipsBody_)
        return {};
    if (!bodyStarted_)
        CORVANE_TRY(startBody());
    if (response_.bytesTransferred == 0)
        CORVANE_TRY(openLocalFile());
    response_.bytesTransferred += std::ssize(bytes);
    return decoder_ ? decode(bytes) : deliver(terminated(bytes));
}

Status ResponseReader::decode(std::string_view bytes) {
    for (;;) {
        const Result<std::string_view> block = decoder_->nextBlock(bytes);
        if (block.failed() || block->empty())
            return block.status();
        CORVANE_TRY(deliver(*block));
    }
}

/// The parser hands on pieces of what feed() was given, so the byte after one can always be read.
std::string_view ResponseReader::terminated(std::string_view bytes) {
    const char* end = bytes.data() + bytes.size();
    return *end == '\0' ? bytes : std::string_view(copy_.assign(bytes));
}

Status ResponseReader::deliver(std::string_view block) {
    if (!file_.isOpen())
        CORVANE_TRY(keepInMemory(block));
    else if (const Status written = file_.write(block); written.failed())
        return reportError(writeFailure(written));
    context_.transfers.reportTransfer({Direction::Receiving, response_.bytesTransferred, response_.percent(), {block}});
    return checkWanted();
}

/// The name is read as late as this so that the host can choose it once it has seen the headers.
Status ResponseReader::openLocalFile() {
    const std::string& path = request_.localFile ? *request_.localFile : context_.session.settings.localFile;
    // A transfer that resumes with a range is written into the file that it continues.
    const auto mode =
        context_.session.settings.range.empty() ? ReplacingFile::Mode::Replace : ReplacingFile::Mode::InPlace;
    if (sparesLocalFile_ || path.empty() || !http_status::isSuccess(response_.statusCode))
        return {};
    const Status opened = file_.open(path, mode);
    return opened.ok()
               ? opened
               : reportError(fileFailure(CORVANE_ERR_LOCAL_FILE, "Can't open local file for writing.", opened.text()));
}

Status ResponseReader::keepInMemory(std::string_view block) {
    try {
        response_.keepData(block, context_.session.settings.transferredDataLimit);
        return {};
    } catch (const std::bad_alloc&) {
        return reportError(fail(CORVANE_ERR_OUT_OF_MEMORY, "Error appending to TransferredData."));
    }
}

Status ResponseReader::reportError(Status failure) const {
    context_.events.fire(Event::Error, failure.code(), failure.text());
    return failure;
}

Status ResponseReader::completeBody() {
    if (decoder_)
        CORVANE_TRY(decoder_->finish());
    if (response_.bytesTransferred == 0 && response_.statusCode == http_status::ok && request_.method() == "GET")
        CORVANE_TRY(openLocalFile());
    if (!file_.isOpen())
        return {};
    const Status committed = file_.commit();
    return committed.ok() ? committed : reportError(writeFailure(committed));
}

void ResponseReader::finish(Status outcome) {
    // An event on the way here may already have ended the connection, and the first failure is the one that counts.
    if (std::exchange(finished_, true))
        return;
    outcome_ = std::move(outcome);
    file_.abandon();
    if (bodyStarted_)
        context_.transfers.notifyEndTransfer(Direction::Receiving);
}

} // namespace corvane
