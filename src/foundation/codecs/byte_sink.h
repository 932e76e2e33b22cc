// Where a stream of bytes goes: to memory or to a file. Failures carry the codecs' codes and texts.
#pragma once

#include "foundation/files/file_handle.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class ByteSink {
public:
    virtual ~ByteSink() = default;

    virtual Status write(std::string_view bytes) = 0;
    /// Ends the stream. Nothing counts as written until this has succeeded.
    virtual Status close() { return {}; }
};

/// Appends to a string that outlives it.
class MemorySink final : public ByteSink {
public:
    explicit MemorySink(std::string& out) : out_(out) {}

    Status write(std::string_view bytes) override {
        out_ += bytes;
        return {};
    }

private:
    std::string& out_;
};

/// Takes bytes and keeps none, for a stream that must be read to its end.
class DiscardingSink final : public ByteSink {
public:
    Status write(std::string_view /*bytes*/) override { return {}; }
};

enum class ExistingFile { Refuse, Replace };

/// Writes a file in large blocks.
class FileSink final : public ByteSink {
public:
    FileSink() = default;
    /// Takes over a file that is open for writing, such as that of a TempFile.
    explicit FileSink(FileHandle file) : file_(std::move(file)) {}

    /// Only its owner can read the file.
    Status create(const std::string& path, ExistingFile existing);

    Status write(std::string_view bytes) override;
    Status close() override;

    /// How many bytes this file has been given.
    std::int64_t size() const { return size_; }

private:
    Status flush();

    FileHandle file_;
    std::string buffer_;
    std::int64_t size_ = 0;
};

} // namespace corvane
