// SMPP protocol data units (SMPP 3.4 section 3): the 16-octet header, the writer and the bounds-checked reader of body
// fields, the tagged parameters, and the cutting of PDUs from a stream of bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::smpp {

inline constexpr std::size_t headerLength = 16;
/// Longer PDUs are refused rather than buffered: the largest lawful one is far below this.
inline constexpr std::uint32_t maxPduLength = 1024 * 1024;
inline constexpr std::uint32_t responseBit = 0x80000000;

namespace command {
inline constexpr std::uint32_t genericNack = 0x80000000;
inline constexpr std::uint32_t bindReceiver = 0x01;
inline constexpr std::uint32_t bindTransmitter = 0x02;
inline constexpr std::uint32_t querySm = 0x03;
inline constexpr std::uint32_t submitSm = 0x04;
inline constexpr std::uint32_t deliverSm = 0x05;
inline constexpr std::uint32_t unbind = 0x06;
inline constexpr std::uint32_t replaceSm = 0x07;
inline constexpr std::uint32_t cancelSm = 0x08;
inline constexpr std::uint32_t bindTransceiver = 0x09;
inline constexpr std::uint32_t outbind = 0x0B;
inline constexpr std::uint32_t enquireLink = 0x15;
inline constexpr std::uint32_t submitMulti = 0x21;
inline constexpr std::uint32_t alertNotification = 0x102;
inline constexpr std::uint32_t dataSm = 0x103;
} // namespace command

namespace tag {
inline constexpr std::uint16_t receiptedMessageId = 0x001E;
inline constexpr std::uint16_t sarMsgRefNum = 0x020C;
inline constexpr std::uint16_t sarTotalSegments = 0x020E;
inline constexpr std::uint16_t sarSegmentSeqnum = 0x020F;
inline constexpr std::uint16_t messagePayload = 0x0424;
} // namespace tag

/// command_status 0x03, "command id is invalid".
inline constexpr std::uint32_t invalidCommandId = 0x03;

struct PduHeader {
    std::uint32_t length = 0;
    std::uint32_t id = 0;
    std::uint32_t status = 0;
    std::uint32_t sequence = 0;
};

/// Builds a body, or a whole PDU. Integers go most significant octet first.
class PduWriter {
public:
    void clear() { data_.clear(); }
    void reserve(std::size_t size) { data_.reserve(size); }
    /// The `count` low-order octets of the value: 1, 2 or 4.
    void writeInt(std::uint32_t value, int count);
    /// The text and one NUL.
    void writeCString(std::string_view text);
    void writeOctets(std::string_view bytes) { data_ += bytes; }

    const std::string& bytes() const { return data_; }
    std::size_t size() const { return data_.size(); }

private:
    std::string data_;
};

/// A whole PDU: the header, with command_length counting the body, and the body.
std::string makePdu(std::uint32_t id, std::uint32_t status, std::uint32_t sequence, std::string_view body);

/// Reads body fields. Reading never passes the end: a string cut short is what there is, a number past it is 0.
class PduReader {
public:
    explicit PduReader(std::string_view body) : body_(body) {}

    std::uint8_t readOctet();
    std::uint32_t readInt(int count);
    /// The bytes up to the next NUL, or to the end; moves past the NUL.
    std::string_view readCString();
    std::string_view readOctets(std::size_t count);
    void skip(std::size_t count) { position_ += std::min(count, remaining()); }

    std::size_t remaining() const { return body_.size() - position_; }
    std::string_view rest() const { return body_.substr(position_); }

private:
    std::string_view body_;
    std::size_t position_ = 0;
};

struct Tlv {
    std::uint16_t tag;
    std::string_view value;
};

/// Walks the tagged parameters after a body's mandatory fields. Each advances by its own length field, cut at the end
/// of the body; fewer than 4 octets left end the walk.
class TlvReader {
public:
    explicit TlvReader(std::string_view tlvs) : reader_(tlvs) {}
    std::optional<Tlv> next();

private:
    PduReader reader_;
};

/// The value of a parameter as an integer of its standard size; nothing when its size is another.
std::optional<std::uint32_t> tlvInteger(const Tlv& tlv, std::size_t size);

enum class Framing { Incomplete, Complete, BadLength };

/// The PDU at the head of received bytes.
struct Frame {
    Framing state = Framing::Incomplete;
    PduHeader header;
    /// The whole PDU, header included, when Complete.
    std::string_view pdu;

    std::string_view body() const { return pdu.substr(headerLength); }
};

/// A command_length below 16 or above maxPduLength is BadLength as soon as its four octets are there.
Frame frameAt(std::string_view buffered);

/// Such as "Submit SM", and " Response" after it for a response.
std::string_view commandName(std::uint32_t id);
/// The text of a command_status; "no error description available" for a value without one.
std::string_view statusText(std::uint32_t status);

} // namespace corvane::smpp
