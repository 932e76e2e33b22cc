/*
 * Takes a message apart into its parts, noting headers, offsets and estimated sizes but leaving
 * the bodies encoded in the source. The message headers come first, since their Content-Type may
 * name a boundary. Without one, the rest of the source is a single part; with one, the source is
 * read line by line up to the closing delimiter. `kind_`, which tells what the last line was,
 * passes control between the reading of part headers and of bodies. The line reader moves forward
 * through the source, so these steps must follow the order of the text.
 */
#include "formats/mime/message_decoder.h"

#include "formats/mime/headers/header_decoding.h"
#include "formats/mime/headers/header_fields.h"
#include "formats/mime/headers/header_parameters.h"
#include "formats/mime/message_lines.h"
#include "foundation/escapes/base64.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>

namespace corvane {
namespace {

/// A field's parameters, whichever way their values were encoded.
class Parameters {
public:
    Parameters(std::string_view received, int codePage)
        : received_(received), rewritten_(rewriteExtendedParameters(received, codePage)) {}

    // The view points into this object or into the received text, so it must be copied before
    // either is gone.
    std::string_view text() const { return rewritten_ ? *rewritten_ : received_; }

    /// Leaves `value` as it is when there is no such parameter.
    void read(std::string_view name, std::string& value) const {
        if (const std::optional<HeaderParameter> parameter = findHeaderParameter(text(), name)) {
            const std::string token = unquoteHeaderToken(parameter->value);
            // A rewritten value is taken as it stands, and just the others go through
            // decodeWords(), so that none is decoded twice.
            value = rewritten_ ? token : decodeWords(token);
        }
    }

private:
    std::string_view received_;
    std::optional<std::string> rewritten_;
};

// Fields are applied in the order of the block. Both Content-Type and Content-Disposition can set
// the part's name, and the later one that has the parameter wins. Other fields change nothing.
void applyField(const HeaderField& field, int codePage, Attachment& part) {
    if (equalsNoCase(field.name, "Content-Type")) {
        part.contentType = field.value;
        part.contentTypeParams = field.params;
        Parameters(field.params, codePage).read("name", part.name);
    } else if (equalsNoCase(field.name, "Content-Transfer-Encoding")) {
        part.encoding = transferEncodingIndex(unquoteHeaderToken(stripHeaderComments(field.value)));
    } else if (equalsNoCase(field.name, "Content-Id")) {
        part.contentId = field.value;
    } else if (equalsNoCase(field.name, "Content-Disposition")) {
        const Parameters parameters(field.params, codePage);
        part.contentDisposition = field.value;
        // This keeps the rewritten form where there is one, whereas `contentTypeParams` keeps the
        // parameters as received.
        part.dispositionParams = parameters.text();
        parameters.read("filename", part.filename);
        parameters.read("name", part.name);
    }
}

// Gives a size to plan with, not an exact one. Quoted-printable text of 3000 bytes gives 3000 +
// 200 = 3200, and one of 100 bytes gives the least value, 1023. The last line relies on the order
// of the enumerators: those before Unknown keep their size, and the rest give 0.
std::int64_t estimateDecodedSize(TransferEncoding encoding, std::int64_t encodedSize) {
    constexpr std::int64_t leastQuotedPrintable = 1023;
    constexpr std::int64_t quotedPrintableMarginDivisor = 15;
    constexpr std::int64_t base64Margin = 10;
    if (encoding == TransferEncoding::QuotedPrintable)
        return std::max(encodedSize + encodedSize / quotedPrintableMarginDivisor, leastQuotedPrintable);
    if (encoding == TransferEncoding::Base64)
        return static_cast<std::int64_t>(base64Capacity(encodedSize)) + base64Margin;
    return encoding < TransferEncoding::Unknown ? encodedSize : 0;
}

ReadProgress everyPercent(const MimeMessage& message) {
    return {.step = message.onProgress ? 1 : 0, .report = message.onProgress};
}

Status unknownVersion() {
    return fail(CORVANE_ERR_MIME_VERSION, "Unknown MIME type.");
}

class MessageDecoder {
public:
    MessageDecoder(MimeMessage& message, ByteSource& source)
        : message_(message), lines_(source, everyPercent(message)) {}

    Status run() {
        // The message may hold the results of an earlier run. An old boundary would make a simple
        // message look like one with parts.
        message_.parts.clear();
        message_.boundary.clear();
        // If the headers are already there, the source is taken to begin with the body.
        if (message_.messageHeaders.empty())
            CORVANE_TRY(readMessageHeaders());

        // Starts with the type the message already has, which stays in force when the headers
        // bring no Content-Type field.
        Attachment whole;
        whole.contentType = message_.contentType;
        whole.contentTypeParams = message_.contentTypeParams;
        CORVANE_TRY(interpretMessageHeaders(whole));
        if (!message_.boundary.empty())
            return readParts();

        // The body is not read here. It reaches from the current position to the end of the
        // source.
        whole.bodyOffset = lines_.position();
        whole.bodyLength = lines_.remaining();
        whole.dataSize = estimateDecodedSize(whole.encoding, whole.bodyLength);
        message_.parts.push_back(std::move(whole));
        return {};
    }

private:
    enum class LineKind { Content, Delimiter, ClosingDelimiter };

    static constexpr std::string_view dashes = "--";

    Status readMessageHeaders() {
        for (;;) {
            CORVANE_TRY(lines_.next());
            if (lines_.text().empty())
                return {};
            // text() comes without its line end, so CR LF is put back for the field parser.
            append(message_.messageHeaders, {lines_.text(), crlf});
        }
    }

