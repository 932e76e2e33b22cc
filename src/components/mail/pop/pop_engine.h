// The engine of POPS: the mailbox's numbers, and one message with its headers, retrieved into memory and into a local
// file. One action runs at a time; the reads of the mailbox's numbers ask the server only between actions.
#pragma once

#include "components/mail/pop/pop_client.h"
#include "formats/mime/headers/address_list.h"
#include "foundation/containers/growing_text.h"
#include "foundation/files/local_file_sink.h"
#include "transport/protocols/header_list.h"

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

class PopEngine final : public PopClient, private PopMessageReader::Handler {
public:
    PopEngine();

    // The actions.
    Status connect();
    Status quit();
    /// RETR, or TOP with MaxLines; with GetMessageSize first LIST for the size that Transfer's percentages need.
    Status retrieve();
    /// TOP with one line.
    Status retrieveHeaders();
    Status deleteMessage();
    Status resetDeletions();
    Status runCommand(std::string_view text);
    Status listSizes();
    Status listUids();
    /// Switching it off closes the connection at once, without QUIT.
    Status setConnected(bool on);

    int messageCount();
    std::int64_t totalSize();
    int messageSize();
    std::string messageUid();

    int messageNumber() const { return messageNumber_; }
    /// Forgets the message that was retrieved.
    void selectMessage(int number);

    const HeaderList& headers() const { return headers_; }
    const AddressList& recipients() const { return recipients_; }
    std::string headersText() const { return headers_.text(); }

    int maxLines = 0;
    bool includeHeaders = false;
    std::string localFile;

    std::string messageText;
    std::string ccText;
    std::string dateText;
    std::string fromText;
    std::string replyToText;
    std::string subjectText;
    std::string toText;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

private:
    template <typename Work>
    Status performAction(Work work);
    /// Runs `ask` between actions, or answers from the cache while one runs.
    template <typename Ask>
    void askBetweenActions(bool cached, Ask ask);
    Status queryStat();
    Status querySize();
    Status retrieveMessage(int lines);
    void forgetMailboxNumbers();
    void clearMessage();
    void takeWellKnownHeaders();

    void onHeaderBytes(std::string_view bytes, bool endOfLine) override;
    void onHeader(std::string_view name, std::string_view value, std::string_view shown) override;
    void onBodyStart() override;
    void onBody(std::string_view bytes, bool endOfLine, std::int64_t received) override;
    void onEnd() override;
    void keep(std::string_view bytes, bool endOfLine);
    template <typename Work>
    void keepWhole(Work work);

    /// Builds messageText, which a message of some size would otherwise hold twice while it grows.
    GrowingText messageBuilder_{messageText};
    HeaderList headers_;
    AddressList recipients_;
    LocalFileSink file_;
    std::optional<int> statCount_;
    std::int64_t statSize_ = 0;
    /// The message whose size is in listedSize_.
    int listedNumber_ = 0;
    std::int64_t listedSize_ = 0;
    std::string uid_;
    int messageNumber_ = 1;
    /// For Transfer's percentages; 0 when unknown.
    std::int64_t expectedSize_ = 0;
    bool autoDecodeSubject_ = true;
    bool getMessageSize_ = false;
    bool memoryFailed_ = false;
};

} // namespace corvane
