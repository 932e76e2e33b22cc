// Encoded text that is spread over numbered files, read and written as one stream.
#pragma once

#include "foundation/codecs/byte_sink.h"
#include "foundation/codecs/byte_source.h"
#include "foundation/codecs/file_codec/part_layout.h"

namespace corvane {

/// The first run of "?" in a path stands for the part's index, and the extension replaces all that follows it:
/// "out??.txt" gives "out00.B64", "out01.B64" and so on. A path without one names a single file.
class PartNames {
public:
    PartNames(std::string_view path, std::string_view extension);

    bool isNumbered() const { return digits_ != 0; }
    std::string at(std::int64_t index) const;

private:
    std::string prefix_;
    std::size_t digits_;
    std::string extension_;
};

/// Reads the parts up to the first that does not exist.
class PartFileSource final : public ByteSource {
public:
    PartFileSource(PartNames names, FileKind kind) : names_(std::move(names)), kind_(kind) {}

    Status open();

    std::int64_t size() const override { return size_; }
    Result<std::string_view> read() override;

private:
    PartNames names_;
    FileKind kind_;
    FileSource file_;
    std::int64_t index_ = 0;
    std::int64_t count_ = 0;
    std::int64_t size_ = 0;
};

/// Starts a part only when there is something to put in it.
class PartFileSink final : public ByteSink {
public:
    PartFileSink(PartNames names, PartLayout layout, ExistingFile existing)
        : names_(std::move(names)), layout_(layout), existing_(existing) {}

    /// Creates the first part.
    Status create();

    Status write(std::string_view bytes) override;
    Status close() override;

private:
    Status nextPart();
    Status writeInPart(std::string_view bytes);

    PartNames names_;
    PartLayout layout_;
    ExistingFile existing_;
    FileSink file_;
    std::int64_t index_ = 0;
    char lineStart_ = '\0';
    char previous_ = '\n';
};

} // namespace corvane
