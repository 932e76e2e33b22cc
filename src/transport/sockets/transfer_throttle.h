// Keeps the average rate of what is sent under the setting MaxTransferRate.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

class TransferThrottle {
public:
    /// Bytes a second; 0 or less for no limit.
    std::int64_t maxRate = 0;

    /// Whether the average has fallen far enough for another send.
    bool allowsSend();
    /// The most that one send may carry. The kernel would otherwise take megabytes at once.
    std::size_t largestSend() const;
    void countSent(std::size_t bytes);

private:
    std::int64_t sentBytes_ = 0;
    std::int64_t windowStartMs_ = 0;
    std::int64_t lastSendMs_ = 0;
};

} // namespace corvane
