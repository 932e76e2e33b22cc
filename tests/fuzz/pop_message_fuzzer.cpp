// A POP message reads the same however the connection cuts its lines (into pieces of two bytes or more, which keep
// each CR LF whole): the header lines and the body, unstuffed, are the message as RFC 1939 section 3 writes it, and
// nothing after the terminating line is taken.
#include "fuzz/fuzz.h"

#include "components/mail/pop/pop_message_reader.h"
#include "foundation/text/ascii.h"
#include "transport/stream/input_buffer.h"

#include <string>

namespace {

using namespace corvane;

class Collector final : public PopMessageReader::Handler {
public:
    void onHeaderBytes(std::string_view bytes, bool endOfLine) override {
        fuzz::require(!inBody_ && !ended_, "header bytes come before the body");
        text += bytes;
        if (endOfLine)
            text += "\r\n";
    }
    void onHeader(std::string_view /*name*/, std::string_view /*value*/, std::string_view /*shown*/) override {}
    void onBodyStart() override {
        fuzz::require(!inBody_, "the body starts once");
        inBody_ = true;
        text += "\r\n";
    }
    void onBody(std::string_view bytes, bool endOfLine, std::int64_t received) override {
        fuzz::require(inBody_ && !ended_, "body bytes come between its start and the end");
        fuzz::require(received > lastReceived_ || (bytes.empty() && !endOfLine), "the count grows");
        lastReceived_ = received;
        text += bytes;
        if (endOfLine)
            text += "\r\n";
    }
    void onEnd() override {
        fuzz::require(inBody_, "the end follows the start of the body");
        ended_ = true;
    }

    std::string text;

private:
    bool inBody_ = false;
    bool ended_ = false;
    std::int64_t lastReceived_ = -1;
};

/// The message that the input's lines stand for, to its terminating line; false when it has none.
bool unstuffed(std::string_view wire, std::string& message) {
    bool inBody = false;
    for (std::size_t end; (end = wire.find("\r\n")) != std::string_view::npos; wire.remove_prefix(end + 2)) {
        std::string_view line = wire.substr(0, end);
        if (line == ".") {
            if (!inBody)
                message += "\r\n";
            return true;
        }
        if (line.starts_with('.'))
            line.remove_prefix(1);
        inBody = inBody || line.empty();
        append(message, {line, "\r\n"});
    }
    return false;
}

} // namespace

CORVANE_FUZZ(input) {
    const std::size_t maxLineLength = fuzz::takeByte(input) % 16 + 2;
    const std::size_t readSize = fuzz::takeByte(input) % 7 + 1;

    Collector collector;
    PopMessageReader reader(collector, CharsetMode::Plain);
    InputBuffer buffer;
    buffer.setMaxLineLength(maxLineLength);
    buffer.setEol("\r\n");
    for (std::string_view rest = input; !rest.empty() && !reader.ended();) {
        buffer.store(takeFront(rest, readSize));
        while (const std::optional<InputPiece> piece = buffer.next())
            reader.take(piece->data, piece->endOfLine);
    }

    std::string expected;
    const bool whole = unstuffed(input, expected);
    fuzz::require(reader.ended() == whole, "the message ends at its terminating line");
    if (whole)
        fuzz::require(collector.text == expected, "the message arrives as it was stuffed");
}
