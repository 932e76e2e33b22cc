#include "components/mail/smtp/outgoing_message.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

constexpr std::size_t textPieceSize = 8192;

Status endPart(MessageDataWriter& out, BodyProgress& progress) {
    CORVANE_TRY(out.flush());
    progress.partEnded();
    return {};
}

} // namespace

Status OutgoingMessage::prepare(Envelope envelope, std::string headerBlock, MessageBody body) {
    envelope_ = std::move(envelope);
    headerBlock_ = std::move(headerBlock);
    body_ = std::move(body);
    return body_.file.path().empty() ? Status() : file_.open(body_.file.path());
}

Status OutgoingMessage::writeData(MessageDataWriter& out, BodyProgress& progress) {
    CORVANE_TRY(file_.rewind());
    CORVANE_TRY(out.write(headerBlock_, Stuffing::EveryLeadingDot));
    if (!body_.text.empty())
        CORVANE_TRY(writeText(out, progress));
    return file_.size() == 0 ? Status() : writeFile(out, progress);
}

Status OutgoingMessage::writeText(MessageDataWriter& out, BodyProgress& progress) {
    progress.partStarted();
    for (std::string_view rest = body_.text; !rest.empty();) {
        CORVANE_TRY(out.write(takeFront(rest, textPieceSize), Stuffing::LoneDotOnly));
        CORVANE_TRY(progress.advanced(std::ssize(body_.text) - std::ssize(rest), bodySize()));
    }
    return endPart(out, progress);
}

Status OutgoingMessage::writeFile(MessageDataWriter& out, BodyProgress& progress) {
    progress.partStarted();
    const auto writeBlock = [&](std::string_view block) {
        CORVANE_TRY(out.write(block, Stuffing::EveryLeadingDot));
        return progress.advanced(std::ssize(body_.text) + file_.position(), bodySize());
    };
    CORVANE_TRY(file_.sendAll(writeBlock));
    return endPart(out, progress);
}

} // namespace corvane
