#include "components/mail/pop/pop_engine.h"

#include "formats/mime/headers/header_decoding.h"
#include "foundation/percent.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"
#include "transport/protocols/transfer_terms.h"

#include <algorithm>
#include <limits>
#include <new>

namespace corvane {
namespace {

constexpr int receiveBufferSize = 256 * 1024;
constexpr int receiving = static_cast<int>(Direction::Receiving);
/// The terminating line, which LIST counts into a message's size, and the transfer events do not.
constexpr std::int64_t terminationLength = 3;

/// The text after the first blank.
std::string_view afterBlank(std::string_view text) {
    const std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

/// For an int of the interface, which a message of 2 GB or more would overflow. A size is never negative.
int sizeAsInt(std::int64_t size) {
    return static_cast<int>(std::clamp<std::int64_t>(size, 0, std::numeric_limits<int>::max()));
}

bool keepsDialogueInStep(int code) {
    switch (code) {
    case CORVANE_ERR_POP_PROTOCOL:
    case CORVANE_ERR_POP_APOP_TIMESTAMP:
    case CORVANE_ERR_INTERRUPTED:
    case CORVANE_ERR_FILE_WRITE:
    case CORVANE_ERR_LOCAL_FILE:
    case CORVANE_ERR_OUT_OF_MEMORY:
        return true;
    default:
        return false;
    }
}

} // namespace

PopEngine::PopEngine() {
    socketOptions().receiveBuffer.bytes = receiveBufferSize;
}

ConfigReply PopEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<PopEngine> settings[] = {
        {"AutoDecodeSubject", setting<&PopEngine::autoDecodeSubject_>()},
        {"GetMessageSize", numericFlag<&PopEngine::getMessageSize_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return PopClient::handleConfig(request);
}

/// After a refusal, a local failure or an interruption (whose reply is owed) the dialogue is still in step. After
/// anything else nobody can tell what the server would take the next line for, and the connection closes.
template <typename Work>
Status PopEngine::performAction(Work work) {
    return runAction([&] {
        resumeDialogue();
        try {
            const Status outcome = work();
            file_.abandon();
            if (outcome.failed() && !keepsDialogueInStep(outcome.code()))
                closeNow();
            return outcome;
        } catch (...) {
            file_.abandon();
            discardConnection();
            throw;
        }
    });
}

Status PopEngine::connect() {
    return performAction([this] {
        forgetMailboxNumbers();
        return openSession();
    });
}

Status PopEngine::quit() {
    return runAction([this] { return closeSession(); }, isOutOfStep() ? OwedReply::Leave : OwedReply::Settle);
}

Status PopEngine::setConnected(bool on) {
    return on ? connect() : closeWhenIdle();
}

Status PopEngine::retrieve() {
    return performAction([this] {
        expectedSize_ = 0;
        if (getMessageSize_) {
            // A server that will not tell the size still gives the message, only without percentages.
            const Status sized = querySize();
            if (sized.failed() && sized.code() != CORVANE_ERR_POP_PROTOCOL)
                return sized;
            if (sized.ok())
                expectedSize_ = listedSize_ - terminationLength;
        }
        return retrieveMessage(maxLines);
    });
}

Status PopEngine::retrieveHeaders() {
    return performAction([this] {
        expectedSize_ = 0;
        return retrieveMessage(1);
    });
}

Status PopEngine::deleteMessage() {
    return performAction([this] {
        forgetMailboxNumbers();
        return command("DELE", std::to_string(messageNumber_));
    });
}

Status PopEngine::resetDeletions() {
    return performAction([this] {
        forgetMailboxNumbers();
        return command("RSET");
    });
}

Status PopEngine::runCommand(std::string_view text) {
    return performAction([&] {
        forgetMailboxNumbers();
        const Status answered = rawCommand(text);
        // An empty text reads the lines of a multi-line answer, where a line such as "." is no refusal.
        return text.empty() && answered.code() == CORVANE_ERR_POP_PROTOCOL ? Status() : answered;
    });
}

Status PopEngine::listSizes() {
    return performAction([this] {
        return listCommand("LIST", [this](std::string_view line) {
            fire(Event::MessageList, leadingInt(line), std::string_view(), sizeAsInt(leadingInt64(afterBlank(line))));
        });
    });
}

Status PopEngine::listUids() {
    return performAction([this] {
        return listCommand(
            "UIDL", [this](std::string_view line) { fire(Event::MessageList, leadingInt(line), afterBlank(line), 0); });
    });
}

template <typename Ask>
void PopEngine::askBetweenActions(bool cached, Ask ask) {
    if (cached || !isConnected())
        return;
    // Inside an action the guard refuses, and the read gives what it has.
    if (const Status asked = performAction(ask); asked.failed())
        lastError() = {asked.code(), std::string(asked.text())};
}

int PopEngine::messageCount() {
    askBetweenActions(statCount_.has_value(), [this] { return queryStat(); });
    return statCount_.value_or(0);
}

std::int64_t PopEngine::totalSize() {
    askBetweenActions(statCount_.has_value(), [this] { return queryStat(); });
    return statCount_ ? statSize_ : 0;
}

/// "+OK count size" (RFC 1939 section 5).
Status PopEngine::queryStat() {
    CORVANE_TRY(command("STAT"));
    const std::string_view text = replyText();
    statCount_ = leadingInt(text);
    statSize_ = leadingInt64(afterBlank(text));
    return {};
}

int PopEngine::messageSize() {
    askBetweenActions(listedNumber_ != 0 && listedNumber_ == messageNumber_, [this] { return querySize(); });
    return listedNumber_ == messageNumber_ ? sizeAsInt(listedSize_) : 0;
}

/// "+OK number size".
Status PopEngine::querySize() {
    if (listedNumber_ != 0 && listedNumber_ == messageNumber_)
        return {};
    CORVANE_TRY(command(concat({"LIST ", std::to_string(messageNumber_)})));
    listedNumber_ = messageNumber_;
    listedSize_ = leadingInt64(afterBlank(replyText()));
    return {};
}

std::string PopEngine::messageUid() {
    askBetweenActions(false, [this] {
        CORVANE_TRY(command(concat({"UIDL ", std::to_string(messageNumber_)})));
        std::string_view text = afterBlank(replyText());
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        uid_ = text;
        return Status();
    });
    return uid_;
}

void PopEngine::forgetMailboxNumbers() {
    statCount_.reset();
    listedNumber_ = 0;
}

void PopEngine::selectMessage(int number) {
    clearMessage();
    messageNumber_ = number;
}

void PopEngine::clearMessage() {
    messageBuilder_.clear();
    headers_.clear();
    recipients_.recipients.clear();
    for (std::string* text : {&ccText, &dateText, &fromText, &replyToText, &subjectText, &toText})
        text->clear();
}

/// The file is opened before the request, so that a path that cannot be written costs no message, and emptied only
/// once the server has the message. A failed write lets the message be read to its end, so that the dialogue stays in
/// step, and then fails the retrieval: the host must not delete a message that it does not have.
Status PopEngine::retrieveMessage(int lines) {
    clearMessage();
    const std::string number = std::to_string(messageNumber_);
    if (lines == 0) {
        if (Status opened = file_.open(localFile); opened.failed()) {
            fireError(opened.code(), opened.text());
            return opened;
        }
        if (Status asked = askForData("RETR", number); asked.failed()) {
            file_.abandon();
            return asked;
        }
        file_.begin();
    } else {
        CORVANE_TRY(askForData("TOP", concat({number, " ", std::to_string(lines)})));
    }
    memoryFailed_ = false;
    PopMessageReader reader(*this, charsetMode());
    const Status received = receiveMessage(reader);
    keepWhole([this] { messageBuilder_.finish(); });
    CORVANE_TRY(received);
    takeWellKnownHeaders();
    if (Status written = file_.finish(); written.failed()) {
        fireError(written.code(), written.text());
        return written;
    }
    if (memoryFailed_)
        return fail(CORVANE_ERR_OUT_OF_MEMORY, "Out of memory while accumulating body text.");
    return {};
}

void PopEngine::takeWellKnownHeaders() {
    const auto shown = [this](std::string_view value) {
        return autoDecodeSubject_ ? decodeWords(value, codePage()) : std::string(value);
    };
    for (const HeaderList::Field& field : headers_.fields()) {
        if (equalsNoCase(field.name, "CC")) {
            recipients_.setRecipients(field.value, RecipientType::Cc, charsetMode());
            ccText = shown(field.value);
        } else if (equalsNoCase(field.name, "TO")) {
            recipients_.setRecipients(field.value, RecipientType::To, charsetMode());
            toText = shown(field.value);
        } else if (equalsNoCase(field.name, "FROM")) {
            fromText = shown(field.value);
        } else if (equalsNoCase(field.name, "DATE")) {
            dateText = field.value;
        } else if (equalsNoCase(field.name, "REPLY-TO")) {
            replyToText = shown(field.value);
        } else if (equalsNoCase(field.name, "SUBJECT")) {
            subjectText = shown(field.value);
        }
    }
}

/// Without the memory for the whole message, the text is dropped, but the reading goes on for the file and the
/// dialogue.
template <typename Work>
void PopEngine::keepWhole(Work work) {
    if (memoryFailed_)
        return;
    try {
        work();
    } catch (const std::bad_alloc&) {
        memoryFailed_ = true;
        messageBuilder_.clear();
        fireError(CORVANE_ERR_OUT_OF_MEMORY, "Out of memory while accumulating body text.");
    }
}

void PopEngine::keep(std::string_view bytes, bool endOfLine) {
    keepWhole([&] {
        messageBuilder_.append(bytes);
        if (endOfLine)
            messageBuilder_.append("\r\n");
    });
    file_.write(bytes);
    if (endOfLine)
        file_.write("\r\n");
}

void PopEngine::onHeaderBytes(std::string_view bytes, bool endOfLine) {
    if (includeHeaders)
        keep(bytes, endOfLine);
}

void PopEngine::onHeader(std::string_view name, std::string_view value, std::string_view shown) {
    headers_.addHeader(name, shown);
    fire(Event::Header, name, value);
}

void PopEngine::onBodyStart() {
    if (includeHeaders)
        keep({}, true);
    fire(Event::StartTransfer, receiving);
}

void PopEngine::onBody(std::string_view bytes, bool endOfLine, std::int64_t received) {
    keep(bytes, endOfLine);
    const int percent =
        expectedSize_ > 0
            ? static_cast<int>(std::min<std::int64_t>(wholePercent, received * wholePercent / expectedSize_))
            : 0;
    fire(Event::Transfer, receiving, received, percent, Bytes{bytes}, static_cast<int>(endOfLine));
}

void PopEngine::onEnd() {
    fire(Event::EndTransfer, receiving);
}

} // namespace corvane
