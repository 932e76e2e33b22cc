#include "components/mail/smtp/queue_file.h"

#include "foundation/codecs/codec.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>
#include <optional>

namespace corvane {
namespace {

constexpr std::string_view dataLine = "DATA\r\n";

// In a queue file the sender's command has a blank after its colon, which RFC 5321 section 4.1.2 does not allow on the
// wire. Readers of queue files rely on that form.
constexpr std::string_view senderCommand = "MAIL FROM:";
constexpr std::string_view queuedSenderCommand = "MAIL FROM: ";

std::string queuedForm(std::string_view command) {
    if (!command.starts_with(senderCommand))
        return std::string(command);
    return concat({queuedSenderCommand, command.substr(senderCommand.size())});
}

std::string sentForm(std::string_view line) {
    if (!line.starts_with(queuedSenderCommand))
        return std::string(line);
    return concat({senderCommand, line.substr(queuedSenderCommand.size())});
}

Status readFailure() {
    return fail(CORVANE_ERR_FILE_READ, "Can't read the queue file.");
}

/// Where the first line "DATA" starts. The search holds one block, however large a damaged file is.
std::optional<std::int64_t> findDataLine(ByteSource& file) {
    const std::string pattern = concat({"\n", dataLine});
    // The LF in front stands for the start of the file, and makes a match's position that of the line itself.
    std::string window = "\n";
    std::int64_t passed = 0;
    for (auto block = file.read(); block.ok() && !block->empty(); block = file.read()) {
        window += *block;
        if (const std::size_t found = window.find(pattern); found != std::string::npos)
            return passed + static_cast<std::int64_t>(found);
        const std::size_t searched = window.size() - std::min(window.size(), pattern.size());
        window.erase(0, searched);
        passed += static_cast<std::int64_t>(searched);
    }
    return std::nullopt;
}

Result<std::string> readRange(const std::string& path, std::int64_t offset, std::int64_t length) {
    std::string bytes;
    MemorySink sink(bytes);
    if (FileSource range; range.openRange(path, offset, length).failed() || copyBytes(range, sink).failed())
        return readFailure();
    return bytes;
}

} // namespace

Status cannotOpenQueueFile(corvane_error code, std::string_view path) {
    return fail(code, concat({"Can't open queue file [", path, "]."}));
}

std::string formatQueuedEnvelope(const Envelope& envelope) {
    std::string text;
    for (const EnvelopeCommand& command : envelope)
        append(text, {queuedForm(command.line), crlf});
    text += dataLine;
    return text;
}

Status QueueFileReader::open(const std::string& path) {
    FileSource file;
    if (file.open(path).failed())
        return cannotOpenQueueFile(CORVANE_ERR_FILE_OPEN, path);

    const auto incomplete = [&] {
        return fail(CORVANE_ERR_MAIL_QUEUE, concat({"Incomplete queue file [", path, "]."}));
    };
    const std::optional<std::int64_t> envelopeLength = findDataLine(file);
    if (!envelopeLength)
        return incomplete();
    const std::int64_t dataEnd = file.size() - std::ssize(endOfMessageData);
    const Result<std::string> ending = readRange(path, dataEnd, std::ssize(endOfMessageData));
    CORVANE_TRY(ending);
    if (*ending != endOfMessageData)
        return incomplete();

    CORVANE_TRY(readEnvelope(path, *envelopeLength));
    path_ = path;
    dataStart_ = *envelopeLength + std::ssize(dataLine);
    dataLength_ = std::max(dataEnd, dataStart_) - dataStart_;
    return {};
}

Status QueueFileReader::readEnvelope(const std::string& path, std::int64_t length) {
    const Result<std::string> text = readRange(path, 0, length);
    CORVANE_TRY(text);
    for (std::string_view rest = *text; !rest.empty();) {
        const std::string_view line = takeLine(rest);
        CORVANE_TRY(checkCommandText(line));
        if (!line.empty())
            envelope_.push_back({sentForm(line)});
    }
    return {};
}

Status QueueFileReader::writeData(MessageDataWriter& out) {
    FileSource data;
    if (data.openRange(path_, dataStart_, dataLength_).failed())
        return readFailure();
    for (;;) {
        const Result<std::string_view> block = data.read();
        if (block.failed())
            return readFailure();
        if (block->empty())
            return {};
        CORVANE_TRY(out.write(*block, Stuffing::LoneDotOnly));
    }
}

} // namespace corvane
