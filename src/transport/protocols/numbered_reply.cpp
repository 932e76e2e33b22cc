#include "transport/protocols/numbered_reply.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::size_t codeLength = 3;

bool opensBlock(std::string_view line) {
    return line.size() > codeLength && line[codeLength] == '-';
}

} // namespace

std::optional<ReplyKind> NumberedReplyReader::take(std::string_view line) {
    if (line.empty())
        return std::nullopt;
    if (!inBlock_) {
        body_.clear();
        if (lines_ == ReplyLines::MayBeBlock && opensBlock(line)) {
            std::copy_n(line.begin(), codeLength, code_);
            inBlock_ = true;
            return std::nullopt;
        }
        return judge_(line);
    }
    const bool closes = line.size() >= codeLength &&
                        std::string_view(code_, codeLength) == line.substr(0, codeLength) &&
                        (line.size() == codeLength || line[codeLength] == ' ');
    if (!closes) {
        body_.append(line).append(crlf);
        return std::nullopt;
    }
    inBlock_ = false;
    return judge_(line);
}

void NumberedReplyReader::reset() {
    inBlock_ = false;
    body_.clear();
}

std::optional<int> replyCode(std::string_view line) {
    if (decimalDigits.span(line.substr(0, codeLength)) < codeLength)
        return std::nullopt;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

} // namespace corvane
