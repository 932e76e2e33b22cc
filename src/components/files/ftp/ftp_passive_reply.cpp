/*
 * Turns the text of a passive-mode reply into the endpoint for a data connection. Both parsers
 * step over the reply code, take bounded decimal numbers through one shared helper and return
 * nothing when a part is missing, out of range or the port is zero. They keep no state and do not
 * check the code itself.
 */
#include "components/files/ftp/ftp_passive_reply.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

namespace corvane {
namespace {

constexpr std::size_t codeLength = 3;
constexpr int maxByte = 255;
constexpr int maxPort = 65535;

/// The digits at the start, as a number up to `most`; nothing without digits or above it.
std::optional<int> takeNumber(std::string_view& text, int most) {
    const std::size_t digits = decimalDigits.span(text);
    if (digits == 0)
        return std::nullopt;
    const std::optional<std::int64_t> number = parseCount(text.substr(0, digits));
    // The digits go even when the number is refused; on success the text then begins at the
    // separator.
    text.remove_prefix(digits);
    if (!number || *number > most)
        return std::nullopt;
    return static_cast<int>(*number);
}

} // namespace

std::string PasvReply::host() const {
    return concat({std::to_string(address[0]), ".", std::to_string(address[1]), ".", std::to_string(address[2]), ".",
                   std::to_string(address[3])});
}

std::optional<PasvReply> parsePasvReply(std::string_view line) {
    std::string_view rest = line.substr(std::min(codeLength, line.size()));
    // Brackets are not required: the address begins at the first digit after the code.
    rest.remove_prefix(std::min(rest.size(), (~decimalDigits).span(rest)));
    std::array<int, 6> numbers{};
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        if (index > 0) {
            if (rest.empty())
                return std::nullopt;
            // One character of any kind separates two numbers, so a blank after a comma makes the
            // next number fail.
            rest.remove_prefix(1);
        }
        const std::optional<int> number = takeNumber(rest, maxByte);
        if (!number)
            return std::nullopt;
        numbers[index] = *number;
    }
    // High byte first: "195,80" gives 195 * 256 + 80 = 50000.
    const int port = numbers[4] * (maxByte + 1) + numbers[5];
    if (port == 0)
        return std::nullopt;
    return PasvReply{{numbers[0], numbers[1], numbers[2], numbers[3]}, port};
}

std::optional<EpsvReply> parseEpsvReply(std::string_view line) {
    const std::size_t open = line.find('(', std::min(codeLength, line.size()));
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t close = line.find(')', open);
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string_view inside = line.substr(open + 1, close - open - 1);
    constexpr char delimiter = '|';
    if (!inside.starts_with(delimiter))
        return std::nullopt;
    inside.remove_prefix(1);
    std::string_view fields[3];
    // Each field needs its closing delimiter: "|||50000|" gives two empty fields and "50000".
    for (std::string_view& field : fields) {
        const std::size_t end = inside.find(delimiter);
        if (end == std::string_view::npos)
            return std::nullopt;
        field = inside.substr(0, end);
        inside.remove_prefix(end + 1);
    }
    std::string_view portText = fields[2];
    const std::optional<int> port = takeNumber(portText, maxPort);
    // Leftover text refuses the port, as in "50000x".
    if (!port || *port == 0 || !portText.empty())
        return std::nullopt;
    // The address counts only when the first field is filled; otherwise the host stays empty.
    return EpsvReply{fields[0].empty() ? std::string() : std::string(fields[1]), *port};
}

} // namespace corvane
