#include "formats/smpp/pdu.h"

#include <algorithm>
#include <array>
#include <utility>

namespace corvane::smpp {

void PduWriter::writeInt(std::uint32_t value, int count) {
    for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
        data_ += static_cast<char>((value >> shift) & 0xFF);
}

void PduWriter::writeCString(std::string_view text) {
    data_ += text;
    data_ += '\0';
}

std::string makePdu(std::uint32_t id, std::uint32_t status, std::uint32_t sequence, std::string_view body) {
    PduWriter pdu;
    pdu.reserve(headerLength + body.size());
    pdu.writeInt(static_cast<std::uint32_t>(headerLength + body.size()), 4);
    pdu.writeInt(id, 4);
    pdu.writeInt(status, 4);
    pdu.writeInt(sequence, 4);
    pdu.writeOctets(body);
    return pdu.bytes();
}

std::uint8_t PduReader::readOctet() {
    if (remaining() == 0)
        return 0;
    return static_cast<std::uint8_t>(body_[position_++]);
}

std::uint32_t PduReader::readInt(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | readOctet();
    return value;
}

std::string_view PduReader::readCString() {
    const std::string_view rest = this->rest();
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    position_ += std::min(end + 1, rest.size());
    return rest.substr(0, end);
}

std::string_view PduReader::readOctets(std::size_t count) {
    const std::string_view taken = rest().substr(0, count);
    position_ += taken.size();
    return taken;
}

std::optional<Tlv> TlvReader::next() {
    if (reader_.remaining() < 4)
        return std::nullopt;
    const auto tag = static_cast<std::uint16_t>(reader_.readInt(2));
    const std::uint32_t length = reader_.readInt(2);
    return Tlv{tag, reader_.readOctets(length)};
}

std::optional<std::uint32_t> tlvInteger(const Tlv& tlv, std::size_t size) {
    if (tlv.value.size() != size)
        return std::nullopt;
    return PduReader(tlv.value).readInt(static_cast<int>(size));
}

Frame frameAt(std::string_view buffered) {
    Frame frame;
    if (buffered.size() < 4)
        return frame;
    PduReader reader(buffered);
    frame.header.length = reader.readInt(4);
    if (frame.header.length < headerLength || frame.header.length > maxPduLength) {
        frame.state = Framing::BadLength;
        return frame;
    }
    if (buffered.size() < frame.header.length)
        return frame;
    frame.header.id = reader.readInt(4);
    frame.header.status = reader.readInt(4);
    frame.header.sequence = reader.readInt(4);
    frame.state = Framing::Complete;
    frame.pdu = buffered.substr(0, frame.header.length);
    return frame;
}

namespace {

struct CommandName {
    std::uint32_t id;
    std::string_view request;
    std::string_view response;
};

/// Whole names for both directions, so that naming a PDU copies nothing.
constexpr CommandName commandNames[] = {
    {0x00, "No Operation", "No Operation Response"},
    {command::bindReceiver, "Bind As Receiver", "Bind As Receiver Response"},
    {command::bindTransmitter, "Bind As Transmitter", "Bind As Transmitter Response"},
    {command::querySm, "Query SM", "Query SM Response"},
    {command::submitSm, "Submit SM", "Submit SM Response"},
    {command::deliverSm, "Deliver SM", "Deliver SM Response"},
    {command::unbind, "Unbind", "Unbind Response"},
    {command::replaceSm, "Replace SM", "Replace SM Response"},
    {command::cancelSm, "Cancel SM", "Cancel SM Response"},
    {command::bindTransceiver, "Bind As Transceiver", "Bind As Transceiver Response"},
    {command::enquireLink, "Enquire Link", "Enquire Link Response"},
    {command::submitMulti, "Submit Multi", "Submit Multi Response"},
    {command::dataSm, "Data SM", "Data SM Response"},
};
constexpr CommandName unrecognizedCommand{0, "Unrecognized command", "Unrecognized command Response"};

constexpr std::pair<std::uint32_t, std::string_view> statusTexts[] = {
    {0x00, "no error"},
    {0x01, "message length is invalid"},
    {0x02, "command length is invalid"},
    {0x03, "command id is invalid"},
    {0x04, "invalid bind status"},
    {0x05, "already bound"},
    {0x06, "invalid priority value"},
    {0x07, "invalid registered delivery value"},
    {0x08, "MC error (system unavailable)"},
    {0x0A, "invalid source address"},
    {0x0B, "invalid desination address"},
    {0x0C, "invalid message id"},
    {0x0D, "bind operation failed"},
    {0x0E, "invalid password"},
    {0x0F, "invalid user id"},
    {0x11, "cancel operation failed"},
    {0x13, "replace operation failed"},
    {0x14, "message queue full"},
    {0x15, "invalid service type"},
    {0x33, "invalid number of recipients"},
    {0x34, "invalid distribution list name"},
    {0x40, "invalid recipient type"},
    {0x42, "submit with replace option invalid"},
    {0x43, "invalid esm class"},
    {0x44, "cannot submit to distribution list"},
    {0x45, "submit operation failed"},
    {0x48, "invalid source TON (Type Of Number)"},
    {0x49, "invalid source NPI (Numbering Plan Indicator)"},
    {0x50, "invalid destination TON (Type Of Number)"},
    {0x51, "invalid destination NPI (Numbering Plan Indicator)"},
    {0x53, "invalid system type"},
    {0x54, "invalid replace if present value"},
    {0x55, "invalid number of messages"},
    {0x58, "message throttled (exceeded message limit)"},
    {0x61, "invalid scheduled delivery value"},
    {0x62, "invalid expiration date"},
    {0x63, "invalid message id"},
    {0x64, "receiver temporary application error (retry message)"},
    {0x65, "receiver permanent application error (do not retry message)"},
    {0x66, "receiver reject errpr (message rejected)"},
    {0x67, "query operation failed"},
    {0xC0, "error in TLV options"},
    {0xC1, "TLV not allowed for this PDU"},
    {0xC2, "invalid TLV length"},
    {0xC3, "missing an expected TLV"},
    {0xC4, "invalid TLV value"},
    {0xFE, "delivery failure"},
    {0xFF, "unknown error"},
    {0x100, "unauthorized use of service type"},
    {0x101, "operation prohibited due to use"},
    {0x102, "service type unavailable"},
    {0x103, "service type denied due to use"},
    {0x104, "invalid data coding scheme"},
    {0x105, "invalid source address sub unit"},
    {0x106, "invalid desination address sub unit"},
    {0x107, "invalid broadcast frequency interval"},
    {0x108, "invalid broadcast alias name"},
    {0x109, "invalid broadcast area format"},
    {0x10A, "invalid number of broadcast areas"},
    {0x10B, "invalid broadcast content type"},
    {0x10C, "invalid broadcast message class"},
    {0x10D, "broadcast operation failed"},
    {0x10E, "query broadcast operation failed"},
    {0x10F, "cancel broadcast operation failed"},
};

template <std::size_t count>
std::optional<std::string_view> lookUp(const std::pair<std::uint32_t, std::string_view> (&table)[count],
                                       std::uint32_t key) {
    const auto* found =
        std::find_if(std::begin(table), std::end(table), [&](const auto& row) { return row.first == key; });
    return found == std::end(table) ? std::nullopt : std::optional(found->second);
}

} // namespace

std::string_view commandName(std::uint32_t id) {
    const std::uint32_t request = id & ~responseBit;
    const auto* found = std::find_if(std::begin(commandNames), std::end(commandNames),
                                     [&](const CommandName& row) { return row.id == request; });
    const CommandName& name = found == std::end(commandNames) ? unrecognizedCommand : *found;
    return (id & responseBit) != 0 ? name.response : name.request;
}

std::string_view statusText(std::uint32_t status) {
    return lookUp(statusTexts, status).value_or("no error description available");
}

} // namespace corvane::smpp
