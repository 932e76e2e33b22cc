// The bytes of a request body, block by block: data from memory and then a file, which is never held whole.
#pragma once

#include "foundation/files/file_handle.h"
#include "http/request/http_request.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class RequestBody {
public:
    /// Opens the file and fixes the length, before anything is sent. The file stays open for the repeats.
    static Result<RequestBody> open(const HttpRequest& request);

    std::int64_t length() const { return std::ssize(data()) + fileSize_; }
    /// The part that is in memory.
    std::string_view data() const { return data_ ? std::string_view(*data_) : std::string_view(); }

    /// The block that starts at `offset`, valid until the next call. It holds at most `dataBlockSize` bytes of the
    /// data or uploadBlockSize of the file, never some of both.
    Result<std::string_view> blockAt(std::int64_t offset, std::size_t dataBlockSize);
    /// The MD5 digest of all of it.
    Result<std::string> md5Hex();

private:
    Status fillBuffer(std::int64_t position);

    SharedBytes data_;
    FileHandle file_;
    std::int64_t fileSize_ = 0;
    std::string buffer_;
    /// Where in the file the buffer starts.
    std::int64_t bufferPosition_ = 0;
};

} // namespace corvane
