// One part of a MIME message: what its headers say, and where its body is.
#pragma once

#include "formats/mime/headers/header_encoding.h"
#include "foundation/codecs/transfer_encoding.h"
#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

struct Attachment {
    /// Gives the part a body in memory. A part that has no type and no encoding yet gets those that suit the bytes.
    void setData(std::string bytes);
    /// Gives it a file as its body; the file is read when the message is written. A part that has no type and no
    /// encoding yet becomes an attachment named and typed after the file. An empty path leaves it without body and
    /// type. Fails with CORVANE_ERR_MIME_FILE_NOT_FOUND.
    Status setFile(const std::string& path);

    /// The lines that go in front of the body, each ending in CR LF: `headers`, or else what the fields say.
    std::string headerBlock(HeaderCharset charset = {}) const;

    TransferEncoding encoding = TransferEncoding::SevenBit;
    std::string contentType;
    std::string contentTypeParams;
    std::string contentId;
    std::string contentDisposition;
    std::string dispositionParams;
    std::string name;
    std::string filename;
    /// A header block that is written as it stands, in place of the fields above.
    std::string headers;

    /// The body is the first of these three that is not empty. With `parts`, the type must be a multipart one.
    std::vector<Attachment> parts;
    std::string sourceFile;
    std::string data;
    /// The size of the body. For a received part it is an estimate until the body has been decoded.
    std::int64_t dataSize = 0;

    /// Where the encoded body of a received part lies in its message.
    std::int64_t bodyOffset = 0;
    std::int64_t bodyLength = 0;
    /// The file into which that body has been decoded.
    std::string decodedFile;
};

} // namespace corvane
