#include "components/mail/imap/imap_body_sink.h"

namespace corvane {
namespace {

constexpr std::size_t blockSize = 64 * 1024;

} // namespace

Status ImapBodySink::begin(const std::string& localFile, std::string& memory, std::int64_t total) {
    abandon();
    memory.clear();
    if (!localFile.empty()) {
        CORVANE_TRY(file_.open(localFile));
        file_.begin();
    }
    memory_ = &memory;
    pending_.clear();
    reported_ = 0;
    total_ = total;
    owner_.onBodyStart();
    return {};
}

Status ImapBodySink::write(std::string_view bytes) {
    if (!memory_)
        return {};
    if (file_.isOpen())
        file_.write(bytes);
    else
        *memory_ += bytes;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::size_t take = end == std::string_view::npos ? bytes.size() : end + 1;
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (end != std::string_view::npos || pending_.size() >= blockSize)
            report(std::exchange(pending_, {}));
    }
    return {};
}

void ImapBodySink::report(std::string_view line) {
    const std::int64_t before = reported_;
    reported_ += static_cast<std::int64_t>(line.size());
    owner_.onBodyLine(line, before, total_);
}

Status ImapBodySink::finish() {
    if (!memory_)
        return {};
    if (!pending_.empty())
        report(std::exchange(pending_, {}));
    memory_ = nullptr;
    CORVANE_TRY(file_.finish());
    owner_.onBodyEnd();
    return {};
}

void ImapBodySink::abandon() {
    memory_ = nullptr;
    if (file_.isOpen())
        file_.finish().ignore();
}

} // namespace corvane
