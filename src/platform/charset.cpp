/*
 * Looks up character set names by number and converts text with iconv. A converter is opened from
 * two names that iconvName() has checked, is fed by convert() as often as needed and ended by
 * finish(). Bytes of a character that is cut off at the end of a piece wait in unconverted_ for
 * the next one, while run() moves the output through a block of fixed size.
 */
#include "platform/charset.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

namespace corvane {
namespace {

struct CodePage {
    int number;
    std::string_view charset;
};

// Hosts use two numberings, which do not collide: the small string-encoding numbers, and Windows code pages.
constexpr CodePage codePages[] = {
    {1, "US-ASCII"},        {3, "EUC-JP"},          {4, "UTF-8"},           {5, "ISO-8859-1"},
    {8, "Shift_JIS"},       {9, "ISO-8859-2"},      {11, "windows-1251"},   {12, "windows-1252"},
    {13, "windows-1253"},   {14, "windows-1254"},   {15, "windows-1250"},   {21, "ISO-2022-JP"},
    {30, "macintosh"},      {437, "IBM437"},        {850, "IBM850"},        {852, "IBM852"},
    {866, "IBM866"},        {874, "windows-874"},   {932, "Shift_JIS"},     {936, "GBK"},
    {949, "CP949"},         {950, "Big5"},          {1250, "windows-1250"}, {1251, "windows-1251"},
    {1252, "windows-1252"}, {1253, "windows-1253"}, {1254, "windows-1254"}, {1255, "windows-1255"},
    {1256, "windows-1256"}, {1257, "windows-1257"}, {1258, "windows-1258"}, {10000, "macintosh"},
    {20127, "US-ASCII"},    {20866, "KOI8-R"},      {21866, "KOI8-U"},      {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"}, {50220, "ISO-2022-JP"}, {51932, "EUC-JP"},
    {51949, "EUC-KR"},      {54936, "GB18030"},     {65001, "UTF-8"},
};

// The label has to be in lower case, since iconvName() lowers a name before it searches here.
struct Alias {
    std::string_view label;
    std::string_view iconvName;
};

// Labels that iconv lacks, or reads more narrowly than senders mean them: its Shift_JIS has no backslash.
constexpr Alias aliases[] = {
    {"gb2312", "GBK"},
    {"iso-8859-8-i", "ISO-8859-8"},
    {"ks_c_5601-1987", "CP949"},
    {"shift_jis", "CP932"},
};

/// Empty for what is no plain name: iconv takes "" for the locale's set, and what follows a "/" for options.
std::string iconvName(std::string_view label) {
    constexpr std::string_view nameBytes = "abcdefghijklmnopqrstuvwxyz0123456789-_.:";
    constexpr std::size_t maxNameLength = 64;

    std::string name(label);
    // Lowers ASCII letters only, whatever the locale. The check below relies on it, as nameBytes
    // has no capitals.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (name.size() > maxNameLength || name.find_first_not_of(nameBytes) != std::string::npos)
        return {};
    // "Shift_JIS" has become "shift_jis" here and leaves as "CP932"; a name without an alias goes
    // to iconv in lower case.
    const auto* alias = std::ranges::find(aliases, name, &Alias::label);
    return alias == std::end(aliases) ? name : std::string(alias->iconvName);
}

} // namespace

std::string_view charsetOfCodePage(int codePage) {
    const auto* found = std::ranges::find(codePages, codePage, &CodePage::number);
    return found == std::end(codePages) ? std::string_view() : found->charset;
}

std::optional<CharsetConverter> CharsetConverter::open(std::string_view from, std::string_view to) {
    const std::string source = iconvName(from);
    const std::string target = iconvName(to);
    if (source.empty() || target.empty())
        return std::nullopt;
    // iconv_open takes the target first, the reverse of this function's order.
    iconv_t descriptor = iconv_open(target.c_str(), source.c_str());
    // Failure is the value -1, not null, so it must be caught before the unique_ptr would own it
    // and close it.
    if (reinterpret_cast<std::intptr_t>(descriptor) == -1)
        return std::nullopt;
    return CharsetConverter(descriptor);
}

bool CharsetConverter::convert(std::string_view piece, std::string& out) {
    // What the last piece left over comes first, so a UTF-8 "é" cut into C3 and A9 is whole again
    // when the second byte arrives.
    unconverted_ += piece;
    char* input = unconverted_.data();
    std::size_t left = unconverted_.size();
    // EINVAL, an unfinished character at the end, passes as valid: the next piece may complete it.
    const bool valid = run(&input, &left, out) != EILSEQ;
    // run() has lowered `left` to the bytes not consumed. With 10 bytes and 1 left, 9 are erased
    // and the last stays; after invalid input everything goes.
    unconverted_.erase(0, valid ? unconverted_.size() - left : std::string::npos);
    return valid;
}

bool CharsetConverter::finish(std::string& out) {
    const bool complete = unconverted_.empty();
    unconverted_.clear();
    // A null input makes iconv write the sequence that returns a stateful set such as ISO-2022-JP
    // to its initial state, and resets the descriptor. It runs before `complete` is tested, so a
    // truncated text is reset too.
    return run(nullptr, nullptr, out) == 0 && complete;
}

int CharsetConverter::run(char** input, std::size_t* inputLeft, std::string& out) {
    constexpr std::size_t blockSize = 16 * 1024;
    std::array<char, blockSize> block;
    int error = 0;
    do {
        char* next = block.data();
        std::size_t room = block.size();
        // iconv advances `input` and `inputLeft` itself, so after E2BIG, a full block, the next
        // round resumes where this one stopped.
        error = iconv(descriptor_.get(), input, inputLeft, &next, &room) == static_cast<std::size_t>(-1) ? errno : 0;
        // Appended even after an error, as `next` marks the end of what was written before it.
        out.append(block.data(), next);
    } while (error == E2BIG);
    return error;
}

std::optional<std::string> convertCharset(std::string_view text, std::string_view from, std::string_view to) {
    std::optional<CharsetConverter> converter = CharsetConverter::open(from, to);
    std::string converted;
    // Without finish(), a text that ends inside a character would pass as converted.
    if (!converter || !converter->convert(text, converted) || !converter->finish(converted))
        return std::nullopt;
    return converted;
}

} // namespace corvane
