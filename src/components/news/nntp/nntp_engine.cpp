#include "components/news/nntp/nntp_engine.h"

#include "formats/mime/headers/header_decoding.h"
#include "formats/mime/headers/header_encoding.h"
#include "formats/mime/headers/header_folding.h"
#include "formats/mime/message_data_writer.h"
#include "foundation/codecs/japanese.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "transport/protocols/connection_sink.h"
#include "transport/protocols/file_sender.h"
#include "transport/protocols/transfer_terms.h"

#include <optional>

namespace corvane {
namespace {

constexpr int receiveBufferSize = 256 * 1024;
/// NNTP over TLS from the first byte (RFC 4642 section 1).
constexpr int nntpsPort = 563;
constexpr int sending = static_cast<int>(Direction::Sending);
constexpr int receiving = static_cast<int>(Direction::Receiving);
/// A list or header line longer than this is cut, so that a peer cannot fill the memory with one.
constexpr std::size_t maxGatheredLine = 1024 * 1024;

bool keepsDialogueInStep(int code) {
    switch (code) {
    case CORVANE_ERR_NNTP_PROTOCOL:
    case CORVANE_ERR_NNTP_NO_SENDER:
    case CORVANE_ERR_NNTP_NO_SUBJECT:
    case CORVANE_ERR_NNTP_NO_GROUP:
    case CORVANE_ERR_INTERRUPTED:
    case CORVANE_ERR_SEND_FILE_OPEN:
    case CORVANE_ERR_OUT_OF_MEMORY:
        return true;
    default:
        return false;
    }
}

void gather(std::string& line, std::string_view piece) {
    line.append(piece.substr(0, maxGatheredLine - std::min(maxGatheredLine, line.size())));
}

bool announcesJapanese(std::string_view value) {
    return value.find("iso-2022-jp") != std::string_view::npos || value.find("ISO-2022-JP") != std::string_view::npos;
}

} // namespace

NntpEngine::NntpEngine() {
    socketOptions().receiveBuffer.bytes = receiveBufferSize;
    setRemotePort(nntpsPort).ignore();
}

ConfigReply NntpEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<NntpEngine> settings[] = {
        {"MaxHeaderLength", setting<&NntpEngine::maxHeaderLength_>()},
        {"GroupInfoLimit", setting<&NntpEngine::groupInfoLimit_>()},
        {"ArticleInfoLimit", setting<&NntpEngine::articleInfoLimit_>()},
        {"ArticleCount", setting<&NntpEngine::groupCount_, readOnly>()},
        {"FirstArticle", setting<&NntpEngine::groupFirst_, readOnly>()},
        {"LastArticle", setting<&NntpEngine::groupLast_, readOnly>()},
        {"GroupListFirstArticle", setting<&NntpEngine::groupListFirst_, readOnly>()},
        {"GroupListLastArticle", setting<&NntpEngine::groupListLast_, readOnly>()},
        {"GroupOverviewArticleNumber", setting<&NntpEngine::overviewNumber_, readOnly>()},
        {"GroupOverviewArticleSize", setting<&NntpEngine::overviewSize_, readOnly>()},
        {"GroupOverviewArticleLines", setting<&NntpEngine::overviewLines_, readOnly>()},
        {"GroupSearchArticleNumber", setting<&NntpEngine::searchNumber_, readOnly>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return NntpClient::handleConfig(request);
}

/// After a refusal, a local failure or an interruption (whose reply is owed) the dialogue is still in step. After
/// anything else nobody can tell what the server would take the next line for, and the connection closes. The lists
/// change only once the action is sure to run. An action that sends nothing leaves an owed reply for the next one.
template <typename Work>
Status NntpEngine::performAction(Lists emptied, Work work, OwedReply owed) {
    return runAction(
        [&] {
            switch (emptied) {
            case Lists::Headers:
                headers_.clear();
                break;
            case Lists::GroupsAndOverviews:
                groups_.clear();
                [[fallthrough]];
            case Lists::Overviews:
                overviews_.clear();
                break;
            case Lists::None:
                break;
            }
            return runInStep(work, keepsDialogueInStep);
        },
        owed);
}

Status NntpEngine::ensureSession() {
    return openSession();
}

Status NntpEngine::connect() {
    // Connected, there is nothing to do; closed, nothing is owed.
    return performAction(
        Lists::Headers, [this] { return openSession(); }, OwedReply::Leave);
}

Status NntpEngine::quit() {
    return runAction(
        [this] {
            groups_.clear();
            overviews_.clear();
            return closeSession();
        },
        OwedReply::Leave);
}

Status NntpEngine::setConnected(bool on) {
    return on ? connect() : closeWhenIdle();
}

Status NntpEngine::listGroups() {
    return performAction(Lists::GroupsAndOverviews, [this] {
        CORVANE_TRY(ensureSession());
        CORVANE_TRY(askForBlock("LIST", {}));
        return receiveLines(&NntpEngine::takeGroupLine);
    });
}

Status NntpEngine::listNewGroups() {
    return performAction(Lists::GroupsAndOverviews, [this] {
        CORVANE_TRY(ensureSession());
        CORVANE_TRY(askForBlock("NEWGROUPS", newGroupsSince));
        return receiveLines(&NntpEngine::takeGroupLine);
    });
}

Status NntpEngine::fetchOverview() {
    return performAction(Lists::Overviews, [this] {
        CORVANE_TRY(ensureSession());
        CORVANE_TRY(askForBlock("XOVER", overviewRange));
        return receiveLines(&NntpEngine::takeOverviewLine);
    });
}

Status NntpEngine::search() {
    return performAction(Lists::Overviews, [this] {
        CORVANE_TRY(ensureSession());
        CORVANE_TRY(askForBlock("XPAT", concat({searchHeader, " ", searchRange, " ", searchPattern})));
        return receiveLines(&NntpEngine::takeSearchLine);
    });
}

Status NntpEngine::retrieveArticle() {
    return performAction(Lists::Headers, [this] {
        CORVANE_TRY(ensureSession());
        resetArticleFields();
        bodyIsJis_ = false;
        CORVANE_TRY(askForBlock("ARTICLE", currentArticle_));
        return receiveArticle(true);
    });
}

Status NntpEngine::retrieveHeaders() {
    return performAction(Lists::Headers, [this] {
        CORVANE_TRY(ensureSession());
        resetArticleFields();
        bodyIsJis_ = false;
        CORVANE_TRY(askForBlock("HEAD", currentArticle_));
        return receiveArticle(true);
    });
}

Status NntpEngine::retrieveBody() {
    return performAction(Lists::Headers, [this] {
        CORVANE_TRY(ensureSession());
        bodyIsJis_ = true;
        CORVANE_TRY(askForBlock("BODY", currentArticle_));
        return receiveArticle(false);
    });
}

Status NntpEngine::clearArticleFields() {
    return performAction(
        Lists::Headers,
        [this] {
            resetArticleFields();
            return Status();
        },
        OwedReply::Leave);
}

Status NntpEngine::runCommand(std::string text) {
    return performAction(Lists::Headers, [&] {
        CORVANE_TRY(ensureSession());
        return rawCommand(text);
    });
}

/// The empty group sends nothing, and leaves the header list and an owed reply alone.
Status NntpEngine::setCurrentGroup(std::string group) {
    const bool selects = !group.empty();
    return performAction(
        selects ? Lists::Headers : Lists::None,
        [&] {
            headersText_.clear();
            articleText_.clear();
            currentGroup_ = std::move(group);
            if (currentGroup_.empty())
                return Status();
            const Status selected = selectGroup();
            if (selected.failed() && selected.code() != CORVANE_ERR_INTERRUPTED)
                currentGroup_.clear();
            return selected;
        },
        selects ? OwedReply::Settle : OwedReply::Leave);
}

/// "211 count first last group" (RFC 3977 section 6.1.1).
Status NntpEngine::selectGroup() {
    CORVANE_TRY(ensureSession());
    CORVANE_TRY(sendCommand("GROUP", currentGroup_));
    const GroupStatus status = parseGroupStatus(lastReply());
    groupCount_ = status.count;
    groupFirst_ = status.first;
    groupLast_ = status.last;
    return {};
}

void NntpEngine::setCurrentArticle(std::string article) {
    headersText_.clear();
    articleText_.clear();
    currentArticle_ = std::move(article);
}

const std::string& NntpEngine::articleHeaders() {
    if (!isIdle()) {
        const Status refused = busyFailure();
        lastError() = {refused.code(), std::string(refused.text())};
        return headersText_;
    }
    headersText_.clear();
    if (isConnected() && !currentArticle_.empty()) {
        const ScopedValue keeping(keepHeadersText_, true);
        if (const Status fetched = retrieveHeaders(); fetched.failed())
            lastError() = {fetched.code(), std::string(fetched.text())};
    }
    return headersText_;
}

const std::string& NntpEngine::articleText() {
    if (!isConnected() || currentArticle_.empty())
        return articleText_;
    if (!isIdle()) {
        const Status refused = busyFailure();
        lastError() = {refused.code(), std::string(refused.text())};
        return articleText_;
    }
    articleText_.clear();
    const ScopedValue keeping(keepBodyText_, true);
    if (const Status fetched = retrieveBody(); fetched.failed())
        lastError() = {fetched.code(), std::string(fetched.text())};
    return articleText_;
}

Status NntpEngine::setFrom(std::string text) {
    fromText = encodeAddressHeader(text, maxHeaderLength_, {charsetMode()});
    return {};
}

Status NntpEngine::setReplyTo(std::string text) {
    replyToText = encodeAddressHeader(text, maxHeaderLength_, {charsetMode()});
    return {};
}

Status NntpEngine::setSubject(std::string text) {
    subjectText = encodeHeaderValue(text, maxHeaderLength_, {charsetMode()});
    return {};
}

Status NntpEngine::setOrganization(std::string text) {
    organizationText = encodeHeaderValue(text, maxHeaderLength_, {charsetMode()});
    return {};
}

Status NntpEngine::setReferences(std::string text) {
    referencesText = foldHeaderList(text, maxHeaderLength_);
    return {};
}

Status NntpEngine::setNewsgroups(std::string text) {
    newsgroupsText = foldHeaderList(text, maxHeaderLength_);
    return {};
}

void NntpEngine::resetArticleFields() {
    for (std::string* text : {&fromText, &replyToText, &subjectText, &newsgroupsText, &referencesText,
                              &organizationText, &otherHeaders, &articleText_, &articleFile, &dateText, &messageIdText})
        text->clear();
    bodyLineCount_ = 0;
}

/// The headers up to the empty line, then the body (RFC 5536 section 2); HEAD's answer ends after the headers.
Status NntpEngine::receiveArticle(bool withHeaders) {
    receivedBytes_ = 0;
    bodyLineCount_ = 0;
    decodeContinuation_ = false;
    inHeaders_ = withHeaders;
    inBody_ = !withHeaders;
    line_.clear();
    if (inBody_)
        fire(Event::StartTransfer, receiving);
    CORVANE_TRY(receiveBlock([this](const DotTerminatedReader::Piece& piece) { takeArticlePiece(piece); }));
    if (inBody_)
        fire(Event::EndTransfer, receiving);
    return {};
}

void NntpEngine::takeArticlePiece(const DotTerminatedReader::Piece& piece) {
    receivedBytes_ += static_cast<std::int64_t>(piece.data.size()) + (piece.endsLine ? 2 : 0);
    if (inBody_)
        return takeBodyPiece(piece.data, piece.endsLine);
    if (!inHeaders_)
        return;
    if (piece.startsLine && piece.endsLine && piece.data.empty()) {
        inHeaders_ = false;
        inBody_ = true;
        fire(Event::StartTransfer, receiving);
        return;
    }
    if (keepHeadersText_) {
        headersText_ += piece.data;
        if (piece.endsLine)
            headersText_ += crlf;
    }
    gather(line_, piece.data);
    if (!piece.endsLine)
        return;
    const std::string line = std::exchange(line_, {});
    takeHeaderLine(line);
}

void NntpEngine::takeHeaderLine(std::string_view line) {
    const HeaderList::Line field = HeaderList::split(line);
    std::string value(field.value);
    if (charsetMode() == CharsetMode::Japanese) {
        if (!bodyIsJis_ && (field.name.empty() || equalsNoCase(field.name, "Content-Type")) &&
            announcesJapanese(field.value))
            bodyIsJis_ = true;
        const bool decodes = equalsNoCase(field.name, "SUBJECT") || equalsNoCase(field.name, "FROM") ||
                             equalsNoCase(field.name, "REPLY-TO") || (field.name.empty() && decodeContinuation_);
        if (decodes)
            value = decodeEncodedWords(value);
        decodeContinuation_ = decodes;
    }
    headers_.addHeader(field.name, value);
    takeWellKnownHeader();
    fire(Event::Header, field.name, field.value);
}

/// A folded header reaches its property whole, as the header list joins it.
void NntpEngine::takeWellKnownHeader() {
    if (headers_.count() == 0)
        return;
    const HeaderList::Field& field = headers_.fields().back();
    static constexpr std::pair<std::string_view, std::string NntpEngine::*> wellKnown[] = {
        {"FROM", &NntpEngine::fromText},
        {"REPLY-TO", &NntpEngine::replyToText},
        {"NEWSGROUPS", &NntpEngine::newsgroupsText},
        {"REFERENCES", &NntpEngine::referencesText},
        {"ORGANIZATION", &NntpEngine::organizationText},
        {"SUBJECT", &NntpEngine::subjectText},
        {"MESSAGE-ID", &NntpEngine::messageIdText},
        {"DATE", &NntpEngine::dateText},
    };
    for (const auto& [name, member] : wellKnown)
        if (equalsNoCase(field.name, name))
            this->*member = field.value;
}

void NntpEngine::takeBodyPiece(std::string_view data, bool endOfLine) {
    std::string converted;
    if (charsetMode() == CharsetMode::Japanese && bodyIsJis_) {
        converted = convertIso2022JpToShiftJis(data);
        data = converted;
    }
    const bool kept = maxLines <= 0 || bodyLineCount_ < maxLines;
    if (endOfLine)
        ++bodyLineCount_;
    if (keepBodyText_ && kept) {
        articleText_ += data;
        if (endOfLine)
            articleText_ += crlf;
    }
    fire(Event::Transfer, receiving, receivedBytes_, 0, Bytes{data}, static_cast<int>(endOfLine));
}

Status NntpEngine::receiveLines(void (NntpEngine::*handle)(std::string_view line)) {
    line_.clear();
    return receiveBlock([this, handle](const DotTerminatedReader::Piece& piece) {
        gather(line_, piece.data);
        if (!piece.endsLine)
            return;
        const std::string line = std::exchange(line_, {});
        if (!line.empty())
            (this->*handle)(line);
    });
}

void NntpEngine::takeGroupLine(std::string_view line) {
    GroupLine group = parseGroupLine(line);
    if (groupInfoLimit_ < 0 || groups_.size() < static_cast<std::size_t>(groupInfoLimit_))
        groups_.push_back(group);
    const ScopedValue first(groupListFirst_, group.first);
    const ScopedValue last(groupListLast_, group.last);
    fire(Event::GroupList, std::string_view(group.name), narrowArticleNumber(group.first),
         narrowArticleNumber(group.last), static_cast<int>(group.canPost));
}

void NntpEngine::takeOverviewLine(std::string_view line) {
    OverviewLine overview = parseOverviewLine(line);
    if (charsetMode() == CharsetMode::Japanese) {
        overview.subject = decodeEncodedWords(overview.subject);
        overview.from = decodeEncodedWords(overview.from);
    }
    if (articleInfoLimit_ < 0 || overviews_.size() < static_cast<std::size_t>(articleInfoLimit_))
        overviews_.push_back(overview);
    const ScopedValue number(overviewNumber_, overview.number);
    const ScopedValue size(overviewSize_, overview.size);
    const ScopedValue lines(overviewLines_, overview.lines);
    fire(Event::GroupOverview, narrowArticleNumber(overview.number), std::string_view(overview.subject),
         std::string_view(overview.from), std::string_view(overview.date), std::string_view(overview.messageId),
         std::string_view(overview.references), narrowArticleNumber(overview.size), narrowArticleNumber(overview.lines),
         std::string_view(overview.otherHeaders));
}

void NntpEngine::takeSearchLine(std::string_view line) {
    const SearchLine match = parseSearchLine(line);
    const ScopedValue number(searchNumber_, match.number);
    fire(Event::GroupSearch, narrowArticleNumber(match.number), std::string_view(match.text));
}

/// The article (RFC 5536) follows a 340 to POST (RFC 3977 section 6.3.1). Once the server waits for it, only the final
/// "." can end it, so any failure before that closes the connection.
Status NntpEngine::postArticle() {
    return performAction(Lists::Headers, [this] {
        if (fromText.empty())
            return fail(CORVANE_ERR_NNTP_NO_SENDER, "Please specify a sender (From).");
        if (subjectText.empty())
            return fail(CORVANE_ERR_NNTP_NO_SUBJECT, "Please specify a subject (Subject).");
        if (newsgroupsText.empty() && currentGroup_.empty())
            return fail(CORVANE_ERR_NNTP_NO_GROUP,
                        "Please specify at least a newsgroup to post to (CurrentGroup or Newsgroups).");
        std::optional<FileSender> file;
        if (!articleFile.empty())
            CORVANE_TRY(file.emplace().open(articleFile));
        CORVANE_TRY(ensureSession());
        CORVANE_TRY(sendCommand("POST"));
        if (!lastReply().starts_with('3'))
            return refusal();
        if (Status sent = sendArticle(file ? &*file : nullptr); sent.failed()) {
            closeNow();
            return sent;
        }
        return readReply();
    });
}

/// Headers, text and file go through one stuffer, so that only the final "." can end the article.
Status NntpEngine::sendArticle(FileSender* file) {
    ConnectionSink connection(*this);
    MessageDataWriter writer(connection);
    std::string head = concat({"From: ", fromText, "\r\nSubject: ", subjectText,
                               "\r\nNewsgroups: ", newsgroupsText.empty() ? currentGroup_ : newsgroupsText});
    if (!replyToText.empty())
        append(head, {"\r\nReply-To: ", replyToText});
    if (!referencesText.empty())
        append(head, {"\r\nReferences: ", referencesText});
    if (!organizationText.empty())
        append(head, {"\r\nOrganization: ", organizationText});
    head += crlf;
    if (!otherHeaders.empty()) {
        std::string other = otherHeaders;
        terminateWithCrlf(other);
        head += other;
    }
    if (charsetMode() == CharsetMode::Japanese && otherHeaders.find("Content-Type:") == std::string::npos)
        head += "Content-Type: text/plain; charset=iso-2022-jp\r\n";
    head += crlf;
    CORVANE_TRY(writer.write(head, Stuffing::EveryLeadingDot));
    if (!articleText_.empty()) {
        fire(Event::StartTransfer, sending);
        CORVANE_TRY(writer.write(articleText_, Stuffing::EveryLeadingDot));
        CORVANE_TRY(writer.flush());
        fire(Event::EndTransfer, sending);
    }
    if (file) {
        fire(Event::StartTransfer, sending);
        CORVANE_TRY(
            file->sendAll([&](std::string_view block) { return writer.write(block, Stuffing::EveryLeadingDot); }));
        CORVANE_TRY(writer.flush());
        fire(Event::EndTransfer, sending);
    }
    CORVANE_TRY(checkInterrupt());
    trace(TraceKind::Command, ".");
    // A file is posted as it stands, so the line end that ends it also ends the article's last line.
    return writer.finish(file && file->size() > 0 ? MessageDataWriter::LastLine::EndWhenOpen
                                                  : MessageDataWriter::LastLine::AddEnd);
}

} // namespace corvane
