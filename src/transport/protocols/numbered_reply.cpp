#include "transport/protocols/numbered_reply.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::size_t codeLength = 3;

bool hasDashAfterCode(std::string_view line) {
    return line.size() > codeLength && line[codeLength] == '-';
}

bool endsAfterCode(std::string_view line) {
    return line.size() == codeLength || line[codeLength] == ' ';
}

bool opensBlock(ReplyLines lines, std::string_view line) {
    switch (lines) {
    case ReplyLines::MayBeBlock:
        return hasDashAfterCode(line);
    case ReplyLines::BlockToAnyCode:
        return hasDashAfterCode(line) && replyCode(line).has_value();
    case ReplyLines::One:
        break;
    }
    return false;
}

} // namespace

std::optional<ReplyKind> NumberedReplyReader::take(std::string_view line) {
    if (!inBlock_) {
        if (line.empty())
            return std::nullopt;
        body_.clear();
        textSize_ = line.size() + crlf.size();
        if (opensBlock(lines_, line)) {
            std::copy_n(line.begin(), codeLength, code_);
            inBlock_ = true;
            return std::nullopt;
        }
        return judge_(line);
    }
    // Empty lines too, which a block could otherwise go on with for ever.
    textSize_ += line.size() + crlf.size();
    if (line.empty())
        return std::nullopt;
    const bool closes = lines_ == ReplyLines::BlockToAnyCode
                            ? replyCode(line).has_value() && endsAfterCode(line)
                            : line.size() >= codeLength &&
                                  std::string_view(code_, codeLength) == line.substr(0, codeLength) &&
                                  endsAfterCode(line);
    if (!closes) {
        if (!isTooLong())
            body_.append(line).append(crlf);
        return std::nullopt;
    }
    inBlock_ = false;
    return judge_(line);
}

void NumberedReplyReader::reset() {
    inBlock_ = false;
    body_.clear();
    textSize_ = 0;
}

std::optional<int> replyCode(std::string_view line) {
    if (decimalDigits.span(line.substr(0, codeLength)) < codeLength)
        return std::nullopt;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

} // namespace corvane
