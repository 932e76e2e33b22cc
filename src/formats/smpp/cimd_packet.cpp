#include "formats/smpp/cimd_packet.h"

#include "foundation/escapes/hex.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

namespace corvane::cimd {
namespace {

std::string digits(std::int64_t value, int width) {
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
    return {buffer, static_cast<std::size_t>(length)};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// An optional sign and decimal digits, as far as they go.
int leadingNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

PacketBuilder::PacketBuilder(int operation, int sequence) : operation_(operation), sequence_(sequence) {
    text_ += stx;
    text_ += digits(operation, 2);
    text_ += ':';
    text_ += digits(sequence, 3);
    text_ += '\t';
}

void PacketBuilder::addCode(int code) {
    text_ += digits(code, 3);
    text_ += ':';
}

void PacketBuilder::addInt(int code, std::int64_t value) {
    addCode(code);
    text_ += std::to_string(value);
    text_ += '\t';
}

void PacketBuilder::addText(int code, std::string_view text) {
    addCode(code);
    text_ += text;
    text_ += '\t';
}

void PacketBuilder::addHex(int code, std::string_view bytes) {
    addCode(code);
    text_ += encodeHex(bytes, LetterCase::Lower);
    text_ += '\t';
}

std::string PacketBuilder::finish() const {
    unsigned sum = 0;
    for (const char c : text_)
        sum += static_cast<unsigned char>(c);
    std::string packet = text_;
    appendHex(packet, static_cast<char>(sum & 0xFF), LetterCase::Upper);
    packet += etx;
    return packet;
}

bool isPlainValue(std::string_view text) {
    return text.find_first_of(std::string_view("\t\x02\x03\0", 4)) == std::string_view::npos;
}

const Parameter* Packet::find(int code) const {
    const auto found =
        std::find_if(parameters.begin(), parameters.end(), [&](const Parameter& p) { return p.code == code; });
    return found == parameters.end() ? nullptr : &*found;
}

std::string_view Packet::errorDescription() const {
    return errorText.empty() ? cimd::errorText(errorCode) : errorText;
}

bool parse(std::string_view bytes, Packet& packet) {
    packet = {};
    if (bytes.size() < 9 || bytes[0] != stx || bytes[3] != ':' || bytes[7] != '\t' || bytes.back() != etx)
        return false;
    packet.operation = leadingNumber(bytes.substr(1, 2));
    packet.sequence = leadingNumber(bytes.substr(4, 3));
    // Every field ends with a TAB; what follows the last one is the checksum.
    std::string_view rest = bytes.substr(8, bytes.size() - 9);
    for (std::size_t end = rest.find('\t'); end != std::string_view::npos; end = rest.find('\t')) {
        const std::string_view field = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (field.size() < 4 || !isDigit(field[0]) || !isDigit(field[1]) || !isDigit(field[2]) || field[3] != ':')
            return false;
        const Parameter parameter{leadingNumber(field.substr(0, 3)), field.substr(4)};
        if (parameter.code == 900)
            packet.errorCode = leadingNumber(parameter.value);
        else if (parameter.code == 901)
            packet.errorText = parameter.value;
        packet.parameters.push_back(parameter);
    }
    return true;
}

namespace {

constexpr std::pair<int, std::string_view> operationNames[] = {
    {1, "Login"},
    {2, "Logout"},
    {3, "Submit message"},
    {4, "Enquire message status"},
    {5, "Delivery request"},
    {6, "Cancel message"},
    {8, "Set"},
    {9, "Get"},
    {20, "Deliver message"},
    {23, "Deliver status report"},
    {40, "Alive"},
    {98, "General error response"},
    {99, "Nack"},
};

constexpr int answeredOperations[] = {51, 52, 53, 54, 55, 56, 58, 59, 70, 73, 90, 148, 149};

constexpr std::pair<int, std::string_view> errorTexts[] = {
    {0, "No error"},
    {1, "Unexpected operation"},
    {2, "Syntax error"},
    {3, "Unsupported parameter error"},
    {4, "Connection to SMS Center lost"},
    {5, "No response from SMS Center"},
    {6, "General system error"},
    {7, "Cannot find information"},
    {8, "Parameter formatting error"},
    {9, "Requested operation failed"},
    {10, "Temporary congestion error"},
    {100, "Invalid login"},
    {101, "Incorrect access type"},
    {102, "Too many users with this login ID"},
    {103, "Login refused by SMS Center"},
    {104, "Invalid window size"},
    {105, "Windowing disabled"},
    {106, "Virtual SMS Center-based barring"},
    {107, "Invalid subaddr"},
    {108, "Alias account, login refused"},
    {300, "Incorrect destination address"},
    {301, "Incorrect number of destination addresses"},
    {302, "Syntax error in user data parameter"},
    {303, "Incorrect bin/head/normal user data parameter combination"},
    {304, "Incorrect dcs parameter usage"},
    {305, "Incorrect validity period parameters usage"},
    {306, "Incorrect originator address usage"},
    {307, "Incorrect PID parameter usage"},
    {308, "Incorrect first delivery parameter usage"},
    {309, "Incorrect reply path usage"},
    {310, "Incorrect status report request parameter usage"},
    {311, "Incorrect cancel enabled parameter usage"},
    {312, "Incorrect priority parameter usage"},
    {313, "Incorrect tariff class parameter usage"},
    {314, "Incorrect service description parameter usage"},
    {315, "Incorrect transport type parameter usage"},
    {316, "Incorrect message type parameter usage"},
    {318, "Incorrect MMs parameter usage"},
    {319, "Incorrect operation timer parameter usage"},
    {320, "Incorrect dialogue ID parameter usage"},
    {321, "Incorrect alpha originator address usage"},
    {322, "Invalid data for alpha numeric originator"},
    {400, "Incorrect address parameter usage"},
    {401, "Incorrect scts parameter usage"},
    {500, "Incorrect scts parameter usage"},
    {501, "Incorrect mode parameter usage"},
    {502, "Incorrect parameter combination"},
    {600, "Incorrect scts parameter usage"},
    {601, "Incorrect address parameter usage"},
    {602, "Incorrect mode parameter usage"},
    {603, "Incorrect parameter combination"},
    {800, "Changing password failed"},
    {801, "Changing password not allowed"},
    {900, "Unsupported item requested"},
};

template <std::size_t count>
std::string_view lookUp(const std::pair<int, std::string_view> (&table)[count], int key, std::string_view otherwise) {
    const auto* found =
        std::find_if(std::begin(table), std::end(table), [&](const auto& row) { return row.first == key; });
    return found == std::end(table) ? otherwise : found->second;
}

} // namespace

std::string operationName(int operation) {
    if (operation <= responseOffset)
        return std::string(lookUp(operationNames, operation, "Unknown"));
    if (std::find(std::begin(answeredOperations), std::end(answeredOperations), operation) ==
        std::end(answeredOperations))
        return "Unknown Response";
    return std::string(lookUp(operationNames, operation - responseOffset, "Unknown")) + " Response";
}

std::string_view errorText(int code) {
    return lookUp(errorTexts, code, "");
}

} // namespace corvane::cimd
