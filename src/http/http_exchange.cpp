#include "http/http_exchange.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/numbers.h"

namespace corvane {
namespace {

constexpr std::string_view lastChunk = "0\r\n\r\n";
/// How much of a body goes out between two looks for an early response.
constexpr std::int64_t listeningInterval = std::int64_t{256} * 1024;

/// Stays below 100.
int uploadPercent(std::int64_t sent, std::int64_t length) {
    return static_cast<int>(sent * wholePercent / (length + wholePercent));
}

} // namespace

HttpExchange::HttpExchange(ClientConnection& connection, const ResponseReader::Context& context, RequestChain& chain)
    : connection_(connection), context_(context), settings_(context.session.settings), chain_(chain),
      reader_(context, chain.request(), chain.url()), chunked_(chain.sendsChunks()) {}

Status HttpExchange::run() {
    connection_.maskReceived(chain_.request().secret);
    const Status sent = sendRequest();
    requestSent_ = sent.ok();
    const auto hasEnded = [this] { return reader_.isFinished() || !connection_.hasSocket(); };
    const Status waited = requestSent_ || stoppedByServer_ ? context_.loop.waitUntil(hasEnded) : sent;
    if (!reader_.isFinished())
        reader_.endOfStream(waited.ok() ? incompleteResponse() : waited);
    return conclude(sent);
}

void HttpExchange::connectionEnded(const Status& reason) {
    if (reader_.isFinished())
        return;
    reader_.endOfStream(reason);
    responseCut_ = reader_.outcome().failed();
}

Status HttpExchange::conclude(const Status& sent) {
    const Status& received = reader_.outcome();
    if (sent.ok())
        return responseCut_ ? lossOfConnection(received) : received;
    if (!stoppedByServer_)
        return sent;
    if (reader_.hasHead() && context_.session.response.isRefusal())
        return {};
    return received.ok() || responseCut_ ? lossOfConnection(sent) : received;
}

/// The platform client does not tell why a connection ended.
Status HttpExchange::lossOfConnection(const Status& cause) const {
    if (chain_.route().kind != HttpRoute::Kind::Platform)
        return cause;
    return reader_.hasHead() ? fail(CORVANE_ERR_HTTP_PROTOCOL, "Server disconnected while waiting for reply.")
                             : incompleteResponse();
}

Status HttpExchange::sendRequest() {
    const bool sendsBody = chain_.sendsBody();
    const Result<RequestHead> head = chain_.takeHead();
    CORVANE_TRY(head);
    if (chain_.heldBodyBack())
        reader_.spareLocalFile();
    recordHead(*head);
    traceHead(*head);
    CORVANE_TRY(send(head->text(), head->secrets()));
    return sendsBody ? sendBody() : Status();
}

void HttpExchange::recordHead(const RequestHead& head) {
    if (!settings_.recordRequest)
        return;
    const bool onPlatform = chain_.route().kind == HttpRoute::Kind::Platform;
    context_.session.sentHeaders = onPlatform ? head.headerLines() : head.text();
    context_.session.transferredRequest.clear();
}

void HttpExchange::traceHead(const RequestHead& head) {
    if (chain_.route().kind == HttpRoute::Kind::Platform)
        return;
    trace(head.generalPart(), unknownPercent);
    trace(head.contentTypeLine(), wholePercent);
    trace(head.framingPart(), unknownPercent);
}

void HttpExchange::trace(std::string_view text, int percent) {
    if (!settings_.debugTrace || text.empty())
        return;
    const std::string terminated(text);
    context_.transfers.fireTransfer({Direction::Sending, std::ssize(text), percent, {terminated}});
}

Status HttpExchange::sendBody() {
    CORVANE_TRY(chain_.body().rewind());
    context_.transfers.notifyStartTransfer(Direction::Sending);
    trace(chain_.body().data(), unknownPercent);
    CORVANE_TRY(sendBlocks());
    if (chunked_)
        CORVANE_TRY(send(lastChunk));
    context_.transfers.notifyEndTransfer(Direction::Sending);
    return {};
}

Status HttpExchange::sendBlocks() {
    RequestBody& body = chain_.body();
    const int dataBlockSize = chunked_ && settings_.chunkSize > 0 ? settings_.chunkSize : uploadBlockSize;
    for (std::int64_t sent = 0, lastLook = 0; sent < body.length();) {
        if (sent - lastLook >= listeningInterval) {
            context_.loop.pump();
            lastLook = sent;
        }
        const Result<std::string_view> block = body.nextBlock(static_cast<std::size_t>(dataBlockSize));
        CORVANE_TRY(block);
        CORVANE_TRY(sendBlock(*block));
        sent += std::ssize(*block);
        context_.transfers.reportTransfer({Direction::Sending, sent, uploadPercent(sent, body.length())});
    }
    return {};
}

Status HttpExchange::sendBlock(std::string_view block) {
    if (settings_.recordRequest)
        context_.session.transferredRequest += block;
    if (chunked_) {
        chunk_ = formatNumber(block.size(), 0, Radix::Hex);
        append(chunk_, {crlf, block, crlf});
        block = chunk_;
    }
    return send(block, chain_.request().secret ? wholeMessage : SecretSpans());
}

Status HttpExchange::send(std::string_view bytes, SecretSpans secrets) {
    Status sent = checkStillWelcome();
    if (sent.ok())
        sent = connection_.sendData(bytes, {secrets, [this](std::int64_t) { return checkStillWelcome(); }});
    stoppedByServer_ = sent.failed() && sent.code() != CORVANE_ERR_INTERRUPTED;
    return sent;
}

/// A server that has refused the request may never read the rest of it.
Status HttpExchange::checkStillWelcome() const {
    CORVANE_TRY(reader_.outcome());
    return context_.session.response.isRefusal() ? incompleteResponse() : Status();
}

} // namespace corvane
