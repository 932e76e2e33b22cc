// Where a stream of bytes comes from, block by block: memory or a file. Failures carry the codecs' codes and texts.
#pragma once

#include "foundation/files/file_handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    /// How many bytes there are in all, as far as that can be known beforehand.
    virtual std::int64_t size() const = 0;
    /// The next block, valid until the next call; an empty one at the end.
    virtual Result<std::string_view> read() = 0;
};

/// Reads bytes that outlive it.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}

    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    Result<std::string_view> read() override;

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

/// In a text file, a last byte of 0x1A only marks the end and is not read.
enum class FileKind { Binary, Text };

class FileSource final : public ByteSource {
public:
    Status open(const std::string& path, FileKind kind = FileKind::Binary);
    /// Opens a stretch of the file. Reading fails if the file ends before it does.
    Status openRange(const std::string& path, std::int64_t offset, std::int64_t length);

    std::int64_t size() const override { return size_; }
    Result<std::string_view> read() override;

private:
    bool endsWithEndOfFileMark() const;

    FileHandle file_;
    std::string block_;
    std::int64_t size_ = 0;
    /// Without it the file is read to its end, whatever size it claimed.
    std::optional<std::int64_t> remaining_;
};

} // namespace corvane
