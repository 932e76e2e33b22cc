// A folder of messages that wait to be sent. The extension of a file says where it stands:
//
//     .writing -> .queued -> .sending -> deleted, .sent or .failed
//
// Every step is one rename, so several processes can fill and drain the same folder, and one that is killed leaves no
// file that would be sent in part or twice.
#pragma once

#include "foundation/codecs/byte_sink.h"
#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class QueueFolder {
public:
    /// An empty text means the root.
    explicit QueueFolder(std::string_view folder);

    std::string pathOf(std::string_view name) const;
    /// In the order in which they are sent.
    Result<std::vector<std::string>> queuedNames() const;

private:
    std::string path_;
};

/// A queue file that is being written. No run sees it before it is published, and without that it is deleted.
class QueueDraft final : public ByteSink {
public:
    /// `writerId` starts the file's name, so that the messages of one writer keep their order.
    QueueDraft(const QueueFolder& folder, std::uint32_t writerId);
    QueueDraft(const QueueDraft&) = delete;
    QueueDraft& operator=(const QueueDraft&) = delete;
    ~QueueDraft() override;

    Status create();
    Status write(std::string_view bytes) override;
    /// Gives the path of the queued file.
    Result<std::string> publish();

private:
    std::string queuedPath(std::int64_t stamp, char suffix) const;
    Status writeFailure() const;

    std::string stem_;
    /// Empty while there is no file to delete.
    std::string draftPath_;
    FileHandle file_;
};

/// A run's hold on a queued file. Unless the file is marked as sent, it ends as ".failed".
class QueueClaim {
public:
    explicit QueueClaim(const std::string& queuedPath);
    QueueClaim(const QueueClaim&) = delete;
    QueueClaim& operator=(const QueueClaim&) = delete;
    ~QueueClaim();

    /// False when another run was faster.
    bool isHeld() const { return held_; }
    const std::string& path() const { return sendingPath_; }

    /// Keeps the file as ".sent", or deletes it. If that fails it stays ".sending", which no run picks up.
    bool markSent(bool keep);

private:
    // All made beforehand: once the server has the message, a lack of memory must not get in the way.
    std::string sendingPath_;
    std::string sentPath_;
    std::string failedPath_;
    bool held_;
};

} // namespace corvane
