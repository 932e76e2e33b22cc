// The engine of FTPS: the control connection of FTP (RFC 959) with TLS (RFC 4217), the extended data-connection
// commands (RFC 2428), the extensions of RFC 3659 and compressed transfers with MODE Z, and one data channel per
// transfer. One action runs at a time.
//
// A refusal leaves the session open for the next command. A failure of the greeting, the TLS upgrade, the handshake
// or the login closes it, so that nothing follows in clear text. An interrupted action leaves the replies that it
// still owes, and the next action reads and drops them before it sends anything.
#pragma once

#include "components/files/ftp/ftp_data_channel.h"
#include "components/files/ftp/ftp_listing.h"
#include "foundation/codecs/zlib_codec.h"
#include "transport/protocols/line_client.h"
#include "transport/protocols/numbered_reply.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// TYPE: 0 sends none, and the server's default (ASCII for most) applies; files stay as they arrive either way.
enum class FtpTransferMode { Unset = 0, Ascii = 1, Binary = 2 };

class FtpEngine final : public LineClient {
public:
    FtpEngine();

    // The actions.
    Status logon();
    Status logoff();
    /// ABOR with Telnet's interrupt in front; from an event too, where it ends the transfer at work.
    Status abort();
    Status download();
    Status upload();
    Status append();
    Status storeUnique();
    Status deleteFile(std::string_view name);
    Status renameFile(std::string_view newName);
    Status makeDirectory(std::string_view name);
    Status removeDirectory(std::string_view name);
    Status listDirectory();
    Status listDirectoryLong();
    Status runCommand(std::string_view text);
    /// On: connects, greets and, in explicit mode, secures and logs in. Off: closes without QUIT.
    Status setConnected(bool on);

    int transferMode() const { return transferMode_; }
    Status setTransferMode(int mode);
    /// Asks the server with PWD when connected and idle; otherwise the last value.
    const std::string& remotePath();
    Status setRemotePath(std::string path);
    bool fileExists();
    std::int64_t fileSize();
    std::string fileTime();

    const std::string& lastReply() const { return reply(); }
    const std::vector<DirEntry>& entries() const { return entries_; }
    std::size_t entryCount() const { return entries_.size(); }

    std::string user;
    std::string password;
    std::string account;
    std::string localFile;
    std::string remoteFile;
    /// Decimal; sent with REST before each transfer when not empty.
    std::string startByte;
    bool passive = true;
    bool overwrite = false;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

private:
    enum class TraceKind { Command, Reply, Status };
    enum class DataUse { Download, Upload, Listing };

    template <typename Work>
    Status performAction(Work work);
    /// With a connection that is not yet logged on, logs on first.
    template <typename Work>
    Status performConnectedAction(Work work);

    Status logOn();
    Status connectAndSecure();
    Status logIn();
    Status afterLogIn();
    Status command(std::string_view verb, std::string_view argument = {});
    void sendInterruptProcess();
    /// Reads the reply to ABOR itself after the 426 that ended the transfer.
    Status afterAbort(const Status& aborted);
    Status changeDirectory();
    std::string_view modeZAnswer() const;
    Status applyModeZ(bool on);
    Status setModeZLevel(int level);
    Status applyModeZLevel();

    Status uploadWith(std::string_view verb, bool needsRemoteFile);
    Status list(std::string_view verb, ListingFormat format);
    Status queryMlst();
    void addEntry(std::string_view line, ListingFormat format);
    Status transfer(std::string_view verb, std::string_view argument, DataUse use);
    Status openDataChannel();
    Status openPassive();
    Status openActive();
    Status moveData(DataUse use);
    Status receive(DataUse use);
    Status sendFile();
    /// A piece of the file, deflated when compression is on; `packed` is the room for the deflated bytes.
    Status sendPiece(std::optional<Deflater>& deflater, std::string_view bytes, std::string& packed);
    /// For the properties that talk to the server, whose Get returns a value and not a code.
    void keepAsLastError(const Status& outcome);
    /// Fires Error as well, since the host hears of nothing else before the final reply is read.
    /// `reason` is the text of the file's own failure, if it has one.
    Status localFailure(int code, std::string_view text, std::string_view reason = {});
    int percentOf(std::int64_t count, std::int64_t whole) const;
    /// The block of an upload: DIDataBufferSize when positive, else OutBufferSize.
    Status setDataBufferSize(int bytes);
    std::int64_t restartOffset() const;
    bool protectsData() const;

    bool owesReply() const override { return owedReplies_ > 0; }
    Status settleOwedReply() override;
    Status readReply() override;
    void onCommand(std::string_view line) override;
    void onConnected(const Status& result) override;
    void onDisconnected(const Status& reason) override;
    void trace(TraceKind kind, std::string_view text) const;

    FtpDataChannel data_{*this};
    NumberedReplyReader replies_;
    std::vector<DirEntry> entries_;
    std::string remotePath_;
    std::string renameTarget_;
    std::string fileTimeText_;
    std::string portRange_;
    std::string activeModePortAddress_;
    std::string fileTimeFormat_ = "M/d/yyyy hh:mm:ss tt";
    /// As the host set it; only 1 and 2 send TYPE.
    int transferMode_ = 0;
    ListingFormat listingFormat_ = ListingFormat::Names;
    std::optional<ReplyKind> lastVerdict_;
    /// Replies that an interrupted or aborted action did not read.
    int owedReplies_ = 0;
    std::int64_t expectedSize_ = 0;
    int modeZLevel_ = 7;
    /// In seconds.
    int realTimeUploadAgeLimit_ = 1;
    /// DIDataBufferSize as set.
    int dataBufferSize_ = 0;
    /// Bytes read from the local file for each block of an upload, until DIDataBufferSize is set.
    std::size_t uploadBlockSize_ = 16000;
    bool realTimeUpload_ = false;
    bool useModeZ_ = false;
    bool useEpsv_ = false;
    bool useEprt_ = false;
    bool blockConnectOnPasv_ = false;
    bool useRemoteHostAddressForPassive_ = true;
    bool useProtWhenImplicit_ = true;
    bool reuseSslSession_ = true;
    bool reusePiSslSession_ = false;
    bool singleLineCommandResponse_ = false;
    bool appendToLocalFile_ = false;
    bool useOldAuthSsl_ = false;
    bool useClearDataChannel_ = false;
    bool useClearChannel_ = false;
    bool useMlsd_ = false;
    bool useMlst_ = false;
    bool calculatePercentDone_ = true;
    /// The explicit-TLS connect has logged in.
    bool loggedIn_ = false;
    /// The reply reader returns at a preliminary reply.
    bool stopsAtPreliminary_ = false;
    /// The reply reader reads for the host's empty COMMAND, which sent nothing.
    bool readsUnasked_ = false;
    /// A transfer is at work, which abort() ends.
    bool transferring_ = false;
    bool aborted_ = false;
    /// The data channel of the transfer at work came up.
    bool dataOpened_ = false;
    /// The transfer at work has fired Error for its failure.
    bool errorReported_ = false;
};

} // namespace corvane
