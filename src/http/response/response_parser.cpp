#include "http/response/response_parser.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/numbers.h"
#include "transport/protocols/http_status.h"

#include <algorithm>

namespace corvane {
namespace {

Status malformed(std::string_view text) {
    return fail(CORVANE_ERR_HTTP_PROTOCOL, text);
}

bool listHas(std::string_view list, std::string_view word) {
    for (std::string_view item; !(item = takeListItem(list)).empty();)
        if (equalsNoCase(item, word))
            return true;
    return false;
}

std::string_view lastListItem(std::string_view list) {
    std::string_view last;
    for (std::string_view item; !(item = takeListItem(list)).empty();)
        last = item;
    return last;
}

constexpr std::string_view statusLineShape = "HTTP/9.9 999";

/// Whether the text is a status line or the start of one: HTTP-version, a blank and a three-digit code, then a blank
/// and the reason or the end (RFC 9112 section 4). The name is case-sensitive (section 2.3).
bool beginsStatusLine(std::string_view text) {
    for (std::size_t i = 0; i < std::min(text.size(), statusLineShape.size()); ++i)
        if (statusLineShape[i] == '9' ? !decimalDigits.contains(text[i]) : text[i] != statusLineShape[i])
            return false;
    return text.size() <= statusLineShape.size() || text[statusLineShape.size()] == ' ';
}

bool isStatusLine(std::string_view line) {
    return line.size() >= statusLineShape.size() && beginsStatusLine(line);
}

} // namespace

HeaderLine HeaderLine::split(std::string_view text) {
    if (!text.empty() && (isBlankOrControl(text.front()) || !isAscii(text.front())))
        return {.text = text, .value = text.substr(1)};
    std::string_view value = text;
    const std::string_view name = takeUntil(value, ':');
    while (!value.empty() && isBlank(value.front()))
        value.remove_prefix(1);
    return {text, name, value};
}

Status incompleteResponse() {
    return malformed("Server disconnected before sending a complete response.");
}

Status statusFailure(int code, std::string_view reason) {
    return fail(CORVANE_ERR_HTTP_STATUS,
                concat({"HTTP protocol error. ", std::to_string(code), " ", reason, reason.ends_with('.') ? "" : "."}));
}

Status ResponseParser::feed(std::string_view bytes) {
    while (!bytes.empty())
        CORVANE_TRY(step(bytes));
    return {};
}

Status ResponseParser::endOfStream() {
    persistent_ = false;
    if (state_ == State::BodyUntilClose || state_ == State::Trailer)
        state_ = State::Complete;
    // An answer that ends within its first line is judged by what has come of that.
    if (state_ == State::Start && !beginsStatusLine(partialLine_)) {
        const std::string line = std::exchange(partialLine_, {});
        CORVANE_TRY(readHeadLine(line));
    }
    return isComplete() ? Status() : incompleteResponse();
}

bool ResponseParser::mayHaveBody() const {
    return !answersHead_ && statusCode_ != http_status::switchingProtocols && statusCode_ != http_status::noContent &&
           statusCode_ != http_status::notModified;
}

Status ResponseParser::step(std::string_view& bytes) {
    switch (state_) {
    case State::SizedBody:
    case State::ChunkData:
        return takeCountedBody(bytes);
    case State::BodyUntilClose:
        return listener_.onBody(std::exchange(bytes, {}));
    case State::Complete:
        // Nobody asked for these bytes, and they must not pass for the start of the next response.
        persistent_ = false;
        bytes = {};
        return {};
    default:
        return takeLinePiece(bytes);
    }
}

Status ResponseParser::takeCountedBody(std::string_view& bytes) {
    const std::string_view piece = bytes.substr(0, static_cast<std::size_t>(remaining_));
    bytes.remove_prefix(piece.size());
    remaining_ -= std::ssize(piece);
    if (remaining_ == 0)
        state_ = chunked_ ? State::ChunkEnd : State::Complete;
    return listener_.onBody(piece);
}

Status ResponseParser::takeLinePiece(std::string_view& bytes) {
    std::string_view piece = bytes.substr(0, std::min(bytes.find('\n'), bytes.size()) + 1);
    if (piece.size() > roomForLines_)
        return malformed("The response header is too large.");
    roomForLines_ -= piece.size();
    bytes.remove_prefix(piece.size());

    if (!piece.ends_with('\n')) {
        partialLine_ += piece;
        return {};
    }
    std::string joined = std::exchange(partialLine_, {});
    if (!joined.empty())
        piece = joined.append(piece);
    const std::string_view line = takeLine(piece);
    return state_ == State::ChunkSize || state_ == State::ChunkEnd ? readLine(line) : readHeadLine(line);
}

/// A NUL would cut the line short where the host reads it, and a CR that ends no line is a blank (RFC 9110 section 5.5,
/// RFC 9112 section 2.2).
Status ResponseParser::readHeadLine(std::string_view line) {
    if (line.find('\0') != std::string_view::npos)
        return malformed("Response header contains a NUL byte.");
    if (line.find('\r') == std::string_view::npos)
        return readLine(line);
    std::string blanked(line);
    std::ranges::replace(blanked, '\r', ' ');
    return readLine(blanked);
}

Status ResponseParser::readLine(std::string_view line) {
    switch (state_) {
    case State::Start:
        return readStatusLine(line);
    case State::StatusLine:
        // Blank lines may follow an interim response.
        return line.empty() ? Status() : readStatusLine(line);
    case State::Headers:
        return line.empty() ? endHead() : readHeader(line);
    case State::ChunkSize:
        return readChunkSize(line);
    case State::ChunkEnd:
        state_ = State::ChunkSize;
        return line.empty() ? Status() : malformed("A chunk is longer than its size.");
    default:
        if (line.empty())
            state_ = state_ == State::InterimHeaders ? State::StatusLine : State::Complete;
        return {};
    }
}

Status ResponseParser::readStatusLine(std::string_view text) {
    std::string_view rest = text;
    const std::string_view version = takeUntil(rest, ' ');
    const int code = leadingInt(takeUntil(rest, ' '));
    if (!isStatusLine(text))
        return statusFailure(code, rest);
    statusCode_ = code;
    if (http_status::isInterim(statusCode_)) {
        state_ = State::InterimHeaders;
        return {};
    }
    state_ = State::Headers;
    persistent_ = version != "HTTP/1.0";
    return listener_.onStatusLine({text, version, statusCode_, rest});
}

Status ResponseParser::readHeader(std::string_view text) {
    const HeaderLine line = HeaderLine::split(text);
    CORVANE_TRY(listener_.onHeader(line));

    if (equalsNoCase(line.name, "Content-Length")) {
        const auto length = parseCount(trim(line.value));
        if (!length || (contentLength_ && contentLength_ != length))
            return malformed("Invalid Content-Length in response.");
        contentLength_ = length;
    } else if (equalsNoCase(line.name, "Transfer-Encoding")) {
        // The lines of a field make one list, and only a last coding of chunked frames the body (RFC 9112 section 6.3).
        if (const std::string_view last = lastListItem(line.value); !last.empty()) {
            transferCoded_ = true;
            chunked_ = equalsNoCase(last, "chunked");
        }
    } else if (equalsNoCase(line.name, "Connection")) {
        closeAnnounced_ = closeAnnounced_ || listHas(line.value, "close");
        persistent_ = persistent_ || listHas(line.value, "keep-alive");
    }
    return {};
}

Status ResponseParser::endHead() {
    if (closeAnnounced_ || statusCode_ == http_status::switchingProtocols)
        persistent_ = false;
    roomForLines_ = headLimit;
    remaining_ = contentLength().value_or(0);

    if (!mayHaveBody() || contentLength() == 0)
        state_ = State::Complete;
    else if (chunked_)
        state_ = State::ChunkSize;
    else
        state_ = contentLength() ? State::SizedBody : State::BodyUntilClose;
    return listener_.onEndOfHead();
}

Status ResponseParser::readChunkSize(std::string_view line) {
    const auto size = parseCount(trim(takeUntil(line, ';')), Radix::Hex);
    if (!size)
        return malformed("Invalid chunk size in response.");
    roomForLines_ = headLimit;
    remaining_ = *size;
    state_ = remaining_ != 0 ? State::ChunkData : State::Trailer;
    return {};
}

} // namespace corvane
