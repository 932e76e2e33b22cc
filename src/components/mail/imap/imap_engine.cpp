#include "components/mail/imap/imap_engine.h"

#include "components/mail/imap/imap_quoting.h"
#include "foundation/codecs/base64_codec.h"
#include "foundation/codecs/japanese.h"
#include "foundation/codecs/quoted_printable_codec.h"
#include "foundation/codecs/utf7.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/numbers.h"
#include "platform/charset.h"
#include "transport/protocols/transfer_terms.h"

#include <algorithm>
#include <limits>
#include <span>

#include <sys/stat.h>

namespace corvane {
namespace {

constexpr int receiveBufferSize = 256 * 1024;
constexpr int receiving = static_cast<int>(Direction::Receiving);
/// Servers cap the length of a command line (Dovecot at 64 KiB): the FETCH after a search goes out in batches.
constexpr std::size_t fetchBatchLength = 8000;
constexpr std::int64_t largestCount = 2147483647;

/// The name of a FETCH item as the server writes it back: BODY.PEEK[TEXT] comes back as BODY[TEXT], and
/// BODY.PEEK[]<0.100> as BODY[]<0>.
std::string answerName(std::string_view item) {
    std::string name(item);
    if (const std::size_t peek = findNoCase(name, ".PEEK"); peek != std::string::npos)
        name.erase(peek, 5);
    if (const std::size_t dot = name.find('.', name.find('<') == std::string::npos ? name.size() : name.find('<'));
        dot != std::string::npos && name.ends_with('>'))
        name = concat({name.substr(0, dot), ">"});
    return name;
}

/// The names under which the items of a FETCH come back, with the macros of RFC 3501 section 6.4.5 spelt out.
std::vector<std::string> answerNames(std::string_view items) {
    ImapResponse list;
    list.addLine(items);
    std::vector<ImapValue> values = list.parse();
    if (values.size() == 1 && values.front().isList())
        values = std::move(values.front().items);
    std::vector<std::string> names;
    for (const ImapValue& value : values) {
        if (value.isList())
            continue;
        const std::string name = toUpper(value.text);
        if (name == "ALL" || name == "FAST" || name == "FULL") {
            names.insert(names.end(), {"FLAGS", "INTERNALDATE", "RFC822.SIZE"});
            if (name != "FAST")
                names.emplace_back("ENVELOPE");
            if (name == "FULL")
                names.emplace_back("BODY");
        } else {
            names.push_back(answerName(name));
        }
    }
    return names;
}

/// Whether the items of a FETCH response hold one of the names.
bool carriesAnyOf(const ImapValue& items, const std::vector<std::string>& names) {
    for (std::size_t index = 0; index < items.items.size(); index += 2)
        if (std::any_of(names.begin(), names.end(),
                        [&](const std::string& name) { return equalsNoCase(items.items[index].text, name); }))
            return true;
    return false;
}

/// What a FETCH response that only tells of changed flags carries (RFC 3501 section 7.4.2, RFC 7162 section 3.2.4).
bool isFlagUpdateItem(std::string_view name) {
    return equalsNoCase(name, "FLAGS") || equalsNoCase(name, "UID") || equalsNoCase(name, "MODSEQ");
}

/// The last item name of a line that announces a literal: "* 3 FETCH (FLAGS (\Seen) BODY[TEXT] {2740}" gives
/// BODY[TEXT].
std::string_view itemBeforeLiteral(std::string_view line) {
    line = trim(line.substr(0, line.rfind('{')));
    std::size_t start = line.size();
    while (start > 0 && line[start - 1] != ' ' && line[start - 1] != '(') {
        if (line[start - 1] == ']') {
            const std::size_t open = line.rfind('[', start - 1);
            start = open == std::string_view::npos ? 0 : open;
        } else {
            --start;
        }
    }
    return line.substr(start);
}

bool fileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

/// Splits a message set at commas into pieces no longer than a batch.
std::vector<std::string_view> batches(std::string_view set) {
    std::vector<std::string_view> pieces;
    while (!set.empty()) {
        std::size_t end = set.size();
        if (end > fetchBatchLength) {
            end = set.rfind(',', fetchBatchLength);
            if (end == std::string_view::npos || end == 0)
                end = std::min(set.find(','), set.size());
        }
        pieces.push_back(set.substr(0, end));
        set.remove_prefix(std::min(set.size(), end + 1));
    }
    return pieces;
}

/// The UID item of a FETCH response's items, when it has one: its number, or none for what is no number.
std::optional<std::optional<std::int64_t>> uidItem(const ImapValue& items) {
    for (std::size_t index = 0; index + 1 < items.items.size(); index += 2)
        if (equalsNoCase(items.items[index].text, "UID"))
            return parseCount(items.items[index + 1].text);
    return std::nullopt;
}

/// A fetch that the server completes without one FETCH response that carries the item asked for, of a message asked
/// for, found no such message: a UID that does not exist is passed over without an error (RFC 3501 section 6.4.8),
/// and some servers send the last message in its place.
Status requireFetched(Status fetched, bool received) {
    if (fetched.ok() && !received)
        return fail(CORVANE_ERR_IMAP_PROTOCOL, "No such message: the server sent nothing for MessageSet.");
    return fetched;
}

/// Failures after which the server still reads the next line as a command: refusals, local failures, and an
/// interruption, whose reply is owed.
bool keepsDialogueInStep(int code) {
    switch (code) {
    case CORVANE_ERR_IMAP_PROTOCOL:
    case CORVANE_ERR_IMAP_BUSY:
    case CORVANE_ERR_IMAP_NO_MAILBOX:
    case CORVANE_ERR_IMAP_EMPTY_SET:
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

ImapEngine::ImapEngine() : body_(*this) {
    socketOptions().receiveBuffer.bytes = receiveBufferSize;
}

ConfigReply ImapEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<ImapEngine> settings[] = {
        {"AlwaysReturnUIDs", setting<&ImapEngine::alwaysReturnUids_>()},
        {"AppendToMailboxDateTime", setting<&ImapEngine::appendDateTime_>()},
        {"AutoDecodeSubject", setting<&ImapEngine::autoDecodeSubject_>()},
        {"EnableIMAPIDLE", setting<&ImapEngine::enableIdle_>()},
        {"FetchAfterSearch", setting<&ImapEngine::fetchAfterSearch_>()},
        {"FetchOption", setting<&ImapEngine::fetchOption_>()},
        {"MessageSizeLong", setting<&ImapEngine::messageSizeLong_>()},
        {"OneStepSortSearch", setting<&ImapEngine::oneStepSortSearch_>()},
        {"UseAttachmentNameParam", setting<&ImapEngine::useAttachmentNameParam_>()},
        {"UTF7MailboxNames", setting<&ImapEngine::utf7MailboxNames_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    if (request.is("FetchMessageMIMEPartHeaders")) {
        if (request.isQuery)
            return std::string();
        CORVANE_TRY(fetchMessagePartHeaders(request.value));
        return mimePartHeaders_;
    }
    return ImapClient::handleConfig(request);
}

/// The guard comes first: a refused request changes nothing but the error. While IDLE runs, any request only ends
/// it, once, after the server has accepted the IDLE. An action that needs the session logs in first whenever it is
/// not, also on a connection whose login was refused. A wait that fails says "Interrupted." whether it timed out or
/// was interrupted, also while the rest of an earlier answer is read; one that the server ended by closing the
/// connection says "Disconnected.".
template <typename Work>
Status ImapEngine::performAction(Work work, bool connects) {
    if (idling_) {
        doneWanted_ = true;
        if (idleAccepted_ && !doneSent_) {
            doneSent_ = true;
            return sendContinuation("DONE");
        }
        return {};
    }
    const Status ran = runAction([&] {
        mailboxes_.clear();
        infos_.clear();
        Status outcome;
        try {
            if (connects && !isLoggedIn())
                outcome = openSession();
            if (outcome.ok())
                outcome = work();
        } catch (...) {
            body_.abandon();
            discardConnection();
            throw;
        }
        body_.abandon();
        if (outcome.failed() && !keepsDialogueInStep(outcome.code()))
            closeNow();
        return outcome;
    });
    if (ran.code() == CORVANE_ERR_INTERRUPTED && ran.text() != lostConnection().text())
        return fail(CORVANE_ERR_INTERRUPTED, "Interrupted.");
    return ran;
}

Status ImapEngine::connect() {
    return performAction(
        [this] {
            parts_.clear();
            return openSession();
        },
        false);
}

Status ImapEngine::logout() {
    return performAction([this] { return closeSession(); }, false);
}

Status ImapEngine::setConnected(bool on) {
    return on ? connect() : closeWhenIdle();
}

Status ImapEngine::setUidMode(bool on) {
    if (on != uidMode_ && !isIdle())
        return fail(CORVANE_ERR_IMAP_BUSY, "UIDMode canot be changed while an action is being performed.");
    uidMode_ = on;
    return {};
}

void ImapEngine::setEndByte(std::int64_t value) {
    endByte_ = value;
    if (value != 0 && startByte == 0)
        startByte = 1;
}

void ImapEngine::onSessionEnded() {
    mailboxSelected_ = false;
}

Status ImapEngine::checkGuard(Guard guard) {
    if (guard == Guard::None)
        return {};
    if (!mailboxSelected_)
        return fail(CORVANE_ERR_IMAP_NO_MAILBOX, "Please select a mailbox first.");
    if (guard == Guard::SelectedAndSet) {
        CORVANE_TRY(sort());
        if (messageSet.empty())
            return fail(CORVANE_ERR_IMAP_EMPTY_SET, "MessageSet cannot be empty for this Action.");
    }
    return {};
}

std::string ImapEngine::messageCommand(std::string_view verb, bool asksForUids) const {
    return uidMode_ || (asksForUids && alwaysReturnUids_) ? concat({"UID ", verb}) : std::string(verb);
}

/// SORT (RFC 5256) of MESSAGE_SET. Under UID SORT a bare set in the search keys would still mean sequence numbers,
/// so the set goes with the key UID.
Status ImapEngine::sort() {
    if (sortCriteria.empty() || messageSet.empty())
        return {};
    const std::string set = uidMode_ ? concat({"UID ", messageSet}) : messageSet;
    return command(concat({messageCommand("SORT"), " (", sortCriteria, ") UTF-8 ", set}),
                   {.untagged = [this](const UntaggedResponse& response) {
                       if (response.keyword != "SORT")
                           return onUnsolicited(response);
                       takeSearch(response);
                       messageSet = std::exchange(searchResult_, {});
                       return Status();
                   }});
}

Result<std::string> ImapEngine::encodeMailboxName(std::string_view name) const {
    CORVANE_TRY(checkCommandLine(name));
    if (!utf7MailboxNames_)
        return quoteImapString(name);
    std::string_view charset = charsetOfCodePage(codePage());
    Utf7Encoder encoder(Utf7Form::Modified, charset.empty() ? utf8Charset : charset);
    std::string encoded;
    if (encoder.finish(encoded, name).failed())
        return fail(CORVANE_ERR_IMAP_PROTOCOL, concat({"The mailbox name cannot be encoded: ", name}));
    return quoteImapString(encoded);
}

/// Modified UTF-7 is all ASCII (RFC 3501 section 5.1.3): a name with 8-bit bytes is none, and comes as it is.
std::string ImapEngine::decodeMailboxName(std::string_view name) const {
    if (!utf7MailboxNames_ || !isAscii(name))
        return std::string(name);
    std::string_view charset = charsetOfCodePage(codePage());
    Utf7Decoder decoder(Utf7Form::Modified, charset.empty() ? utf8Charset : charset);
    std::string decoded;
    if (decoder.finish(decoded, name).failed())
        return std::string(name);
    return decoded;
}

Status ImapEngine::simple(std::string_view verb) {
    return command(verb);
}

Status ImapEngine::noop() {
    return performAction([this] { return simple("NOOP"); });
}

Status ImapEngine::mailboxCommand(std::string_view verb) {
    const Result<std::string> name = encodeMailboxName(mailbox);
    CORVANE_TRY(name.status());
    return command(concat({verb, " ", *name}));
}

Status ImapEngine::selectCommand(std::string_view verb) {
    structureMessage_ = 0;
    mailboxFlags.clear();
    messageCount = 0;
    recentCount = 0;
    mailboxSelected_ = false;
    CORVANE_TRY(mailboxCommand(verb));
    mailboxSelected_ = true;
    return {};
}

Status ImapEngine::selectMailbox() {
    return performAction([this] { return selectCommand("SELECT"); });
}

Status ImapEngine::examineMailbox() {
    return performAction([this] { return selectCommand("EXAMINE"); });
}

Status ImapEngine::createMailbox() {
    return performAction([this] { return mailboxCommand("CREATE"); });
}

Status ImapEngine::deleteMailbox() {
    return performAction([this] { return mailboxCommand("DELETE"); });
}

Status ImapEngine::subscribeMailbox() {
    return performAction([this] { return mailboxCommand("SUBSCRIBE"); });
}

Status ImapEngine::unsubscribeMailbox() {
    return performAction([this] { return mailboxCommand("UNSUBSCRIBE"); });
}

Status ImapEngine::renameMailbox(std::string_view newName) {
    return performAction([&] {
        const Result<std::string> from = encodeMailboxName(mailbox);
        CORVANE_TRY(from.status());
        const Result<std::string> to = encodeMailboxName(newName);
        CORVANE_TRY(to.status());
        return command(concat({"RENAME ", *from, " ", *to}));
    });
}

Status ImapEngine::listCommand(std::string_view verb) {
    const Result<std::string> pattern = encodeMailboxName(mailbox);
    CORVANE_TRY(pattern.status());
    return command(concat({verb, " \"\" ", *pattern}), {.untagged = [this, verb](const UntaggedResponse& response) {
                       return response.keyword == verb ? takeList(response) : onUnsolicited(response);
                   }});
}

Status ImapEngine::listMailboxes() {
    return performAction([this] { return listCommand("LIST"); });
}

Status ImapEngine::listSubscribedMailboxes() {
    return performAction([this] { return listCommand("LSUB"); });
}

/// "* LIST (\HasNoChildren) "/" name" (RFC 3501 section 7.2.2).
Status ImapEngine::takeList(const UntaggedResponse& response) {
    if (response.values.size() < 3)
        return {};
    MailboxRecord record{response.values[0].rendered(), decodeMailboxName(response.values[2].string()),
                         response.values[1].isNil() ? "NIL" : std::string(response.values[1].string())};
    mailboxes_.push_back(record);
    fire(Event::MailboxListEntry, std::string_view(record.name), std::string_view(record.delimiter),
         std::string_view(record.flags));
    return {};
}

Status ImapEngine::checkMailbox() {
    return performAction([this] {
        CORVANE_TRY(checkGuard(Guard::Selected));
        return simple("CHECK");
    });
}

Status ImapEngine::expungeMailbox() {
    return performAction([this] {
        CORVANE_TRY(checkGuard(Guard::Selected));
        structureMessage_ = 0;
        return simple("EXPUNGE");
    });
}

Status ImapEngine::closeMailbox() {
    return performAction([this] {
        CORVANE_TRY(checkGuard(Guard::Selected));
        mailboxSelected_ = false;
        return simple("CLOSE");
    });
}

/// SEARCH, or with SortCriteria one SORT; the keys go as the host wrote them. The numbers found replace MESSAGE_SET,
/// and their message information follows.
Status ImapEngine::searchMailbox(std::string_view criteria) {
    // No keys at all go as an empty string, as every empty argument does; the server's refusal then says why.
    const std::string keys = criteria.empty() ? std::string("\"\"") : std::string(criteria);
    return performAction([&] {
        CORVANE_TRY(checkGuard(Guard::Selected));
        searchResult_.clear();
        const auto collect = [this](std::string_view keyword) {
            return Handlers{.untagged = [this, keyword](const UntaggedResponse& response) {
                if (keyword == "SEARCH" && response.keyword == "ESEARCH")
                    return takeExtendedSearch(response);
                if (response.keyword != keyword)
                    return onUnsolicited(response);
                takeSearch(response);
                return Status();
            }};
        };
        if (oneStepSortSearch_ && !sortCriteria.empty()) {
            CORVANE_TRY(
                command(concat({messageCommand("SORT", true), " (", sortCriteria, ") UTF-8 ", keys}), collect("SORT")));
            messageSet = std::exchange(searchResult_, {});
        } else {
            CORVANE_TRY(command(concat({messageCommand("SEARCH", true), " ", keys}), collect("SEARCH")));
            messageSet = std::exchange(searchResult_, {});
            if (alwaysReturnUids_ && !uidMode_ && !sortCriteria.empty()) {
                // The set holds UIDs: the SORT must say so.
                const ScopedValue uids(uidMode_, true);
                CORVANE_TRY(sort());
            } else {
                CORVANE_TRY(sort());
            }
        }
        if (!fetchAfterSearch_) {
            clearMessage();
            for (std::string_view set = messageSet; !set.empty();) {
                MessageInfoRecord record;
                record.messageId = takeUntil(set, ',');
                infos_.push_back(record);
                fire(Event::MessageInfo, std::string_view(record.messageId), std::string_view(), std::string_view(),
                     std::string_view(), std::string_view(), std::int64_t{0});
            }
            return Status();
        }
        const ScopedValue uids(uidMode_, uidMode_ || alwaysReturnUids_);
        for (const std::string_view batch : batches(messageSet))
            CORVANE_TRY(fetchInfoFor(batch));
        return Status();
    });
}

/// "* SEARCH 3 7 9" gives "3,7,9".
void ImapEngine::takeSearch(const UntaggedResponse& response) {
    searchResult_.clear();
    for (const ImapValue& value : response.values) {
        if (value.isList())
            continue;
        if (!searchResult_.empty())
            searchResult_ += ',';
        searchResult_ += value.text;
    }
}

/// "* ESEARCH (TAG "x0002") UID ALL 1:2,5" (RFC 4731 section 3.1) gives "1,2,5", as a SEARCH response would; the
/// other results (MIN, MAX, COUNT) are not a set. An answer that names another command's tag is not this one's.
/// Sequence numbers end at MESSAGE_COUNT, so a set that names a number above it is no answer. A UID range may take in
/// UIDs that no longer exist, which commands pass over (RFC 3501 section 6.4.8): a set of UIDs that would spell out
/// to more numbers than the mailbox holds, and one with "*", is kept as the server wrote it, rather than spelt out
/// without bound.
Status ImapEngine::takeExtendedSearch(const UntaggedResponse& response) {
    std::span<const ImapValue> values = response.values;
    if (!values.empty() && values.front().isList()) {
        const ImapValue& correlator = values.front();
        if (correlator.items.size() != 2 || !equalsNoCase(correlator.items[0].text, "TAG") ||
            correlator.items[1].string() != commandTag())
            return {};
        values = values.subspan(1);
    }
    const bool uids = !values.empty() && equalsNoCase(values.front().text, "UID");
    if (uids)
        values = values.subspan(1);
    std::string found;
    for (std::size_t index = 0; index + 1 < values.size(); index += 2) {
        if (!equalsNoCase(values[index].text, "ALL"))
            continue;
        const std::string_view set = values[index + 1].text;
        const auto held = static_cast<std::uint64_t>(std::max(messageCount, 0));
        const Result<std::optional<std::string>> numbers =
            spellOutSet(set, held, uids ? std::numeric_limits<std::uint64_t>::max() : held);
        CORVANE_TRY(numbers.status());
        if (!*numbers && !uids && set.find('*') == std::string_view::npos)
            return fail(CORVANE_ERR_IMAP_PROTOCOL, "The search result names more messages than the mailbox holds.");
        append(found, {found.empty() ? "" : ",", *numbers ? std::string_view(**numbers) : set});
    }
    searchResult_ = std::move(found);
    return {};
}

/// The literal is the headers, an empty line and MESSAGE_TEXT; it goes after the server's "+" (RFC 3501 section
/// 6.3.11), untraced.
Status ImapEngine::appendMessage() {
    return performAction([this] {
        std::string literal = headers_.text();
        literal += "\r\n";
        literal += messageText;
        CORVANE_TRY(checkGuard(Guard::Selected));
        const Result<std::string> name = encodeMailboxName(mailbox);
        CORVANE_TRY(name.status());
        std::string text = concat({"APPEND ", *name});
        if (!messageFlags.empty())
            append(text, {" ", parenthesized(messageFlags)});
        if (!appendDateTime_.empty()) {
            const bool quoted = appendDateTime_.starts_with('"') || appendDateTime_.ends_with('"');
            append(text, {" ", quoted ? "" : "\"", appendDateTime_, quoted ? "" : "\""});
        }
        append(text, {" {", std::to_string(literal.size()), "}"});
        bool sent = false;
        return command(text, {.continuation = [&](std::string_view line) {
                           if (sent)
                               return fail(CORVANE_ERR_IMAP_PROTOCOL, line);
                           sent = true;
                           setAcceptData(false);
                           return sendData(concat({literal, "\r\n"}));
                       }});
    });
}

Status ImapEngine::copyMessages() {
    return performAction([this] {
        CORVANE_TRY(checkGuard(Guard::SelectedAndSet));
        const Result<std::string> name = encodeMailboxName(mailbox);
        CORVANE_TRY(name.status());
        return command(concat({messageCommand("COPY"), " ", messageSet, " ", *name}));
    });
}

Status ImapEngine::moveMessages() {
    return performAction([this] {
        CORVANE_TRY(checkGuard(Guard::SelectedAndSet));
        const Result<std::string> name = encodeMailboxName(mailbox);
        CORVANE_TRY(name.status());
        CORVANE_TRY(command(concat({messageCommand("COPY"), " ", messageSet, " ", *name})));
        return command(concat({messageCommand("STORE"), " ", messageSet, " +FLAGS (\\Deleted)"}));
    });
}

Status ImapEngine::storeCommand(std::string_view change) {
    CORVANE_TRY(checkGuard(Guard::SelectedAndSet));
    return command(concat({messageCommand("STORE"), " ", messageSet, " ", change}));
}

Status ImapEngine::markMessagesDeleted() {
    return performAction([this] { return storeCommand("+FLAGS (\\Deleted)"); });
}

Status ImapEngine::setMessageFlags() {
    return performAction([this] { return storeCommand(concat({"FLAGS ", parenthesized(messageFlags)})); });
}

Status ImapEngine::addMessageFlags(std::string_view flags) {
    messageFlags = flags;
    return performAction([this] { return storeCommand(concat({"+FLAGS ", parenthesized(messageFlags)})); });
}

Status ImapEngine::removeMessageFlags() {
    return performAction([this] { return storeCommand(concat({"-FLAGS ", parenthesized(messageFlags)})); });
}

Status ImapEngine::fetchMessageInfo() {
    return performAction([this] {
        CORVANE_TRY(checkGuard(Guard::SelectedAndSet));
        return fetchInfoFor(messageSet);
    });
}

Status ImapEngine::fetchInfoFor(std::string_view set) {
    std::string items = fetchOption_;
    if (alwaysReturnUids_ && items.find("UID") == std::string::npos) {
        if (items.ends_with(')'))
            items.pop_back();
        items += " UID)";
    }
    InfoFetch fetch{
        .asked = NamedMessages(set), .answers = answerNames(items), .records = {}, .uids = {}, .current = {}};
    std::erase_if(fetch.answers, [](const std::string& name) { return isFlagUpdateItem(name); });
    return command(concat({messageCommand("FETCH"), " ", set, " ", items}),
                   {.untagged = [this, &fetch](const UntaggedResponse& response) {
                       if (response.keyword == "FETCH")
                           return takeFetch(response, fetch);
                       if (response.keyword == "EXPUNGE" || response.keyword == "VANISHED")
                           ++fetch.renumberings;
                       return onUnsolicited(response);
                   }});
}

/// One FETCH response (RFC 3501 section 7.4.2): its items, wherever they stand. The server may send one at any time
/// when another client changes flags; so a response is a message's information only when it is of a message asked
/// for that has no record yet, and carries an item asked for beyond what such an update carries, where more than that
/// was asked for. Any other changes the flags that it gives, and nothing else.
Status ImapEngine::takeFetch(const UntaggedResponse& response, InfoFetch& fetch) {
    if (response.values.empty() || !response.values.front().isList())
        return {};
    const ImapValue& items = response.values.front();
    const std::uint32_t number = response.number.value_or(0);
    const bool answers = fetch.answers.empty() || carriesAnyOf(items, fetch.answers);
    const std::optional<std::uint64_t> key = recordKey(items, number, fetch);
    if (!answers || (key && fetch.records.contains(*key)) || !isAskedFor(response, fetch.asked)) {
        takeFlagUpdate(items, key, fetch);
        return {};
    }
    clearMessage();
    messageId = std::to_string(number);
    for (std::size_t index = 0; index + 1 < items.items.size(); index += 2) {
        const std::string name = toUpper(items.items[index].text);
        const ImapValue& value = items.items[index + 1];
        if (name == "UID" && (uidMode_ || alwaysReturnUids_))
            messageId = value.text;
        else if (name == "FLAGS")
            messageFlags = value.isNil() ? std::string() : value.rendered();
        else if (name == "INTERNALDATE")
            internalDate = value.string();
        else if (name == "RFC822.SIZE")
            messageSize = leadingInt64(value.text);
        else if (name == "ENVELOPE")
            envelope = readEnvelope(value, textForm(), recipients_);
        else if (name == "BODYSTRUCTURE" || name == "BODY")
            takeBodyStructure(value, response.number.value_or(0));
    }
    MessageInfoRecord record{envelope.date, messageFlags, envelope.from, messageId, messageSize, envelope.subject};
    if (key) {
        fetch.records[*key] = infos_.size();
        if (uidMode_)
            fetch.uids[number] = {*key, fetch.renumberings};
    }
    fetch.current = key;
    infos_.push_back(record);
    fire(Event::MessageInfo, std::string_view(record.messageId), std::string_view(record.subject),
         std::string_view(record.date), std::string_view(record.from), std::string_view(record.flags), record.size);
    return {};
}

/// Under UID_MODE by the UID, since messages may go during a UID command and the numbers of those after them shift; a
/// response without one by its number, until messages go. Otherwise by the number, as messages do not go during a
/// FETCH (RFC 3501 section 7.4.1).
std::optional<std::uint64_t> ImapEngine::recordKey(const ImapValue& items, std::uint32_t number,
                                                   const InfoFetch& fetch) const {
    if (!uidMode_)
        return number;
    if (const std::optional<std::optional<std::int64_t>> uid = uidItem(items))
        return *uid;
    if (const auto known = fetch.uids.find(number);
        known != fetch.uids.end() && known->second.renumbering == fetch.renumberings)
        return known->second.uid;
    return std::nullopt;
}

void ImapEngine::takeFlagUpdate(const ImapValue& items, std::optional<std::uint64_t> key, const InfoFetch& fetch) {
    const auto record = key ? fetch.records.find(*key) : fetch.records.end();
    if (record == fetch.records.end())
        return;
    for (std::size_t index = 0; index + 1 < items.items.size(); index += 2) {
        if (!equalsNoCase(items.items[index].text, "FLAGS"))
            continue;
        const ImapValue& value = items.items[index + 1];
        infos_[record->second].flags = value.isNil() ? std::string() : value.rendered();
        if (key == fetch.current)
            messageFlags = infos_[record->second].flags;
    }
}

MessageTextForm ImapEngine::textForm() const {
    return {.decodeWords = autoDecodeSubject_,
            .japanese = japanese(),
            .codePage = codePage(),
            .attachmentNameFirst = useAttachmentNameParam_};
}

/// A single part replaces the size with its own; each part of a multipart body is reported once its record is kept.
void ImapEngine::takeBodyStructure(const ImapValue& value, std::uint32_t message) {
    BodyStructure structure = readBodyStructure(value, textForm());
    structureMessage_ = message;
    contentType = std::move(structure.contentType);
    contentEncoding = std::move(structure.contentEncoding);
    if (structure.size) {
        messageSize = *structure.size;
        messageSizeLong_ = *structure.size;
    }
    for (MessagePartRecord& part : structure.parts) {
        parts_.push_back(std::move(part));
        const MessagePartRecord& record = parts_.back();
        fire(Event::MessagePart, std::string_view(record.partId), record.size, std::string_view(record.contentType),
             std::string_view(record.fileName), std::string_view(record.encoding), std::string_view(record.parameters),
             std::string_view(record.multipartSubtype), std::string_view(record.contentId),
             std::string_view(record.disposition));
    }
}

/// By its UID under UID_MODE, which a UID FETCH response must carry (RFC 3501 section 6.4.8); a response without one
/// is taken for what was asked.
bool ImapEngine::isAskedFor(const UntaggedResponse& response, const NamedMessages& asked) const {
    if (!uidMode_)
        return asked.contains(response.number.value_or(0));
    if (response.values.empty())
        return true;
    const std::optional<std::optional<std::int64_t>> uid = uidItem(response.values.front());
    return !uid || asked.contains(uid->value_or(0));
}

void ImapEngine::clearMessage() {
    parts_.clear();
    recipients_.recipients.clear();
    messageSize = 0;
    envelope = {};
    for (std::string* text : {&messageId, &messageFlags, &internalDate, &contentType, &contentEncoding, &messageText})
        text->clear();
}

Status ImapEngine::checkLocalFile() const {
    if (!overwrite && !localFile.empty() && fileExists(localFile))
        return fail(CORVANE_ERR_IMAP_FILE_EXISTS, "LocalFile already exists and Overwrite is False.");
    return {};
}

Status ImapEngine::fetchMessageText() {
    CORVANE_TRY(checkLocalFile());
    return performAction([this] {
        CORVANE_TRY(checkGuard(Guard::SelectedAndSet));
        std::string item = peekMode ? "BODY.PEEK[TEXT]" : "RFC822.TEXT";
        if (peekMode && (startByte != 0 || endByte_ != 0)) {
            const std::int64_t origin = startByte > 0 ? startByte - 1 : 0;
            const std::int64_t count = endByte_ != 0 ? endByte_ - startByte + 1 : largestCount;
            item = concat({"BODY.PEEK[]<", std::to_string(origin), ".", std::to_string(count), ">"});
            return fetchBody(item, {}, false, alwaysReturnUids_);
        }
        return fetchBody(item, {}, true, alwaysReturnUids_);
    });
}

Status ImapEngine::fetchMessagePart(std::string_view partId) {
    CORVANE_TRY(checkLocalFile());
    const std::string part(partId);
    return performAction([&] {
        CORVANE_TRY(checkGuard(Guard::Selected));
        if (part.empty())
            return fail(CORVANE_ERR_IMAP_EMPTY_SET, "A valid PartId is required for this Action.");
        if (autoDecodeParts) {
            // The part's encoding comes from the message information, which needs a set.
            CORVANE_TRY(checkGuard(Guard::SelectedAndSet));
            CORVANE_TRY(fetchInfoFor(messageSet));
        }
        std::string item = concat({peekMode ? "BODY.PEEK[" : "BODY[", part, "]"});
        const bool isRange = startByte != 0 || endByte_ != 0;
        if (isRange) {
            const std::int64_t origin = startByte > 0 ? startByte - 1 : 0;
            const std::int64_t count = endByte_ != 0 ? endByte_ - startByte + 1 : largestCount;
            append(item, {"<", std::to_string(origin), ".", std::to_string(count), ">"});
        }
        return fetchBody(item, part, !isRange, false);
    });
}

/// The body of each FETCH response that carries the item asked for, of a message asked for, streams into MESSAGE_TEXT
/// or LOCAL_FILE; every other response leaves them alone. A body counts only once its literal has arrived whole. A
/// part that the message does not have comes as NIL (RFC 3501 section 6.4.5), and fails as a missing message does.
Status ImapEngine::fetchBody(std::string_view item, std::string_view part, bool decodes, bool asksForUid) {
    const std::string answer = answerName(item);
    const auto decoders = [&](std::uint32_t message) {
        return decodes ? decodersFor(message, part) : std::vector<std::unique_ptr<Codec>>();
    };
    const NamedMessages asked(messageSet);
    Status bodyFailure;
    bool streaming = false;
    bool received = false;
    DiscardingSink elsewhere;
    const Handlers handlers{
        .untagged = [&](const UntaggedResponse& response) -> Status {
            if (response.keyword != "FETCH" || response.values.empty() || !response.values.front().isList())
                return onUnsolicited(response);
            const ImapValue& items = response.values.front();
            for (std::size_t index = 0; index + 1 < items.items.size(); index += 2) {
                if (!equalsNoCase(items.items[index].text, answer))
                    continue;
                if (!std::exchange(streaming, false)) {
                    if (!isAskedFor(response, asked))
                        return Status();
                    const ImapValue& value = items.items[index + 1];
                    if (value.isNil() && !part.empty())
                        return fail(CORVANE_ERR_IMAP_PROTOCOL, concat({"No such part: ", part}));
                    CORVANE_TRY(body_.begin(localFile, messageText, static_cast<std::int64_t>(value.string().size()),
                                            decoders(response.number.value_or(0))));
                    CORVANE_TRY(body_.write(value.string()));
                }
                received = received || isAskedFor(response, asked);
                return body_.finish();
            }
            return Status();
        },
        .literals = [&](const ImapResponse& sofar) -> ByteSink* {
            const std::string& line = sofar.lines().back();
            if (sofar.lines().size() == 1 && !startsWithNoCase(line, "* "))
                return nullptr;
            if (!equalsNoCase(itemBeforeLiteral(line), answer))
                return nullptr;
            // The number, and the UID where it comes first, as it does from most servers, stand in the first line.
            ImapResponse first;
            first.addLine(sofar.firstLine());
            const std::optional<UntaggedResponse> head = readUntagged(first);
            if (!head || !isAskedFor(*head, asked))
                return &elsewhere;
            const Result<std::optional<std::uint64_t>> count = announcedLiteral(line);
            // A body whose file cannot be made is still read, and dropped as it comes.
            if (Status begun = body_.begin(localFile, messageText, static_cast<std::int64_t>(count->value_or(0)),
                                           decoders(head->number.value_or(0)));
                begun.failed())
                bodyFailure = begun;
            streaming = true;
            return &body_;
        },
        .quietLiterals = true};
    Status fetched = command(concat({messageCommand("FETCH"), " ", messageSet.empty() ? "\"\"" : messageSet, " ",
                                     asksForUid ? concat({"(", item, " UID)"}) : std::string(item)}),
                             handlers);
    fetched = bodyFailure.failed() ? bodyFailure : requireFetched(fetched, received);
    // The local file's failures are also told as they happen elsewhere, beside the method's result.
    if (fetched.code() == CORVANE_ERR_LOCAL_FILE || fetched.code() == CORVANE_ERR_FILE_WRITE)
        fire(Event::Error, fetched.code(), fetched.text());
    return fetched;
}

/// By what the last BODYSTRUCTURE gave, when that was of this message: its transfer encoding under AutoDecodeParts,
/// and for a text part from ISO-2022-JP to Shift_JIS under CharsetMode 1.
std::vector<std::unique_ptr<Codec>> ImapEngine::decodersFor(std::uint32_t message, std::string_view part) const {
    std::vector<std::unique_ptr<Codec>> decoders;
    if (message == 0 || message != structureMessage_)
        return decoders;
    std::string_view encoding = contentEncoding;
    std::string_view type = contentType;
    if (!part.empty()) {
        encoding = part == "1" && parts_.empty() ? contentEncoding : std::string_view();
        for (const MessagePartRecord& record : parts_) {
            if (equalsNoCase(record.partId, part)) {
                encoding = record.encoding;
                type = record.contentType;
            }
        }
    }
    if (autoDecodeParts && equalsNoCase(encoding, "base64"))
        decoders.push_back(std::make_unique<Base64Decoder>());
    else if (autoDecodeParts && equalsNoCase(encoding, "quoted-printable"))
        decoders.push_back(std::make_unique<QuotedPrintableDecoder>(BadEscapes::Keep));
    if (japanese() && startsWithNoCase(type, "text/"))
        decoders.push_back(std::make_unique<Iso2022JpDecoder>());
    return decoders;
}

Status ImapEngine::fetchMessageHeaders() {
    return performAction([this] {
        CORVANE_TRY(checkGuard(Guard::SelectedAndSet));
        const std::string item = peekMode ? "BODY.PEEK[HEADER]" : "RFC822.HEADER";
        return fetchHeaders(alwaysReturnUids_ ? concat({"(", item, " UID)"}) : item, item, nullptr);
    });
}

/// The MIME headers of one part of each message (RFC 3501 section 6.4.5, BODY[part.MIME]), in the UID form under
/// UIDMode.
Status ImapEngine::fetchMessagePartHeaders(std::string_view partId) {
    const std::string part(partId);
    return performAction([&] {
        CORVANE_TRY(checkGuard(Guard::SelectedAndSet));
        mimePartHeaders_.clear();
        const std::string item = concat({peekMode ? "BODY.PEEK[" : "BODY[", part, ".MIME]"});
        return fetchHeaders(item, item, &mimePartHeaders_);
    });
}

/// Only a FETCH response that carries the item asked for replaces the header list, and the text when one is given;
/// each header line is reported as it is taken.
Status ImapEngine::fetchHeaders(std::string_view items, std::string_view item, std::string* text) {
    const std::string answer = answerName(item);
    const NamedMessages asked(messageSet);
    bool received = false;
    Handlers handlers{.untagged = [&](const UntaggedResponse& response) {
        if (response.keyword != "FETCH" || response.values.empty())
            return onUnsolicited(response);
        if (!isAskedFor(response, asked))
            return Status();
        const ImapValue& values = response.values.front();
        for (std::size_t index = 0; index + 1 < values.items.size(); index += 2) {
            if (!equalsNoCase(values.items[index].text, answer))
                continue;
            const std::string_view headers = values.items[index + 1].string();
            if (text)
                *text = headers;
            takeHeaders(headers, true);
            received = true;
        }
        return Status();
    }};
    handlers.quietLiterals = true;
    const Status fetched = command(concat({messageCommand("FETCH"), " ", messageSet, " ", items}), handlers);
    return requireFetched(fetched, received);
}

/// Header lines of a server end at CR LF or LF, those of the host at CR or LF as well; empty lines are passed over.
/// Only the server's are reported.
void ImapEngine::takeHeaders(std::string_view text, bool received) {
    headers_.clear();
    while (!text.empty()) {
        std::string_view line;
        if (received) {
            line = takeLine(text);
        } else {
            const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
            line = text.substr(0, end);
            text.remove_prefix(std::min(end + 1, text.size()));
        }
        if (line.empty())
            continue;
        const HeaderList::Line split = HeaderList::split(line);
        headers_.addHeader(split.name, split.value);
        if (received)
            fire(Event::Header, split.name, split.value);
    }
}

Status ImapEngine::getMailboxAcl() {
    return performAction([this] {
        const Result<std::string> name = encodeMailboxName(mailbox);
        CORVANE_TRY(name.status());
        return command(concat({"GETACL ", *name}), {.untagged = [this](const UntaggedResponse& response) {
                           return response.keyword == "ACL" ? takeAcl(response) : onUnsolicited(response);
                       }});
    });
}

/// "* ACL INBOX fred lrswi anne lr" (RFC 4314 section 3.6).
Status ImapEngine::takeAcl(const UntaggedResponse& response) {
    if (response.values.empty())
        return {};
    const std::string name = decodeMailboxName(response.values[0].string());
    for (std::size_t index = 1; index + 1 < response.values.size(); index += 2)
        fire(Event::MailboxAclEntry, std::string_view(name), response.values[index].rendered(),
             response.values[index + 1].rendered());
    return {};
}

Status ImapEngine::setMailboxAcl(std::string_view identifier, std::string_view rights) {
    const std::string who(identifier);
    const std::string what(rights);
    return performAction([&] {
        const Result<std::string> name = encodeMailboxName(mailbox);
        CORVANE_TRY(name.status());
        return command(concat({"SETACL ", *name, " ", atomOrQuoted(who), " ", atomOrQuoted(what)}));
    });
}

Status ImapEngine::deleteMailboxAcl(std::string_view identifier) {
    const std::string who(identifier);
    return performAction([&] {
        const Result<std::string> name = encodeMailboxName(mailbox);
        CORVANE_TRY(name.status());
        return command(concat({"DELETEACL ", *name, " ", atomOrQuoted(who)}));
    });
}

Status ImapEngine::runCommand(std::string_view text) {
    if (enableIdle_ && text == "IDLE" && !idling_)
        return performAction([this] { return idle(); });
    const std::string line(text);
    return performAction([&] {
        // What follows the user of LOGIN, and the initial response of AUTHENTICATE, are shown masked.
        const std::size_t verbEnd = line.find(' ');
        const std::string_view verb = std::string_view(line).substr(0, verbEnd);
        std::size_t secretStart = std::string::npos;
        if (equalsNoCase(verb, "LOGIN") || equalsNoCase(verb, "AUTHENTICATE"))
            secretStart = line.find(' ', verbEnd == std::string::npos ? line.size() : verbEnd + 1);
        if (secretStart == std::string::npos)
            return command(line);
        return command(std::string_view(line).substr(0, secretStart),
                       Secret{std::string_view(line).substr(secretStart + 1)});
    });
}

/// IDLE (RFC 2177) waits without a deadline. A request of the host's meanwhile sends DONE, once, after the
/// server's "+"; the tagged line then ends it.
Status ImapEngine::idle() {
    const int timeoutValue = timeout();
    setTimeout(0);
    waitLoop().timeout.clearDeadline();
    idling_ = true;
    idleAccepted_ = false;
    doneWanted_ = false;
    doneSent_ = false;
    const auto restore = [&] {
        idling_ = false;
        setTimeout(timeoutValue);
        waitLoop().timeout.clearDeadline();
    };
    Status idled;
    try {
        idled = command("IDLE", {.continuation = [this](std::string_view /*line*/) {
                            idleAccepted_ = true;
                            if (doneWanted_ && !doneSent_) {
                                doneSent_ = true;
                                return sendContinuation("DONE");
                            }
                            return Status();
                        }});
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return idled;
}

Status ImapEngine::onUnsolicited(const UntaggedResponse& response) {
    // Both renumber the messages after those that went (RFC 7162 section 3.2.10).
    if (response.keyword == "EXPUNGE" || response.keyword == "VANISHED")
        structureMessage_ = 0;
    if (response.keyword == "EXISTS" && response.number) {
        messageCount = static_cast<int>(*response.number);
    } else if (response.keyword == "RECENT" && response.number) {
        recentCount = static_cast<int>(*response.number);
    } else if (response.keyword == "FLAGS" && !response.values.empty()) {
        mailboxFlags = response.values.front().rendered();
    } else if (response.keyword == "OK" && !response.values.empty()) {
        std::string_view code = response.values.front().text;
        if (skipPrefix(code, "[UIDVALIDITY ") && code.ends_with(']'))
            uidValidity = trim(code.substr(0, code.size() - 1));
    }
    return {};
}

Status ImapEngine::setHeadersText(std::string_view text) {
    takeHeaders(text, false);
    return {};
}

void ImapEngine::onBodyStart() {
    fire(Event::StartTransfer, receiving);
}

void ImapEngine::onBodyLine(std::string_view line, std::int64_t before, std::int64_t total) {
    const int percent = static_cast<int>(before * wholePercent / std::max<std::int64_t>(total, 1));
    fire(Event::Transfer, receiving, before, percent, Bytes{line});
}

void ImapEngine::onBodyEnd() {
    fire(Event::EndTransfer, receiving);
}

} // namespace corvane
