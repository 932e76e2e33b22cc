// A text held in one pointer, for models with many fields that are mostly empty: an empty one takes no memory but the
// pointer, where a std::string takes 32 bytes. A set one keeps its length and its bytes, ended by a NUL, in one block,
// which stays where it is while the text moves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

class CompactText {
public:
    CompactText() noexcept = default;
    CompactText(std::string_view text) { assign(text); }
    CompactText(const std::string& text) : CompactText(std::string_view(text)) {}
    CompactText(const char* text) : CompactText(std::string_view(text)) {}
    CompactText(const CompactText& other) : CompactText(other.view()) {}
    CompactText(CompactText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    ~CompactText() { delete[] block_; }

    CompactText& operator=(const CompactText& other) {
        assign(other.view());
        return *this;
    }
    CompactText& operator=(CompactText&& other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    CompactText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    CompactText& operator=(const std::string& text) { return *this = std::string_view(text); }
    CompactText& operator=(const char* text) { return *this = std::string_view(text); }

    bool empty() const noexcept { return block_ == nullptr; }
    std::size_t size() const noexcept;
    /// Never null: the empty text is "".
    const char* cString() const noexcept { return block_ ? block_ + sizeof(std::size_t) : ""; }
    std::string_view view() const noexcept { return {cString(), size()}; }
    operator std::string_view() const noexcept { return view(); }

    friend bool operator==(const CompactText& text, std::string_view other) noexcept { return text.view() == other; }

private:
    /// Takes a copy of the bytes first, which may be this text's own.
    void assign(std::string_view text);

    char* block_ = nullptr;
};

} // namespace corvane
