// The decoded input that a tree's spans count in. It is a copy, or the caller's text itself when the whole document was
// handed over in place: a feed or an answer that is held whole anyway need not be held twice.
#pragma once

#include "platform/large_pages.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace corvane {

class XmlKeptText {
public:
    std::string_view view() const { return lent_ ? *lent_ : std::string_view(copy_); }
    operator std::string_view() const { return view(); }
    const char* data() const { return view().data(); }
    std::size_t size() const { return view().size(); }
    char operator[](std::size_t at) const { return view()[at]; }

    void clear() {
        copy_.clear();
        lent_.reset();
    }
    void reserve(std::size_t size) { copy_.reserve(size); }

    /// With `lent`, the first text is kept where it lies, and must stay there unchanged until clear(); whatever comes
    /// after it makes a copy after all.
    void append(std::string_view text, bool lent = false) {
        if (text.empty())
            return;
        if (lent && !lent_ && copy_.empty()) {
            lent_ = text;
            return;
        }
        makeCopy();
        copy_ += text;
    }
    /// Shortens it.
    void cut(std::size_t size) {
        if (lent_)
            lent_ = lent_->substr(0, size);
        else
            copy_.resize(size);
    }
    void insert(std::size_t at, std::string_view text) {
        makeCopy();
        copy_.insert(at, text);
    }

private:
    void makeCopy() {
        if (lent_)
            copy_.assign(*std::exchange(lent_, std::nullopt));
    }

    LargeString copy_;
    std::optional<std::string_view> lent_;
};

} // namespace corvane
