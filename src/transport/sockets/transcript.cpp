/*
 * Writes each piece of traffic as one command of the script: what was sent becomes an `expect`,
 * what was received a `send`. Secrets are masked and the rest is escaped before write() closes the
 * quotes and appends the record. Once a write fails the file is closed, and later records return
 * at once.
 */
#include "transport/sockets/transcript.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>

namespace corvane {
namespace {

// Puts a backslash before what the script would interpret, so "$" becomes "\$". Unprintable bytes
// become three octal digits: 0x01 gives "\001" and 0xFF gives "\377". CR and LF pass unchanged.
void appendEscaped(std::string& record, std::string_view bytes) {
    constexpr ByteSet special(R"(\$"{}[])");
    constexpr ByteSet printable = ByteSet::range(' ', '~') | ByteSet(crlf);
    for (const char c : bytes) {
        if (special.contains(c) || !printable.contains(c))
            record += '\\';
        if (printable.contains(c))
            record += c;
        else
            for (const int shift : {6, 3, 0})
                record += static_cast<char>('0' + (static_cast<unsigned char>(c) >> shift & 07));
    }
}

} // namespace

void Transcript::open(const std::string& path) {
    if (!path.empty())
        file_.openForWrite(path, 0, FileAccess::OwnerOnly).ignore();
}

void Transcript::recordSent(std::string_view bytes, SecretSpans secrets, std::size_t offset) {
    if (!file_.isOpen() || bytes.empty())
        return;
    std::string record = "\r\nexpect -exact \"";
    for (const SecretSpan& secret : secrets) {
        // The length is capped because the sum could wrap: offset 10 with length npos would end at
        // 9 instead of npos.
        const std::size_t secretEnd = secret.offset + std::min(secret.length, std::string_view::npos - secret.offset);
        if (secretEnd <= offset)
            continue;
        // A piece may begin inside a secret. With `offset` 5 and a secret from 4 to 7, no clear
        // text comes first, two bytes are masked and the rest goes on from 7.
        const std::size_t secretStart = std::max(secret.offset, offset);
        appendEscaped(record, takeFront(bytes, secretStart - offset));
        // The mask is written only if this piece holds some of the secret, which may lie wholly in
        // a later one.
        if (!takeFront(bytes, secretEnd - secretStart).empty())
            record += secretMask;
        offset = secretEnd;
    }
    appendEscaped(record, bytes);
    write(record);
}

void Transcript::recordReceived(std::string_view bytes) {
    if (!file_.isOpen() || bytes.empty())
        return;
    std::string record = "\r\nsend -nonewline \"";
    appendEscaped(record, masksReceived_ ? secretMask : bytes);
    write(record);
}

void Transcript::write(std::string& record) {
    record += "\"\r\n";
    if (file_.write(record).failed())
        close();
}

} // namespace corvane
