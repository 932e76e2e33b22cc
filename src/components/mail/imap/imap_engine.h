// The engine of IMAPS: mailboxes, searches and messages on an IMAP server, with the records that the responses fill
// and the bodies that go to memory or to a local file. One action runs at a time; during IDLE a request only ends it.
#pragma once

#include "components/mail/imap/imap_body_sink.h"
#include "components/mail/imap/imap_client.h"
#include "components/mail/imap/imap_message_reader.h"
#include "components/mail/imap/imap_message_set.h"
#include "formats/mime/headers/address_list.h"
#include "transport/protocols/header_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

struct MailboxRecord {
    std::string flags;
    std::string name;
    std::string delimiter;
};

struct MessageInfoRecord {
    std::string date;
    std::string flags;
    std::string from;
    std::string messageId;
    std::int64_t size = 0;
    std::string subject;
};

class ImapEngine final : public ImapClient, private ImapBodySink::Owner {
public:
    ImapEngine();

    // The actions.
    Status connect();
    Status logout();
    Status setConnected(bool on);
    Status noop();
    Status selectMailbox();
    Status examineMailbox();
    Status createMailbox();
    Status deleteMailbox();
    Status renameMailbox(std::string_view newName);
    Status subscribeMailbox();
    Status unsubscribeMailbox();
    Status listMailboxes();
    Status listSubscribedMailboxes();
    Status checkMailbox();
    Status expungeMailbox();
    Status closeMailbox();
    Status searchMailbox(std::string_view criteria);
    Status appendMessage();
    Status copyMessages();
    Status moveMessages();
    Status markMessagesDeleted();
    Status setMessageFlags();
    Status addMessageFlags(std::string_view flags);
    Status removeMessageFlags();
    Status fetchMessageInfo();
    Status fetchMessageHeaders();
    Status fetchMessageText();
    Status fetchMessagePart(std::string_view partId);
    Status fetchMessagePartHeaders(std::string_view partId);
    Status getMailboxAcl();
    Status setMailboxAcl(std::string_view identifier, std::string_view rights);
    Status deleteMailboxAcl(std::string_view identifier);
    /// IDLE when that is on and the text is "IDLE", else the text as a command.
    Status runCommand(std::string_view text);

    bool uidMode() const { return uidMode_; }
    Status setUidMode(bool on);
    std::int64_t endByte() const { return endByte_; }
    void setEndByte(std::int64_t value);

    const std::vector<MailboxRecord>& mailboxes() const { return mailboxes_; }
    const std::vector<MessageInfoRecord>& messageInfos() const { return infos_; }
    const std::vector<MessagePartRecord>& messageParts() const { return parts_; }
    HeaderList& headers() { return headers_; }
    const AddressList& recipients() const { return recipients_; }
    std::string headersText() const { return headers_.text(); }
    Status setHeadersText(std::string_view text);

    std::string mailbox = "Inbox";
    std::string messageSet;
    std::string sortCriteria;
    std::string messageFlags;
    std::string messageText;
    std::string localFile;
    bool overwrite = false;
    bool autoDecodeParts = false;
    bool peekMode = false;
    std::int64_t startByte = 0;

    // What the server said of the mailbox and of the message of the last FETCH line.
    int messageCount = 0;
    int recentCount = 0;
    std::string mailboxFlags;
    std::string uidValidity;
    std::string messageId;
    std::string internalDate;
    std::int64_t messageSize = 0;
    Envelope envelope;
    std::string contentType;
    std::string contentEncoding;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

private:
    enum class Guard { None, Selected, SelectedAndSet };

