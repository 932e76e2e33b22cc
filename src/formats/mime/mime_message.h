// A MIME message (RFC 2045, RFC 2046) that is being composed or has been received. message_encoder.h writes one,
// message_decoder.h reads one, and part_bodies.h gets at the bodies of its parts.
#pragma once

#include "formats/mime/attachment.h"
#include "formats/mime/multipart_writer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct MimeSettings {
    /// Writing: a message of one part is still a multipart one.
    bool alwaysMultipart = true;
    /// Writing: the message's headers go in front of its body.
    bool includeHeaders = false;
    /// Writing: what the names of the parts are written in.
    CharsetMode charsetMode = CharsetMode::Plain;
    std::string charset;

    /// Reading: blanks may stand beside the "=" of the boundary parameter.
    bool spaceAroundBoundary = false;
    /// Reading: MIME-Version must be there, and be 1.0.
    bool requireVersionHeader = false;
    /// Reading: a bad escape in quoted-printable text is kept, and is no failure.
    bool ignoreInvalidQpEncoding = false;
    /// Reading: what extended parameters are converted to.
    int codePage = 0;
    /// Reading: the folder for decoded files.
    std::string tempFilePath;
};

struct MimeMessage {
    /// Forgets the message. The settings, the listeners and the boundary maker stay.
    void reset() {
        parts.clear();
        for (std::string* text : {&contentType, &contentTypeParams, &boundary, &messageHeaders, &source})
            text->clear();
    }

    MimeSettings settings;
    BoundaryMaker boundaries;
    /// Optional listeners: for each header field read, and for how far writing or reading has come.
    std::function<void(std::string_view name, std::string_view value)> onHeader;
    std::function<void(int percent)> onProgress;

    std::vector<Attachment> parts;
    std::string contentType;
    std::string contentTypeParams;
    std::string boundary;
    std::string messageHeaders;

    /// The text of a received message, or the name of the file that holds it.
    std::string source;
    bool sourceIsFile = false;
};

} // namespace corvane
