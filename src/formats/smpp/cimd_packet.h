// CIMD2 packets: STX, a two-digit operation, ':', a three-digit sequence number, TAB, parameters of the form
// "ccc:value" each ended by TAB, two hexadecimal checksum digits and ETX. The builder writes them; the parser yields
// the (code, value) pairs of a received one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::cimd {

inline constexpr char stx = '\x02';
inline constexpr char etx = '\x03';
/// Operations are answered by the operation plus this.
inline constexpr int responseOffset = 50;

namespace operation {
inline constexpr int login = 1;
inline constexpr int logout = 2;
inline constexpr int submit = 3;
inline constexpr int enquireStatus = 4;
inline constexpr int cancel = 6;
inline constexpr int deliverMessage = 20;
inline constexpr int deliverStatusReport = 23;
inline constexpr int alive = 40;
inline constexpr int generalError = 98;
inline constexpr int nack = 99;
} // namespace operation

class PacketBuilder {
public:
    PacketBuilder(int operation, int sequence);

    void addInt(int code, std::int64_t value);
    /// The text as it is: the caller has refused what would break the framing.
    void addText(int code, std::string_view text);
    /// Lower-case hexadecimal.
    void addHex(int code, std::string_view bytes);
    /// Bytes that bring their own codes and TABs.
    void appendRaw(std::string_view bytes) { text_ += bytes; }

    int operation() const { return operation_; }
    int sequence() const { return sequence_; }
    /// The packet so far, without checksum and ETX.
    const std::string& text() const { return text_; }
    /// The packet with the checksum of every byte so far, and ETX.
    std::string finish() const;

private:
    void addCode(int code);

    std::string text_;
    int operation_;
    int sequence_;
};

/// Whether a text can be a parameter value: TAB, STX, ETX and NUL would change the packet.
bool isPlainValue(std::string_view text);

struct Parameter {
    int code;
    std::string_view value;
};

/// A received packet. Its views point into the bytes it was parsed from.
struct Packet {
    int operation = 0;
    int sequence = 0;
    std::vector<Parameter> parameters;
    /// Parameter 900, or -1.
    int errorCode = -1;
    /// Parameter 901.
    std::string_view errorText;

    /// The first value of that code, or nothing.
    const Parameter* find(int code) const;
    /// 901, or else the table's text for 900.
    std::string_view errorDescription() const;
};

/// Fails when the framing is wrong or a field is not three digits and ':'. The checksum is not verified.
bool parse(std::string_view bytes, Packet& packet);

/// Such as "Submit message", or "Submit message Response" for 53.
std::string operationName(int operation);
/// The text of an error code; empty for one without.
std::string_view errorText(int code);

} // namespace corvane::cimd
