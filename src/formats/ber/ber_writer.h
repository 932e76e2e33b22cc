// Writes BER (X.690 section 8) with one-byte tags and definite lengths. Elements are appended one after another; a
// constructed element is opened, filled and closed, and its header is written when it closes.
//
//     BerWriter message;
//     const auto sequence = message.open(0x30);
//     message.integer(0x02, id);
//     message.element(0x04, name);
//     message.close(sequence);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class BerWriter {
public:
    /// Where a constructed element begins, for close().
    using Scope = std::size_t;

    /// A primitive element, or a constructed one whose content is already encoded. Its length takes the fewest bytes:
    /// one below 128, then 81, 82, 83 or 84 and that many bytes.
    void element(unsigned char tag, std::string_view content);
    /// The minimal two's complement form (X.690 section 8.3.2).
    void integer(unsigned char tag, std::int64_t value);
    /// One content byte: FF for true, 00 for false.
    void boolean(unsigned char tag, bool value);
    /// Appends elements that are encoded already.
    void raw(std::string_view encoded) { out_ += encoded; }

    Scope open(unsigned char tag);
    /// The length of a closed element is one byte below 128, else 82 and two bytes, and from 65,536 on 83 or 84.
    void close(Scope scope);

    const std::string& bytes() const { return out_; }
    std::string take() { return std::move(out_); }
    bool empty() const { return out_.empty(); }

private:
    std::string out_;
};

} // namespace corvane
