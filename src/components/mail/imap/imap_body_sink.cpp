#include "components/mail/imap/imap_body_sink.h"

#include <new>

namespace corvane {
namespace {

constexpr std::size_t blockSize = 64 * 1024;

} // namespace

Status ImapBodySink::begin(const std::string& localFile, std::string& memory, std::int64_t total,
                           std::vector<std::unique_ptr<Codec>> decoders) {
    abandon();
    memory.clear();
    if (!localFile.empty()) {
        CORVANE_TRY(file_.open(localFile));
        file_.begin();
    }
    memory_ = &memory;
    decoders_ = std::move(decoders);
    pending_.clear();
    reported_ = 0;
    total_ = total;
    owner_.onBodyStart();
    return {};
}

/// A line that arrived whole goes on as it lies in the connection's buffer; only the start of a line whose end is yet
/// to come waits in pending_.
Status ImapBodySink::write(std::string_view bytes) {
    if (!memory_)
        return {};
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::size_t take = end == std::string_view::npos ? bytes.size() : end + 1;
        const std::string_view piece = bytes.substr(0, take);
        bytes.remove_prefix(take);
        if (end == std::string_view::npos && pending_.size() + piece.size() < blockSize) {
            pending_ += piece;
        } else if (pending_.empty()) {
            CORVANE_TRY(deliver(piece, false));
        } else {
            pending_ += piece;
            const Status delivered = deliver(pending_, false);
            pending_.clear();
            CORVANE_TRY(delivered);
        }
    }
    return {};
}

Status ImapBodySink::deliver(std::string_view line, bool isLast) {
    const std::int64_t before = reported_;
    reported_ += static_cast<std::int64_t>(line.size());
    std::string decoded;
    if (!decoders_.empty()) {
        CORVANE_TRY(decode(line, isLast, decoded));
        line = decoded;
    }
    if (line.empty())
        return {};
    keep(line);
    owner_.onBodyLine(line, before, total_);
    return {};
}

Status ImapBodySink::decode(std::string_view line, bool isLast, std::string& decoded) {
    decoded = line;
    for (const std::unique_ptr<Codec>& decoder : decoders_) {
        std::string out;
        CORVANE_TRY(isLast ? decoder->finish(out, decoded) : decoder->update(decoded, out));
        decoded = std::move(out);
    }
    return {};
}

void ImapBodySink::keep(std::string_view bytes) {
    if (file_.isOpen())
        file_.write(bytes);
    else
        *memory_ += bytes;
}

Status ImapBodySink::finish() {
    if (!memory_)
        return {};
    if (!pending_.empty() || !decoders_.empty())
        CORVANE_TRY(deliver(std::exchange(pending_, {}), true));
    memory_ = nullptr;
    decoders_.clear();
    CORVANE_TRY(file_.finish());
    owner_.onBodyEnd();
    return {};
}

/// What arrived stays, the start of a line cut short too, without a transfer event: the body has failed. Without the
/// memory for that start it is dropped, since this runs on the way out of a failure.
void ImapBodySink::abandon() {
    if (memory_ && !pending_.empty()) {
        try {
            std::string decoded;
            if (decoders_.empty())
                keep(pending_);
            else if (decode(pending_, false, decoded).ok())
                keep(decoded);
        } catch (const std::bad_alloc&) {
        }
    }
    pending_.clear();
    memory_ = nullptr;
    decoders_.clear();
    if (file_.isOpen())
        file_.finish().ignore();
}

} // namespace corvane
