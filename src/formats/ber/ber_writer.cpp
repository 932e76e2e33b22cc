#include "formats/ber/ber_writer.h"

namespace corvane {
namespace {

/// The long form of a length (X.690 section 8.1.3.5), with at least `minimum` bytes after its first.
std::string longLength(std::size_t length, std::size_t minimum) {
    std::size_t count = minimum;
    while (count < sizeof(std::uint32_t) && (length >> (8 * count)) != 0)
        ++count;
    std::string header(1, static_cast<char>(0x80 | count));
    for (std::size_t i = count; i-- > 0;)
        header += static_cast<char>((length >> (8 * i)) & 0xFF);
    return header;
}

std::string lengthOf(std::size_t length, std::size_t longFormMinimum) {
    if (length < 0x80)
        return std::string(1, static_cast<char>(length));
    return longLength(length, longFormMinimum);
}

} // namespace

void BerWriter::element(unsigned char tag, std::string_view content) {
    out_ += static_cast<char>(tag);
    out_ += lengthOf(content.size(), 1);
    out_ += content;
}

void BerWriter::integer(unsigned char tag, std::int64_t value) {
    std::size_t count = sizeof(value);
    // Drop the top byte while the nine top bits of what is left are all 0 or all 1.
    while (count > 1) {
        const std::int64_t top = value >> (8 * count - 9);
        if (top != 0 && top != -1)
            break;
        --count;
    }
    std::string content;
    for (std::size_t i = count; i-- > 0;)
        content += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
    element(tag, content);
}

void BerWriter::boolean(unsigned char tag, bool value) {
    element(tag, std::string_view(value ? "\xFF" : "\x00", 1));
}

BerWriter::Scope BerWriter::open(unsigned char tag) {
    out_ += static_cast<char>(tag);
    return out_.size();
}

void BerWriter::close(Scope scope) {
    out_.insert(scope, lengthOf(out_.size() - scope, 2));
}

} // namespace corvane
