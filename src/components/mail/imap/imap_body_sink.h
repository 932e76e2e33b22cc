// Where the literal of a fetched body goes as it arrives: into memory or into the local file, and to the owner line
// by line for its transfer events. Without decoders the octets are kept exactly as they came; with them, each line
// passes through one streaming decoder after the other, whose state runs across the lines of the body. A line longer
// than a block is taken in blocks, so that nothing of a large body is held but the file's buffer.
#pragma once

#include "foundation/codecs/byte_sink.h"
#include "foundation/codecs/codec.h"
#include "foundation/files/local_file_sink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

class ImapBodySink final : public ByteSink {
public:
    class Owner {
    public:
        virtual void onBodyStart() = 0;
        /// A line with its line end, or a block of a long one, decoded; `before` octets of `total` came before it.
        virtual void onBodyLine(std::string_view line, std::int64_t before, std::int64_t total) = 0;
        virtual void onBodyEnd() = 0;

    protected:
        ~Owner() = default;
    };

    explicit ImapBodySink(Owner& owner) : owner_(owner) {}

    /// Empties the memory, or makes the file anew for this body; the file fails with CORVANE_ERR_LOCAL_FILE.
    Status begin(const std::string& localFile, std::string& memory, std::int64_t total,
                 std::vector<std::unique_ptr<Codec>> decoders = {});
    Status write(std::string_view bytes) override;
    /// The body has arrived whole. Fails with CORVANE_ERR_FILE_WRITE when the file did not take all of it.
    Status finish();
    /// The body did not arrive whole: memory or the file keeps what arrived, and the file is closed.
    void abandon();
    bool isActive() const { return memory_ != nullptr; }

private:
    Status deliver(std::string_view line, bool isLast);
    Status decode(std::string_view line, bool isLast, std::string& decoded);
    void keep(std::string_view bytes);

    Owner& owner_;
    LocalFileSink file_;
    std::string* memory_ = nullptr;
    std::vector<std::unique_ptr<Codec>> decoders_;
    std::string pending_;
    std::int64_t reported_ = 0;
    std::int64_t total_ = 0;
};

} // namespace corvane
