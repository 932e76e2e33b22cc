// Reads one message of a RETR or TOP reply (RFC 1939 section 7), from the lines and pieces of lines that the
// connection delivers to its terminating line. It cuts the header lines apart, and hands over the body as it comes,
// unstuffed, so that nothing but a header line is held.
#pragma once

#include "foundation/text/charset_mode.h"
#include "transport/protocols/dot_terminated_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class PopMessageReader {
public:
    class Handler {
    public:
        /// A piece of a header line as it came, for a host that keeps the headers with the body.
        virtual void onHeaderBytes(std::string_view bytes, bool endOfLine) = 0;
        /// `value` as received and `shown` as the host's texts keep it. A continuation line has the empty name.
        virtual void onHeader(std::string_view name, std::string_view value, std::string_view shown) = 0;
        virtual void onBodyStart() = 0;
        /// `received` counts the message's bytes so far, with two for each line end.
        virtual void onBody(std::string_view bytes, bool endOfLine, std::int64_t received) = 0;
        virtual void onEnd() = 0;

    protected:
        ~Handler() = default;
    };

    /// In the Japanese mode, ISO-2022-JP words in the address and subject headers are decoded to Shift_JIS, and so is
    /// the body of a message that has one.
    PopMessageReader(Handler& handler, CharsetMode mode) : handler_(handler), mode_(mode) {}

    /// `dotIsData`: a line of one "." is body data, since more bytes wait behind it.
    void take(std::string_view data, bool endOfLine, bool dotIsData = false);
    bool ended() const { return lines_.ended(); }

private:
    enum class Part { Headers, Body };

    void takeHeaderPiece(const DotTerminatedReader::Piece& piece);
    void takeHeaderLine();
    void takeBodyPiece(const DotTerminatedReader::Piece& piece);
    void startBody();

    Handler& handler_;
    CharsetMode mode_;
    DotTerminatedReader lines_;
    Part part_ = Part::Headers;
    std::string headerLine_;
    std::int64_t received_ = 0;
    bool jisSeen_ = false;
    bool decodesContinuation_ = false;
};

} // namespace corvane
