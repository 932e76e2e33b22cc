#include "foundation/codecs/codec_error.h"

#include "foundation/files/file_handle.h"

#include <algorithm>

namespace corvane {
namespace {

struct ErrorText {
    int code;
    std::string_view text;
};

constexpr ErrorText errorTexts[] = {
    {CORVANE_ERR_UU_SHORT, "Short uuencoded file"},
    {CORVANE_ERR_UU_NO_END, "The closing `end' was not found"},
    {CORVANE_ERR_CODEC_CREATE, "Can't create the file for write (illegal name ?)"},
    {CORVANE_ERR_CODEC_OPEN, "Can't open the file for read (doesn't exist?)"},
    {CORVANE_ERR_CODEC_READ, "Can't read from file"},
    {CORVANE_ERR_CODEC_WRITE, "Can't write to file"},
    {CORVANE_ERR_UU_NO_NAME, "Please supply a filename for uuencoded data"},
    {CORVANE_ERR_CODEC_FILE_EXISTS, "File exists and Overwrite is set to FALSE."},
    {CORVANE_ERR_CODEC_FILE_NAME, "The given filename doesn't exist"},
    {CORVANE_ERR_CODEC_NO_MORE_PARTS, "There are no more files where to read from or write to"},
    {CORVANE_ERR_UU_NO_BEGIN, "The starting `begin' was not found. Is this uuencoded data?"},
    {CORVANE_ERR_CODEC_CANNOT_DECODE, "The current format does not support decoding."},
    {CORVANE_ERR_YENC_FORMAT, "Format error when YDecoding."},
    {CORVANE_ERR_YENC_NO_END, "No '=yend' found when YDecoding."},
    {CORVANE_ERR_YENC_ESCAPE, "Escape character found at end of line."},
    {CORVANE_ERR_YENC_CRC, "CRC check failed when YDecoding (Corrupt data)."},
    {CORVANE_ERR_CODEC_FORMAT, "Output buffer length was not calculated."},
    {CORVANE_ERR_HMAC_ALGORITHM, "Invalid HMACAlgorithm."},

    // Reserved codes, which no codec gives and which therefore have no names.
    {9, "There's not enough space in output string"},
    {10, "The given filenames are insuficent to split all the encoded data"},
    {11, "Please supply a filename for the encoded data"},
    {12, "Encoded data is required to be written in more than 100 files."},
    {13, "Couldn't write to file. Permission denied."},
    {14, "Couldn't write to file. Media is full!"},
    {15, "Too many open files. No more file handles are available; so no more files can be opened."},
};

} // namespace

std::string_view codecErrorText(int code) {
    const auto* found = std::ranges::find(errorTexts, code, &ErrorText::code);
    return found == std::end(errorTexts) ? std::string_view() : found->text;
}

Status codecFailure(corvane_error code, const Status& cause) {
    return fileFailure(code, codecErrorText(code), cause.text());
}

} // namespace corvane
