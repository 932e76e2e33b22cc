// Telling a listener how far the reading of a source has come.
#pragma once

#include "foundation/percent.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace corvane {

/// Hears of every multiple of `step` percent that reading reaches, once and in order, from 0 on.
struct ReadProgress {
    /// 0 for no reports.
    int step = 0;
    std::function<void(int percent)> report;
};

/// Makes the reports for one source.
class ProgressMeter {
public:
    ProgressMeter(ReadProgress progress, std::int64_t size) : progress_(std::move(progress)), size_(size) {}

    /// The source may turn out longer than its size said.
    void advance(std::size_t count) {
        position_ = std::min(position_ + static_cast<std::int64_t>(count), size_);
        const std::int64_t percent = size_ == 0 ? 0 : position_ * wholePercent / size_;
        for (; progress_.step > 0 && nextPercent_ <= percent; nextPercent_ += progress_.step)
            progress_.report(static_cast<int>(nextPercent_));
    }

private:
    ReadProgress progress_;
    std::int64_t size_;
    std::int64_t position_ = 0;
    std::int64_t nextPercent_ = 0;
};

} // namespace corvane
