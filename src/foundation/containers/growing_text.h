// A std::string of unknown final length, built by appending, that never holds its bytes twice. A string that doubles
// holds its old and its new copy while it moves, close to twice the text; this one keeps its first block in the string
// and gathers the rest in blocks of its own, which it moves into the string at the end, freeing each as it goes.
#pragma once

#include "platform/large_pages.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class GrowingText {
public:
    /// The text is lent, and must outlive this object.
    explicit GrowingText(std::string& text) : text_(text) {}

    /// Until finish(), the text holds only its first block.
    void append(std::string_view bytes);
    /// Makes the text whole.
    void finish();
    /// Empties the text and gives back its memory.
    void clear();

private:
    std::string& text_;
    std::vector<LargeVector<char>> blocks_;
    std::size_t gathered_ = 0;
};

} // namespace corvane
