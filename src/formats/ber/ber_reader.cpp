#include "formats/ber/ber_reader.h"

namespace corvane {
namespace {

constexpr unsigned char multiByteTag = 0x1F;
constexpr std::uint64_t largestLength = 0x7FFFFFFF;

struct Header {
    std::size_t size = 0;
    std::uint64_t length = 0;
};

enum class HeaderState { Incomplete, Complete, Refused };

HeaderState readHeader(std::string_view bytes, Header& header) {
    if (bytes.size() < 2)
        return HeaderState::Incomplete;
    const auto first = static_cast<unsigned char>(bytes[1]);
    if (first < 0x80) {
        header = {2, first};
        return HeaderState::Complete;
    }
    const std::size_t count = first & 0x7F;
    if (count == 0 || count > 4)
        return HeaderState::Refused;
    if (bytes.size() < 2 + count)
        return HeaderState::Incomplete;
    std::uint64_t length = 0;
    for (std::size_t i = 0; i < count; ++i)
        length = (length << 8) | static_cast<unsigned char>(bytes[2 + i]);
    if (length > largestLength)
        return HeaderState::Refused;
    header = {2 + count, length};
    return HeaderState::Complete;
}

Status malformed() {
    return fail(CORVANE_ERR_LDAP_MALFORMED, "Error decoding incoming data.");
}

} // namespace

BerFrame frameBerElement(std::string_view bytes, std::uint64_t limit) {
    Header header;
    switch (readHeader(bytes, header)) {
    case HeaderState::Incomplete:
        return {};
    case HeaderState::Refused:
        return {BerFrame::State::Refused, 0};
    case HeaderState::Complete:
        break;
    }
    const std::uint64_t size = header.size + header.length;
    if (size > limit)
        return {BerFrame::State::TooLarge, size};
    if (size > bytes.size())
        return {};
    return {BerFrame::State::Complete, size};
}

std::optional<unsigned char> BerReader::peekTag() const {
    if (rest_.empty())
        return std::nullopt;
    return static_cast<unsigned char>(rest_.front());
}

Result<BerElement> BerReader::next() {
    if (rest_.empty())
        return fail(CORVANE_ERR_LDAP_NO_ELEMENT, "Error decoding incoming data.");
    const auto tag = static_cast<unsigned char>(rest_.front());
    Header header;
    if ((tag & multiByteTag) == multiByteTag || readHeader(rest_, header) != HeaderState::Complete ||
        header.length > rest_.size() - header.size)
        return malformed();
    BerElement element{tag, rest_.substr(header.size, header.length)};
    rest_.remove_prefix(header.size + header.length);
    return element;
}

Result<std::optional<BerElement>> BerReader::nextIf(unsigned char tag) {
    if (peekTag() != tag)
        return std::optional<BerElement>();
    Result<BerElement> element = next();
    CORVANE_TRY(element);
    return std::optional<BerElement>(*element);
}

Result<std::string_view> BerReader::expect(unsigned char tag) {
    if (peekTag() != tag)
        return malformed();
    Result<BerElement> element = next();
    CORVANE_TRY(element);
    return element->content;
}

Result<std::int32_t> decodeBerInteger(std::string_view content) {
    if (content.empty())
        return 0;
    while (content.size() > 4) {
        if (content.front() != 0)
            return malformed();
        content.remove_prefix(1);
    }
    // The sign comes from the first of the bytes that are left.
    std::uint32_t value = static_cast<signed char>(content.front()) < 0 ? 0xFFFFFFFFU : 0;
    for (const char byte : content)
        value = (value << 8) | static_cast<unsigned char>(byte);
    return static_cast<std::int32_t>(value);
}

} // namespace corvane
