// The bytes of a request body, block by block: data from memory and then a file, which is never held whole.
#pragma once

#include "http/request/http_request.h"
#include "transport/protocols/file_sender.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

Status missingAttachedFile();

class RequestBody {
public:
    /// Opens the file and fixes the length, before anything is sent. The file stays open for the repeats.
    static Result<RequestBody> open(const HttpRequest& request);

    /// An empty file is a body too.
    bool isGiven() const { return !data().empty() || file_; }
    std::int64_t length() const { return std::ssize(data()) + (file_ ? file_->size() : 0); }
    /// The part that is in memory.
    std::string_view data() const { return data_ ? std::string_view(*data_) : std::string_view(); }

    /// Comes before each reading.
    Status rewind();
    /// Valid until the next call; empty at the end. It holds at most `dataBlockSize` bytes of the data or one block of
    /// the file, never some of both.
    Result<std::string_view> nextBlock(std::size_t dataBlockSize);

    Result<std::string> md5Hex();

private:
    SharedBytes data_;
    std::string_view unreadData_;
    std::optional<FileSender> file_;
};

} // namespace corvane
