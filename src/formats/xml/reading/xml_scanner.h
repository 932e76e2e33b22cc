// The piece of a document that is being tokenized, and how far it has been read.
#pragma once

#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"
#include "foundation/text/byte_search.h"

#include <string>
#include <string_view>

namespace corvane {

class XmlScanner {
public:
    /// The piece must last until it has been read and takeInput() has given all of it.
    void begin(std::string_view piece) {
        rest_ = untaken_ = piece;
        pieceEnd_ += piece.size();
    }

    bool hasByte() const { return !rest_.empty(); }
    /// Counts from the start of the document.
    std::size_t position() const { return pieceEnd_ - rest_.size(); }
    /// Counts on as if `length` more bytes had been read.
    void shift(std::size_t length) { pieceEnd_ += length; }
    /// What has been read of the piece since the last call.
    std::string_view takeInput() { return takeFront(untaken_, untaken_.size() - rest_.size()); }

    /// These three need a byte to read.
    char peek() const { return rest_.front(); }
    char take() { return takeFront(rest_, 1).front(); }
    bool skip(char expected) {
        if (peek() != expected)
            return false;
        rest_.remove_prefix(1);
        return true;
    }

    /// These three tell whether their run has ended, and so whether the piece has a byte left.
    bool skipWhitespace() {
        rest_.remove_prefix(xmlWhitespace.span(rest_));
        return hasByte();
    }
    bool collect(const ByteSet& members, std::string& out) {
        if (const std::size_t length = members.span(rest_))
            out += takeFront(rest_, length);
        return hasByte();
    }
    /// The run of members ahead, taken but left where it lies in the piece.
    std::string_view takeRun(const ByteSet& members) { return takeFront(rest_, members.span(rest_)); }
    /// The run ahead up to the first of `stops`, taken but left where it lies in the piece.
    template <char... stops>
    std::string_view takeRunUntil() {
        return takeFront(rest_, spanWithout<stops...>(rest_));
    }
    bool collectUntil(char stop, std::string& out) {
        out += takeFront(rest_, rest_.find(stop));
        return hasByte();
    }

private:
    std::string_view rest_;
    std::string_view untaken_;
    std::size_t pieceEnd_ = 0;
};

} // namespace corvane
