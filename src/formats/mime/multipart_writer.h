// The frame of a multipart body (RFC 2046 section 5.1), written straight to a sink.
#pragma once

#include "foundation/codecs/byte_sink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

/// Makes boundaries that content cannot foresee, and so cannot forge.
class BoundaryMaker {
public:
    BoundaryMaker() = default;
    explicit BoundaryMaker(std::string_view prefix) : prefix_(prefix) {}

    std::string next();

private:
    std::string prefix_ = "--boundary";
    std::uint32_t count_ = 0;
};

/// The caller writes each part's body to the same sink, after beginPart().
class MultipartWriter {
public:
    MultipartWriter(ByteSink& out, std::string boundary) : out_(out), boundary_(std::move(boundary)) {}

    /// Every line of `headers` ends in CR LF.
    Status beginPart(std::string_view headers);
    /// Writes the closing delimiter.
    Status finish();

private:
    Status writeDelimiter(std::string_view ending);

    ByteSink& out_;
    std::string boundary_;
    bool started_ = false;
};

} // namespace corvane
