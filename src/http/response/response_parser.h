// Cuts the bytes of one HTTP/1.x response into status line, headers and body (RFC 9112), however they arrive.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct StatusLine {
    std::string_view text;
    std::string_view version;
    int code = 0;
    std::string_view reason;
};

struct HeaderLine {
    /// A line that continues the previous one has no name.
    static HeaderLine split(std::string_view text);

    std::string_view text;
    std::string_view name;
    std::string_view value;
};

/// The failure of a response that the connection's end cut short.
Status incompleteResponse();
/// The failure of a status that is neither success nor followed, or of a first line that is no status line.
Status statusFailure(int code, std::string_view reason);

class ResponseParser {
public:
    /// Hears of the final response only. A failure that it returns ends the parse.
    class Listener {
    public:
        virtual Status onStatusLine(const StatusLine& line) = 0;
        virtual Status onHeader(const HeaderLine& line) = 0;
        virtual Status onEndOfHead() = 0;
        /// The body without its chunk framing.
        virtual Status onBody(std::string_view bytes) = 0;

    protected:
        ~Listener() = default;
    };

    /// The most that a head, a chunk-size line or a trailer may hold.
    static constexpr std::size_t headLimit = std::size_t{1} << 20;

    ResponseParser(Listener& listener, bool answersHead) : listener_(listener), answersHead_(answersHead) {}

    /// Not to be called again after a failure.
    Status feed(std::string_view bytes);
    /// The peer has closed the connection, which ends a body of unknown length and cuts any other.
    Status endOfStream();

    bool isComplete() const { return state_ == State::Complete; }
    /// Whether the response is complete and the connection can carry another.
    bool leavesConnectionUsable() const { return isComplete() && persistent_; }

    /// False after HEAD and for the statuses that never have a body.
    bool mayHaveBody() const;
    /// The announced length of a body without a transfer coding, which would override it (RFC 9112 section 6.3).
    std::optional<std::int64_t> contentLength() const { return transferCoded_ ? std::nullopt : contentLength_; }

private:
    enum class State {
        Start,
        StatusLine,
        InterimHeaders,
        Headers,
        SizedBody,
        BodyUntilClose,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailer,
        Complete
    };

    Status step(std::string_view& bytes);
    Status takeCountedBody(std::string_view& bytes);
    Status takeLinePiece(std::string_view& bytes);
    Status readHeadLine(std::string_view line);
    Status readLine(std::string_view line);
    Status readStatusLine(std::string_view text);
    Status readHeader(std::string_view text);
    Status readChunkSize(std::string_view line);
    Status endHead();

    Listener& listener_;
    bool answersHead_;
    State state_ = State::Start;
    /// The start of a line whose end has not arrived.
    std::string partialLine_;
    std::size_t roomForLines_ = headLimit;
    int statusCode_ = 0;
    std::optional<std::int64_t> contentLength_;
    /// What is left of the sized body or of the chunk.
    std::int64_t remaining_ = 0;
    bool transferCoded_ = false;
    /// Chunked is the last transfer coding. Without it a coded body runs until the server closes.
    bool chunked_ = false;
    bool persistent_ = false;
    bool closeAnnounced_ = false;
};

} // namespace corvane
