/*
 * Gets the bytes of a key out of PEM or SSH2 text and undoes triple DES where a header names it.
 * decodePemKey finds the block, readBlock sorts its lines into headers and base64, and decodeBlock
 * decodes and decrypts. All of them draw lines from one Tokenizer, so a line that was taken as
 * part of a header is not read again as base64.
 */
#include "transport/certificates/keys/key_text.h"

#include "foundation/digests/des_modes.h"
#include "foundation/escapes/base64.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/tokenizer.h"

namespace corvane {
namespace {

constexpr std::size_t tripleDesKeySize = 24;

struct KeyBlock {
    std::string base64;
    /// The DEK-Info header: the cipher, a comma and the IV in hexadecimal.
    std::string encryption;
    bool hasEndLine = false;
};

/// A header goes on in the next line when its own ends with a backslash.
std::string unfoldHeader(std::string_view firstLine, Tokenizer& lines) {
    // The backslash is dropped and the next line joined directly, so "Comment: my \" followed by
    // "key" becomes "Comment: my key".
    std::string header(firstLine);
    while (header.ends_with('\\') && !lines.atEnd()) {
        header.pop_back();
        header += lines.nextToken().value_or("");
    }
    return header;
}

KeyBlock readBlock(Tokenizer& lines, std::string_view marker) {
    KeyBlock block;
    while (const auto line = lines.nextToken()) {
        // Base64 has no colon, so a line with one is a header.
        if (contains(*line, ":")) {
            const std::string header = unfoldHeader(*line, lines);
            std::string_view value = header;
            if (trim(takeUntil(value, ':')) == "DEK-Info")
                block.encryption = trim(value);
            continue;
        }
        // Cuts off the end line's dashes and what follows, but keeps base64 that stands in front
        // of them on the same line. A line without dashes is taken whole.
        block.base64 += line->substr(0, line->find("---"));
        // The end line is known by the same marker as the begin line, so a marker must be text
        // that both contain.
        block.hasEndLine = contains(*line, marker);
        if (block.hasEndLine)
            break;
    }
    return block;
}

std::string decodeBlock(const KeyBlock& block, std::string_view password) {
    std::string bytes = decodeBase64(block.base64);
    std::string_view hexIv = block.encryption;
    // takeUntil leaves the part after the comma in hexIv. Without a DEK-Info header the cipher is
    // empty, and the decoded bytes are already the key.
    if (!isTripleDes(takeUntil(hexIv, ',')))
        return bytes;
    std::string iv;
    appendHexDecoded(iv, hexIv);
    // The IV serves as the salt for the key as well.
    return decryptPrivateKey(bytes, {.password = password, .salt = iv}, iv);
}

} // namespace

Result<std::string> decodePemKey(std::string_view data, std::string_view marker, std::string_view password) {
    const std::size_t begin = data.find(marker);
    const bool isMarked = begin != std::string_view::npos;
    if (!isMarked && !isAscii(data))
        return std::string(data);

    Tokenizer lines(isMarked ? data.substr(begin) : data, crlf);
    // Skips the rest of the begin line. It holds the marker and would otherwise pass for the end
    // line.
    if (isMarked)
        lines.nextToken();
    const KeyBlock block = readBlock(lines, marker);
    // A marked block without an end line may have been cut short. Bare base64 has no such line to
    // check.
    if (isMarked && !block.hasEndLine)
        return fail(CORVANE_ERR_KEY_MARKER);
    return decodeBlock(block, password);
}

bool isTripleDes(std::string_view cipher) {
    return cipher == "DES-EDE3-CBC" || cipher == "3des-cbc";
}

std::string decryptPrivateKey(std::string_view bytes, const DigestKeyDerivation& derivation, std::string_view iv) {
    return desCbcDecrypt(bytes, derivation.derive(tripleDesKeySize), iv);
}

} // namespace corvane
