#include "components/mail/smtp/outgoing_message.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

constexpr std::size_t progressStep = 8192;

} // namespace

Status OutgoingMessage::prepare(Envelope envelope, std::string headerBlock, MessageBody body) {
    envelope_ = std::move(envelope);
    headerBlock_ = std::move(headerBlock);
    body_ = std::move(body);
    if (!body_.file.path().empty() && file_.open(body_.file.path()).failed())
        return fail(CORVANE_ERR_MAIL_FILE, "Can't open file for reading.");
    return {};
}

Status OutgoingMessage::writeData(MessageDataWriter& out, BodyProgress* progress) {
    CORVANE_TRY(out.write(headerBlock_, Stuffing::EveryLeadingDot));
    MemorySource text(body_.text);
    CORVANE_TRY(writePart(text, Stuffing::LoneDotOnly, out, progress));
    return writePart(file_, Stuffing::EveryLeadingDot, out, progress);
}

Status OutgoingMessage::writePart(ByteSource& part, Stuffing stuffing, MessageDataWriter& out, BodyProgress* progress) {
    if (part.size() == 0)
        return {};
    if (progress)
        progress->partStarted();

    const std::int64_t total = std::ssize(body_.text) + file_.size();
    for (const std::int64_t end = written_ + part.size(); written_ < end;) {
        const Result<std::string_view> block = part.read();
        if (block.failed() || block->empty())
            return fail(CORVANE_ERR_FILE_READ, "Can't read the message file.");
        for (std::string_view rest = *block; !rest.empty();) {
            const std::string_view piece = takeFront(rest, progressStep);
            CORVANE_TRY(out.write(piece, stuffing));
            written_ += std::ssize(piece);
            if (progress)
                CORVANE_TRY(progress->advanced(written_, total));
        }
    }

    CORVANE_TRY(out.flush());
    if (progress)
        progress->partEnded();
    return {};
}

} // namespace corvane
