#include "foundation/containers/growing_text.h"

#include <algorithm>

namespace corvane {
namespace {

/// What the string itself holds before the blocks begin; moving so little costs nothing that matters.
constexpr std::size_t firstBlockSize = 1024 * 1024;
/// A whole large page.
constexpr std::size_t blockSize = 2 * 1024 * 1024;

} // namespace

void GrowingText::append(std::string_view bytes) {
    if (blocks_.empty() && text_.size() + bytes.size() <= std::max(text_.capacity(), firstBlockSize)) {
        text_ += bytes;
        return;
    }
    while (!bytes.empty()) {
        if (blocks_.empty() || blocks_.back().size() == blockSize)
            blocks_.emplace_back().reserve(blockSize);
        LargeVector<char>& block = blocks_.back();
        const std::string_view piece = bytes.substr(0, blockSize - block.size());
        block.insert(block.end(), piece.begin(), piece.end());
        bytes.remove_prefix(piece.size());
        gathered_ += piece.size();
    }
}

void GrowingText::finish() {
    if (blocks_.empty())
        return;
    reserveLarge(text_, text_.size() + gathered_);
    for (LargeVector<char>& block : blocks_) {
        text_.append(block.data(), block.size());
        LargeVector<char>().swap(block);
    }
    blocks_.clear();
    gathered_ = 0;
}

void GrowingText::clear() {
    std::string().swap(text_);
    blocks_.clear();
    gathered_ = 0;
}

} // namespace corvane
