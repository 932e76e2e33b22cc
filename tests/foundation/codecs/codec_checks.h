// Running a codec in a way that also shows whether it minds where its input is cut.
#pragma once

#include "foundation/codecs/codec.h"
#include "foundation/text/ascii.h"
#include "support/status.h"

namespace corvane::test {

/// The output, or the failure as "!code text". Fails the test unless pieces of several sizes give the same.
template <typename Kind>
std::string through(std::string_view input, auto&&... arguments) {
    const auto inPiecesOf = [&](std::size_t size) {
        Kind codec(arguments...);
        std::string out;
        Status status;
        for (std::string_view rest = input; status.ok() && !rest.empty();)
            status = codec.update(takeFront(rest, size), out);
        if (status.ok())
            status = codec.finish(out);
        return status.ok() ? out : concat({"!", std::to_string(status.code()), " ", status.text()});
    };
    const std::string whole = inPiecesOf(input.size());
    for (const std::size_t size : {1, 2, 3, 7, 1000})
        EXPECT_EQ(inPiecesOf(size), whole) << "in pieces of " << size;
    return whole;
}

/// The text with CR LF for each LF.
inline std::string withCrlf(std::string_view text) {
    std::string converted;
    for (const char c : text)
        converted += c == '\n' ? "\r\n" : std::string(1, c);
    return converted;
}

} // namespace corvane::test
