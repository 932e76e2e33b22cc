// The base of the decoders whose input is made of lines, which end in LF or CR LF.
#pragma once

#include "foundation/codecs/codec.h"

namespace corvane {

class LineCodec : public Codec {
protected:
    /// A line without its end. A very long one comes in stretches, so that it costs no memory.
    struct Line {
        std::string_view text;
        bool startsLine;
        bool endsLine;
    };

    virtual Status convertLine(const Line& line, std::string& out) = 0;
    /// Whether the input may end here.
    virtual Status checkEnd() const = 0;

private:
    Status convert(std::string_view& input, bool isLast, std::string& out) final;

    bool atLineStart_ = true;
};

} // namespace corvane
