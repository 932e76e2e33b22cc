// The file of the setting RecordToFile: a connection's clear-text traffic as an `expect` script that plays the peer.
#pragma once

#include "foundation/files/file_handle.h"

#include <span>
#include <string>
#include <string_view>

namespace corvane {

/// A stretch of a message that holds credentials. The default is the whole message.
struct SecretSpan {
    std::size_t offset = 0;
    std::size_t length = std::string_view::npos;
};

/// In rising order, without overlaps.
using SecretSpans = std::span<const SecretSpan>;

inline constexpr SecretSpan wholeMessage[] = {SecretSpan()};
/// What stands for a secret wherever traffic is shown.
inline constexpr std::string_view secretMask = "****";

/// Trouble with the file ends the transcript and never disturbs the traffic.
class Transcript {
public:
    /// The empty path means no transcript.
    void open(const std::string& path);
    void close() { file_.close().ignore(); }

    /// Records the bytes that stand at `offset` of the message to which `secrets` refer.
    void recordSent(std::string_view bytes, SecretSpans secrets = {}, std::size_t offset = 0);
    void recordReceived(std::string_view bytes);
    /// While it is on, all that is received is taken to hold credentials.
    void maskReceived(bool on) { masksReceived_ = on; }

private:
    void write(std::string& record);

    FileHandle file_;
    bool masksReceived_ = false;
};

} // namespace corvane
