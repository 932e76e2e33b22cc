// Reads BER (X.690 section 8) with one-byte tags and definite lengths, as a cursor over bytes that it does not copy.
// Every length is checked against the bytes that are there, and none is used to reserve memory.
#pragma once

#include "foundation/status.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

struct BerElement {
    unsigned char tag = 0;
    std::string_view content;
};

/// What the front of a stream of elements holds.
struct BerFrame {
    enum class State {
        /// More bytes are needed to tell, or to complete the element.
        Incomplete,
        /// `size` bytes make the first element.
        Complete,
        /// The length form is one that is not read: indefinite, more than four bytes, or 2^31 and more.
        Refused,
        /// The element is larger than the limit; `size` is what it declares.
        TooLarge,
    };
    State state = State::Incomplete;
    std::uint64_t size = 0;
};

/// Judges the element at the front of `bytes`, of header and content at most `limit` bytes.
BerFrame frameBerElement(std::string_view bytes, std::uint64_t limit);

class BerReader {
public:
    explicit BerReader(std::string_view bytes) : rest_(bytes) {}

    bool atEnd() const { return rest_.empty(); }
    /// The tag of the next element, if there is one.
    std::optional<unsigned char> peekTag() const;

    /// Fails with CORVANE_ERR_LDAP_MALFORMED when the element is cut, has a multi-byte tag or a length form that
    /// is not read, and with CORVANE_ERR_LDAP_NO_ELEMENT at the end.
    Result<BerElement> next();
    /// The next element if it has this tag; none when it has another or there is none.
    Result<std::optional<BerElement>> nextIf(unsigned char tag);
    /// The next element, which must have this tag.
    Result<std::string_view> expect(unsigned char tag);

private:
    std::string_view rest_;
};

/// An INTEGER or ENUMERATED content as a 32-bit value: leading zero bytes beyond four are allowed, others are not.
Result<std::int32_t> decodeBerInteger(std::string_view content);

} // namespace corvane