    template <typename Work>
    Status performAction(Work work, bool connects = true);
    Status checkGuard(Guard guard);
    Status simple(std::string_view verb);
    Status mailboxCommand(std::string_view verb);
    Status selectCommand(std::string_view verb);
    Status listCommand(std::string_view verb);
    Status storeCommand(std::string_view change);
    /// `part` is "" for the text of the message; a range is never decoded.
    Status fetchBody(std::string_view item, std::string_view part, bool decodes, bool asksForUid);
    std::vector<std::unique_ptr<Codec>> decodersFor(std::uint32_t message, std::string_view part) const;
    /// What one FETCH of message information asked for, and the records that it has given.
    struct InfoFetch {
        NamedMessages asked;
        /// The names under which the items asked for come back, but those that a flag update carries as well.
        std::vector<std::string> answers;
        /// The index of each message's record, by its UID under UID_MODE, else by its sequence number.
        std::unordered_map<std::uint64_t, std::size_t> records;
        /// Under UID_MODE, the UID of each message with a record by its sequence number, for a flag update without
        /// one, and the renumbering (EXPUNGE or VANISHED) after which that number was read.
        struct Numbered {
            std::uint64_t uid;
            std::uint64_t renumbering;
        };
        std::unordered_map<std::uint32_t, Numbered> uids;
        std::uint64_t renumberings = 0;
        /// The message whose fields MESSAGE_ID and the rest hold.
        std::optional<std::uint64_t> current;
    };
    Status fetchInfoFor(std::string_view set);
    /// FETCH of `items` for MESSAGE_SET, of which `item` is a header block; `text` receives the headers as they came.
    Status fetchHeaders(std::string_view items, std::string_view item, std::string* text);
    void takeHeaders(std::string_view text, bool received);
    Status sort();
    Status idle();
    Status checkLocalFile() const;
    /// "UID " before the verb when the numbers are UIDs.
    std::string messageCommand(std::string_view verb, bool asksForUids = false) const;
    Result<std::string> encodeMailboxName(std::string_view name) const;
    std::string decodeMailboxName(std::string_view name) const;

    Status onUnsolicited(const UntaggedResponse& response) override;
    void onSessionEnded() override;
    Status takeFetch(const UntaggedResponse& response, InfoFetch& fetch);
    std::optional<std::uint64_t> recordKey(const ImapValue& items, std::uint32_t number, const InfoFetch& fetch) const;
    void takeFlagUpdate(const ImapValue& items, std::optional<std::uint64_t> key, const InfoFetch& fetch);
    Status takeList(const UntaggedResponse& response);
    Status takeAcl(const UntaggedResponse& response);
    void takeSearch(const UntaggedResponse& response);
    Status takeExtendedSearch(const UntaggedResponse& response);
    /// Whether a FETCH response is of a message that the command asked for.
    bool isAskedFor(const UntaggedResponse& response, const NamedMessages& asked) const;
    void clearMessage();
    MessageTextForm textForm() const;
    void takeBodyStructure(const ImapValue& value, std::uint32_t message);
    /// CharsetMode 1: ISO-2022-JP words of subjects, names and text bodies become Shift_JIS.
    bool japanese() const { return charsetMode() == CharsetMode::Japanese; }

    // ImapBodySink::Owner
    void onBodyStart() override;
    void onBodyLine(std::string_view line, std::int64_t before, std::int64_t total) override;
    void onBodyEnd() override;

    ImapBodySink body_;
    std::vector<MailboxRecord> mailboxes_;
    std::vector<MessageInfoRecord> infos_;
    std::vector<MessagePartRecord> parts_;
    HeaderList headers_;
    AddressList recipients_;
    std::string searchResult_;
    std::string mimePartHeaders_;
    std::string fetchOption_ = "(FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)";
    std::string appendDateTime_;
    std::string partHeadersQuery_;
    std::int64_t endByte_ = 0;
    /// The size that the last single-part BODYSTRUCTURE gave, kept across FETCH lines.
    std::int64_t messageSizeLong_ = 0;
    /// The message whose BODYSTRUCTURE the parts and the content fields describe; 0 for none.
    std::uint32_t structureMessage_ = 0;
    bool uidMode_ = false;
    bool mailboxSelected_ = false;
    bool alwaysReturnUids_ = false;
    bool autoDecodeSubject_ = true;
    bool enableIdle_ = false;
    bool fetchAfterSearch_ = true;
    bool oneStepSortSearch_ = true;
    bool utf7MailboxNames_ = true;
    bool useAttachmentNameParam_ = true;
    // IDLE: running, its continuation seen, DONE asked for and sent.
    bool idling_ = false;
    bool idleAccepted_ = false;
    bool doneWanted_ = false;
    bool doneSent_ = false;
};

} // namespace corvane