    Status interpretMessageHeaders(Attachment& whole) {
        const bool checksVersion = message_.settings.requireVersionHeader;
        bool hasVersion = false;
        std::string_view block = message_.messageHeaders;
        while (const std::optional<HeaderField> field = parseHeaderField(block)) {
            interpretField(*field, whole);
            if (equalsNoCase(field->name, "Content-Type")) {
                takeMessageType(*field);
            } else if (checksVersion && equalsNoCase(field->name, "MIME-Version")) {
                if (stripHeaderComments(field->value) != "1.0")
                    return unknownVersion();
                hasVersion = true;
            }
        }
        // A missing version can be told only after the last field. By then the fields have been
        // reported and applied.
        return checksVersion && !hasVersion ? unknownVersion() : Status();
    }

    void takeMessageType(const HeaderField& field) {
        message_.contentType = field.value;
        message_.contentTypeParams = field.params;
        const std::optional<HeaderParameter> boundary = findHeaderParameter(field.params, "boundary");
        // A boundary with spaces around it counts only if the settings allow it. Otherwise
        // `boundary` stays empty and run() treats the body as a single part.
        if (boundary && (!boundary->spaced || message_.settings.spaceAroundBoundary))
            message_.boundary = unquoteHeaderToken(boundary->value);
    }

    void interpretField(const HeaderField& field, Attachment& part) const {
        if (message_.onHeader)
            message_.onHeader(field.name, field.fullValue());
        applyField(field, message_.settings.codePage, part);
    }

    Status readParts() {
        // The text before the first delimiter is read like a body, and its result is thrown away.
        Attachment preamble;
        CORVANE_TRY(readBody(preamble));
        // readBody() returns without failure only at a delimiter, so here `kind_` is one of the
        // two delimiter kinds.
        while (kind_ != LineKind::ClosingDelimiter) {
            // The part is listed before it is read, so after a failure the list ends with an
            // incomplete one.
            Attachment& part = message_.parts.emplace_back();
            CORVANE_TRY(readPartHeaders(part));
            // A delimiter here means that the part ended within its headers and has no body.
            if (kind_ == LineKind::Content)
                CORVANE_TRY(readBody(part));
        }
        return {};
    }

    /// Stops behind the empty line, or behind the delimiter that ends a part without one.
    Status readPartHeaders(Attachment& part) {
        // Header lines are kept, so they are read without a limit, unlike those of a body.
        CORVANE_TRY(nextLine(std::string::npos));
        while (kind_ == LineKind::Content && !lines_.text().empty()) {
            append(part.headers, {lines_.text(), crlf});
            CORVANE_TRY(nextLine(std::string::npos));
        }
        std::string_view block = part.headers;
        while (const std::optional<HeaderField> field = parseHeaderField(block))
            interpretField(*field, part);
        return {};
    }

    /// The line end in front of a delimiter belongs to the delimiter (RFC 2046 section 5.1.1).
    Status readBody(Attachment& part) {
        // This many bytes are enough to tell what a line is: for the boundary "abc" it is 3 + 4 =
        // 7, the length of "--abc--".
        const std::size_t closingDelimiterLength = message_.boundary.size() + 2 * dashes.size();
        std::int64_t linesEnd = part.bodyOffset = lines_.position();
        CORVANE_TRY(nextLine(closingDelimiterLength));
        while (kind_ == LineKind::Content) {
            // For "ab", "cd" and then a delimiter, `bodyLength` is 6, without the last CR LF,
            // while `linesEnd` lies 8 bytes behind the start. The size estimate uses the 8.
            part.bodyLength = lines_.textEnd() - part.bodyOffset;
            linesEnd = lines_.position();
            CORVANE_TRY(nextLine(closingDelimiterLength));
        }
        part.dataSize = estimateDecodedSize(part.encoding, linesEnd - part.bodyOffset);
        return {};
    }

    Status nextLine(std::size_t limit) {
        const Result<bool> found = lines_.next(limit);
        CORVANE_TRY(found);
        // Parts must be closed, so the end of the source before the closing delimiter is a
        // failure.
        if (!*found)
            return fail(CORVANE_ERR_MIME_BOUNDARY, "Could not find final boundary.");
        kind_ = kindOf(lines_.text());
        return {};
    }

    LineKind kindOf(std::string_view line) const {
        if (!skipPrefix(line, dashes) || !skipPrefix(line, message_.boundary))
            return LineKind::Content;
        if (line.starts_with(dashes))
            return LineKind::ClosingDelimiter;
        // With the boundary "b", the line "--b" is a delimiter but "--bc" is content, as it may
        // belong to a longer boundary that starts the same way.
        return line.empty() || contains(" \t\r-", line.substr(0, 1)) ? LineKind::Delimiter : LineKind::Content;
    }

    MimeMessage& message_;
    MessageLines lines_;
    /// What the line last read is.
    LineKind kind_ = LineKind::Content;
};

} // namespace

// `source` holds either the text itself or the name of a file. A file that cannot be opened is
// reported before anything in the message has changed.
Status decodeMessage(MimeMessage& message) {
    if (!message.sourceIsFile) {
        MemorySource text(message.source);
        return MessageDecoder(message, text).run();
    }
    FileSource file;
    CORVANE_TRY(file.open(message.source));
    return MessageDecoder(message, file).run();
}

} // namespace corvane
