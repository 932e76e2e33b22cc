#include "components/mail/pop/pop_message_reader.h"

#include "formats/mime/headers/header_decoding.h"
#include "foundation/codecs/japanese.h"
#include "foundation/text/ascii.h"
#include "transport/protocols/header_list.h"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

/// A longer header line is cut there; what follows reaches only the message's text.
constexpr std::size_t maxHeaderLineLength = 1024 * 1024;
constexpr std::int64_t lineEndLength = 2;

bool namesDecodedHeader(std::string_view name) {
    static constexpr std::array<std::string_view, 5> names = {"Subject", "From", "To", "Cc", "Reply-To"};
    return std::ranges::any_of(names, [&](std::string_view known) { return equalsNoCase(known, name); });
}

/// Only these two spellings mark a message (RFC 1468 names the charset in capitals).
bool holdsJisWord(std::string_view value) {
    return value.find("=?iso-2022-jp?") != std::string_view::npos ||
           value.find("=?ISO-2022-JP?") != std::string_view::npos;
}

} // namespace

void PopMessageReader::take(std::string_view data, bool endOfLine, bool dotIsData) {
    if (ended())
        return;
    const std::optional<DotTerminatedReader::Piece> piece = lines_.take(data, endOfLine, dotIsData);
    if (!piece) {
        if (part_ == Part::Headers)
            startBody();
        return handler_.onEnd();
    }
    if (part_ == Part::Headers)
        takeHeaderPiece(*piece);
    else
        takeBodyPiece(*piece);
}

void PopMessageReader::takeHeaderPiece(const DotTerminatedReader::Piece& piece) {
    received_ += static_cast<std::int64_t>(piece.data.size()) + (piece.endsLine ? lineEndLength : 0);
    if (piece.startsLine && piece.endsLine && piece.data.empty())
        return startBody();
    handler_.onHeaderBytes(piece.data, piece.endsLine);
    headerLine_.append(piece.data.substr(0, maxHeaderLineLength - std::min(maxHeaderLineLength, headerLine_.size())));
    if (piece.endsLine)
        takeHeaderLine();
}

void PopMessageReader::takeHeaderLine() {
    const HeaderList::Line line = HeaderList::split(headerLine_);
    std::string decoded;
    std::string_view shown = line.value;
    if (mode_ == CharsetMode::Japanese) {
        jisSeen_ = jisSeen_ || holdsJisWord(line.value);
        decodesContinuation_ = line.name.empty() ? decodesContinuation_ : namesDecodedHeader(line.name);
        if (decodesContinuation_) {
            decoded = decodeEncodedWords(line.value);
            shown = decoded;
        }
    }
    handler_.onHeader(line.name, line.value, shown);
    headerLine_.clear();
}

void PopMessageReader::startBody() {
    if (!headerLine_.empty())
        takeHeaderLine();
    part_ = Part::Body;
    handler_.onBodyStart();
}

void PopMessageReader::takeBodyPiece(const DotTerminatedReader::Piece& piece) {
    std::string converted;
    std::string_view bytes = piece.data;
    if (mode_ == CharsetMode::Japanese && jisSeen_) {
        converted = convertIso2022JpToShiftJis(bytes);
        bytes = converted;
    }
    received_ += static_cast<std::int64_t>(bytes.size()) + (piece.endsLine ? lineEndLength : 0);
    handler_.onBody(bytes, piece.endsLine, received_);
}

} // namespace corvane
