#include "components/files/ftp/ftp_engine.h"

#include "components/files/ftp/ftp_passive_reply.h"
#include "components/files/ftp/ftp_reply.h"
#include "foundation/dates/date_format.h"
#include "foundation/files/file_handle.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/numbers.h"
#include "platform/clock.h"
#include "transport/protocols/transfer_terms.h"

#include <algorithm>
#include <sys/stat.h>

namespace corvane {
namespace {

constexpr int ftpPort = 21;
constexpr int defaultTimeout = 60;
/// The block of an upload when neither DIDataBufferSize nor OutBufferSize gives one.
constexpr int fallbackUploadBlockSize = 64 * 1024;
/// What an upload reads and sends at a time when its blocks are smaller: what the data connection's socket buffer
/// holds by default, in whole TLS records.
constexpr std::size_t uploadPieceSize = 256 * 1024;
/// How often a growing file is looked at again.
constexpr std::int64_t growthPollMs = 50;
constexpr int sending = static_cast<int>(Direction::Sending);
constexpr int receiving = static_cast<int>(Direction::Receiving);
constexpr int portDivisor = 256;

Status refusal(std::string_view reply) {
    return fail(CORVANE_ERR_FTP_PROTOCOL, concat({"FTP protocol error: ", reply}));
}

bool isInterruption(const Status& status) {
    return status.code() == CORVANE_ERR_INTERRUPTED;
}

/// The text after the first blank.
std::string_view afterBlank(std::string_view text) {
    const std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

/// The path of a 257 reply (RFC 959 appendix II), with its doubled quotes undone.
std::string quotedPath(std::string_view reply) {
    std::string path;
    std::size_t at = reply.find('"');
    if (at == std::string_view::npos)
        return path;
    for (++at; at < reply.size(); ++at) {
        if (reply[at] == '"') {
            if (at + 1 < reply.size() && reply[at + 1] == '"') {
                path += '"';
                ++at;
                continue;
            }
            break;
        }
        path += reply[at];
    }
    return path;
}

/// Where the secret of a command line that the host wrote begins: the password of PASS or the account of ACCT.
std::optional<std::size_t> secretOffset(std::string_view line) {
    for (const std::string_view verb : {"PASS", "ACCT"})
        if (line.size() > verb.size() && line[verb.size()] == ' ' && equalsNoCase(line.substr(0, verb.size()), verb))
            return verb.size() + 1;
    return std::nullopt;
}

} // namespace

FtpEngine::FtpEngine()
    : LineClient({CORVANE_ERR_FTP_BUSY, CORVANE_ERR_FTP_PROTOCOL, "Command contains a line break."}),
      replies_(judgeFtpReply) {
    setRemotePort(ftpPort).ignore();
    setTimeout(defaultTimeout);
}

ConfigReply FtpEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<FtpEngine> settings[] = {
        {"BlockConnectOnPASV", setting<&FtpEngine::blockConnectOnPasv_>()},
        {"UseEPSV", setting<&FtpEngine::useEpsv_>()},
        {"UseEPRT", setting<&FtpEngine::useEprt_>()},
        {"UseRemoteHostAddressForPassive", setting<&FtpEngine::useRemoteHostAddressForPassive_>()},
        {"SingleLineCommandResponse", setting<&FtpEngine::singleLineCommandResponse_>()},
        {"UseProtWhenImplicit", setting<&FtpEngine::useProtWhenImplicit_>()},
        {"PortRange", setting<&FtpEngine::portRange_>()},
        {"CalculatePercentDone", numericFlag<&FtpEngine::calculatePercentDone_>()},
        {"ActiveModePORTAddress", setting<&FtpEngine::activeModePortAddress_>()},
        {"FileTimeFormat", setting<&FtpEngine::fileTimeFormat_>()},
        {"UseModeZ", setting<&FtpEngine::modeZAnswer, &FtpEngine::applyModeZ>()},
        {"ModeZCompressionLevel", setting<&FtpEngine::modeZLevel_, &FtpEngine::setModeZLevel>()},
        {"RealTimeUpload", numericFlag<&FtpEngine::realTimeUpload_>()},
        {"RealTimeUploadAgeLimit", setting<&FtpEngine::realTimeUploadAgeLimit_>()},
        {"DIDataBufferSize", setting<&FtpEngine::dataBufferSize_, &FtpEngine::setDataBufferSize>()},
        {"AppendToLocalFile", setting<&FtpEngine::appendToLocalFile_>()},
        {"UseMLSD", setting<&FtpEngine::useMlsd_>()},
        {"UseMLST", setting<&FtpEngine::useMlst_>()},
        {"UseOldAUTHSSL", setting<&FtpEngine::useOldAuthSsl_>()},
        {"UseClearDataChannel", setting<&FtpEngine::useClearDataChannel_>()},
        {"UseClearChannel", setting<&FtpEngine::useClearChannel_>()},
        {"ReuseSSLSessionInDI", setting<&FtpEngine::reuseSslSession_>()},
        {"ReusePISSLSessionInDI", setting<&FtpEngine::reusePiSslSession_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    // These belong to the data connection; the control connection keeps its own defaults.
    static constexpr std::pair<std::string_view, std::string_view> dataSettings[] = {
        {"MaxLineLength", "MaxLineLength"}, {"DILinger", "Linger"},
        {"DILingerTime", "LingerTime"},     {"InBufferSize", "InBufferSize"},
        {"OutBufferSize", "OutBufferSize"}, {"MaxTransferRate", "MaxTransferRate"},
    };
    for (const auto& [key, dataKey] : dataSettings) {
        if (request.is(key)) {
            ConfigRequest forData = request;
            forData.key = dataKey;
            return data_.configure(forData);
        }
    }
    return LineClient::handleConfig(request);
}

/// A failed action closes the data channel; the control connection stays as the steps left it. A wait that failed
/// reads "Interrupted." while the connection lives, whatever ended it, and "Timeout." once it has gone.
template <typename Work>
Status FtpEngine::performAction(Work work) {
    return runAction([&] {
        try {
            Status outcome = work();
            if (outcome.failed())
                data_.reset();
            if (isInterruption(outcome))
                outcome = fail(CORVANE_ERR_INTERRUPTED, isConnected() ? "Interrupted." : "Timeout.");
            return outcome;
        } catch (...) {
            data_.reset();
            discardConnection();
            throw;
        }
    });
}

template <typename Work>
Status FtpEngine::performConnectedAction(Work work) {
    return performAction([&] {
        if (!isConnected())
            CORVANE_TRY(logOn());
        return work();
    });
}

Status FtpEngine::logon() {
    return performAction([this] { return logOn(); });
}

Status FtpEngine::logOn() {
    loggedIn_ = false;
    if (!isConnected()) {
        trace(TraceKind::Status, "Connecting to FTP server.");
        socketOptions().keepAlive = true;
        if (Status connected = connectAndSecure(); connected.failed()) {
            closeNow();
            return connected;
        }
    }
    if (!loggedIn_) {
        if (Status loggedIn = logIn(); loggedIn.failed()) {
            closeNow();
            return loggedIn;
        }
    }
    return afterLogIn();
}

/// In explicit mode the login follows the upgrade at once, so that no password can go out in clear text.
Status FtpEngine::connectAndSecure() {
    replies_.reset();
    owedReplies_ = 0;
    bool upgraded = false;
    CORVANE_TRY(connectByStartMode(
        {ftpPort, useOldAuthSsl_ ? "AUTH SSL" : "AUTH TLS"}, [this] { return readReply(); },
        [&] {
            upgraded = true;
            return Status();
        }));
    if (!upgraded || useOldAuthSsl_)
        return {};
    CORVANE_TRY(logIn());
    loggedIn_ = true;
    if (useClearDataChannel_)
        return {};
    CORVANE_TRY(command("PBSZ", "0"));
    return command("PROT", "P");
}

/// No PASS after a USER that the server took as enough, and a login that still asks for more has failed.
Status FtpEngine::logIn() {
    bool accepted = false;
    if (!user.empty()) {
        CORVANE_TRY(command("USER", user));
        accepted = reply().starts_with('2');
    }
    if (!accepted && (!password.empty() || reply().starts_with("331")))
        CORVANE_TRY(sendCommand("PASS", Secret{password}));
    if (!account.empty())
        CORVANE_TRY(sendCommand("ACCT", Secret{account}));
    if (reply().starts_with('3'))
        return refusal(reply());
    return {};
}

/// The session's settings. TYPE and MODE failing closes the connection; the rest leaves it open.
Status FtpEngine::afterLogIn() {
    Status settled;
    if (transferMode_ == static_cast<int>(FtpTransferMode::Ascii) ||
        transferMode_ == static_cast<int>(FtpTransferMode::Binary))
        settled = command("TYPE", transferMode_ == static_cast<int>(FtpTransferMode::Ascii) ? "A" : "I");
    if (settled.ok() && useModeZ_) {
        settled = command("MODE", "Z");
        if (settled.ok())
            settled = applyModeZLevel();
    }
    if (settled.failed()) {
        closeNow();
        return settled;
    }
    if (useClearDataChannel_) {
        CORVANE_TRY(command("PBSZ", "0"));
        CORVANE_TRY(command("PROT", "C"));
    } else if (useProtWhenImplicit_ && startsWithTls()) {
        CORVANE_TRY(command("PBSZ", "0"));
        CORVANE_TRY(command("PROT", "P"));
    }
    if (useClearChannel_) {
        // RFC 4217 section 12.3: both sides send close_notify, and then speak in clear text.
        CORVANE_TRY(command("CCC"));
        CORVANE_TRY(stopSsl(TlsEnding::WithCloseNotify));
    }
    return remotePath_.empty() ? Status() : changeDirectory();
}

Status FtpEngine::logoff() {
    return runAction(
        [this] {
            owedReplies_ = 0;
            if (!isConnected())
                return Status();
            Status quit = command("QUIT");
            if (isInterruption(quit))
                quit = {};
            else if (quit.failed())
                trace(TraceKind::Status, "Forcing disconnection from FTP server.");
            closeNow();
            return quit;
        },
        OwedReply::Leave);
}

Status FtpEngine::setConnected(bool on) {
    if (!on)
        return closeWhenIdle();
    if (!isIdle())
        return busyFailure();
    if (isConnected())
        return {};
    return performAction([this] {
        Status connected = connectAndSecure();
        if (connected.failed())
            closeNow();
        return connected;
    });
}

/// From an event of the transfer at work, ABOR goes out at once, the transfer ends as interrupted, and both its final
/// reply and that of ABOR are read by the next action.
Status FtpEngine::abort() {
    if (!isIdle()) {
        if (!isConnected() || !transferring_)
            return {};
        sendInterruptProcess();
        onCommand("ABOR");
        Status sent = sendData(concat({"ABOR", crlf}));
        if (sent.ok())
            ++owedReplies_;
        aborted_ = true;
        data_.closeNow();
        interrupt();
        return {};
    }
    return runAction([this] {
        if (!isConnected())
            return Status();
        data_.reset();
        sendInterruptProcess();
        return afterAbort(command("ABOR"));
    });
}

/// 426 for the transfer that ABOR ended, then the reply to ABOR itself (RFC 959 section 4.1.3).
Status FtpEngine::afterAbort(const Status& aborted) {
    if (aborted.code() == CORVANE_ERR_FTP_PROTOCOL && reply().starts_with("426"))
        return readReply();
    return aborted;
}

/// Telnet's IP and the Synch that RFC 959 section 4.1.3 puts before ABOR: urgent in clear text, plain bytes under TLS,
/// which has no urgent data. A server that misses them still reads the ABOR.
void FtpEngine::sendInterruptProcess() {
    static constexpr std::string_view interruptAndMark = "\xff\xf4\xff\xf2";
    sendOnce(interruptAndMark, {.urgent = true}).status.ignore();
}

Status FtpEngine::command(std::string_view verb, std::string_view argument) {
    return sendCommand(verb, argument);
}

/// The empty text sends nothing and reads the next reply, such as the final one after a preliminary reply.
Status FtpEngine::runCommand(std::string_view text) {
    return performConnectedAction([&] {
        const ScopedValue singleLine(stopsAtPreliminary_, singleLineCommandResponse_);
        if (text.empty()) {
            trace(TraceKind::Command, text);
            const ScopedValue unasked(readsUnasked_, true);
            return readReply();
        }
        const Status sent = sendHostText(text, &secretOffset);
        return !stopsAtPreliminary_ && equalsNoCase(text, "ABOR") ? afterAbort(sent) : sent;
    });
}

Status FtpEngine::setTransferMode(int mode) {
    if (!isIdle())
        return busyFailure();
    clearError();
    mode &= 0xFF;
    const bool sendsType =
        mode == static_cast<int>(FtpTransferMode::Ascii) || mode == static_cast<int>(FtpTransferMode::Binary);
    if (!isConnected() || !sendsType) {
        transferMode_ = mode;
        return {};
    }
    return performAction([&] {
        CORVANE_TRY(command("TYPE", mode == static_cast<int>(FtpTransferMode::Ascii) ? "A" : "I"));
        transferMode_ = mode;
        return Status();
    });
}

/// Stored at once while not connected; otherwise only once the server has agreed.
/// In capitals, unlike the other flags.
std::string_view FtpEngine::modeZAnswer() const {
    return useModeZ_ ? "TRUE" : "FALSE";
}

Status FtpEngine::applyModeZ(bool on) {
    if (!isIdle())
        return busyFailure();
    if (!isConnected()) {
        useModeZ_ = on;
        return {};
    }
    return performAction([&] {
        CORVANE_TRY(command("MODE", on ? "Z" : "S"));
        useModeZ_ = on;
        return Status();
    });
}

Status FtpEngine::setModeZLevel(int level) {
    if (!isIdle())
        return busyFailure();
    if (!isConnected()) {
        modeZLevel_ = level;
        return {};
    }
    const int previous = std::exchange(modeZLevel_, level);
    Status applied = performAction([this] { return applyModeZLevel(); });
    if (applied.failed())
        modeZLevel_ = previous;
    return applied;
}

Status FtpEngine::applyModeZLevel() {
    return command("OPTS", concat({"MODE Z LEVEL ", std::to_string(modeZLevel_)}));
}

const std::string& FtpEngine::remotePath() {
    if (!isIdle()) {
        keepAsLastError(busyFailure());
        return remotePath_;
    }
    if (!isConnected())
        return remotePath_;
    const Status asked = performAction([this] { return command("PWD"); });
    keepAsLastError(asked);
    if (asked.ok())
        remotePath_ = quotedPath(reply());
    return remotePath_;
}

/// A refused change keeps the directory that was there.
Status FtpEngine::setRemotePath(std::string path) {
    if (!isIdle())
        return busyFailure();
    std::string previous = std::exchange(remotePath_, std::move(path));
    if (!isConnected())
        return {};
    Status changed = performAction([this] { return changeDirectory(); });
    if (changed.failed())
        remotePath_ = std::move(previous);
    return changed;
}

Status FtpEngine::changeDirectory() {
    entries_.clear();
    return remotePath_ == ".." ? command("CDUP") : command("CWD", remotePath_);
}

/// Logs on when needed, and lists only a named file.
bool FtpEngine::fileExists() {
    bool found = false;
    performConnectedAction([&] {
        if (remoteFile.empty())
            return Status();
        CORVANE_TRY(list("NLST", ListingFormat::Names));
        found = !entries_.empty();
        return Status();
    }).ignore();
    return found;
}

std::int64_t FtpEngine::fileSize() {
    std::int64_t size = 0;
    const Status asked = performConnectedAction([&] {
        CORVANE_TRY(command("SIZE", remoteFile));
        size = leadingInt64(afterBlank(reply()));
        return Status();
    });
    keepAsLastError(asked);
    return size;
}

/// MDTM gives UTC (RFC 3659 section 3), shown in the process's time zone by FileTimeFormat.
std::string FtpEngine::fileTime() {
    const Status asked = performConnectedAction([this] { return command("MDTM", remoteFile); });
    keepAsLastError(asked);
    if (asked.failed())
        return {};
    const std::string stamp(afterBlank(reply()));
    if (fileTimeFormat_.empty())
        return stamp;
    const std::optional<DateTime> utc = parseCompactDate(stamp);
    if (!utc)
        return stamp;
    fileTimeText_ = formatDate(fileTimeFormat_, localDateTime(secondsSinceEpoch(*utc)));
    return fileTimeText_.empty() ? stamp : fileTimeText_;
}

Status FtpEngine::deleteFile(std::string_view name) {
    remoteFile = name;
    return performConnectedAction([this] { return command("DELE", remoteFile); });
}

Status FtpEngine::renameFile(std::string_view newName) {
    renameTarget_ = newName;
    return performConnectedAction([this] {
        CORVANE_TRY(checkCommandLine(renameTarget_));
        CORVANE_TRY(command("RNFR", remoteFile));
        return command("RNTO", renameTarget_);
    });
}

Status FtpEngine::makeDirectory(std::string_view name) {
    remoteFile = name;
    return performConnectedAction([this] {
        entries_.clear();
        return command("MKD", remoteFile);
    });
}

Status FtpEngine::removeDirectory(std::string_view name) {
    remoteFile = name;
    return performConnectedAction([this] {
        entries_.clear();
        return command("RMD", remoteFile);
    });
}

Status FtpEngine::listDirectory() {
    return performConnectedAction([this] { return list("NLST", ListingFormat::Names); });
}

Status FtpEngine::listDirectoryLong() {
    return performConnectedAction([this] { return list("LIST", ListingFormat::Long); });
}

Status FtpEngine::list(std::string_view verb, ListingFormat format) {
    entries_.clear();
    if (useMlst_ && !useMlsd_)
        return queryMlst();
    listingFormat_ = useMlsd_ ? ListingFormat::Facts : format;
    return transfer(useMlsd_ ? "MLSD" : verb, remoteFile, DataUse::Listing);
}

/// The facts come as the one inner line of the reply, behind a blank (RFC 3659 section 7.2).
Status FtpEngine::queryMlst() {
    CORVANE_TRY(command("MLST", remoteFile));
    const std::string body = replies_.body();
    if (body.size() <= 3 || !body.starts_with(' '))
        return {};
    const std::size_t end = body.find(crlf);
    addEntry(std::string_view(body).substr(1, end - 1), ListingFormat::Facts);
    return {};
}

void FtpEngine::addEntry(std::string_view line, ListingFormat format) {
    std::optional<DirEntry> entry = parseListingLine(line, format);
    if (!entry)
        return;
    entries_.push_back(*entry);
    fire(Event::DirEntry, std::string_view(entry->line), std::string_view(entry->name),
         static_cast<int>(entry->isDirectory), entry->size, std::string_view(entry->time));
}

Status FtpEngine::download() {
    return performConnectedAction([this] {
        CORVANE_TRY(checkCommandLine(startByte));
        if (!localFile.empty() && !overwrite && !appendToLocalFile_ && ::access(localFile.c_str(), F_OK) == 0)
            return fail(CORVANE_ERR_FTP_FILE_EXISTS, "LocalFile already exists and Overwrite is False.");
        if (!localFile.empty() && !appendToLocalFile_ && restartOffset() > 0 && ::access(localFile.c_str(), F_OK) != 0)
            return fail(CORVANE_ERR_FTP_LOCAL_FILE, "Local file does not exist and StartByte > 0");
        expectedSize_ = 0;
        if (calculatePercentDone_) {
            // Servers refuse SIZE in ASCII mode for good, with a 5xx: the size is unknown then, and RETR decides.
            const Status sized = command("SIZE", remoteFile);
            const bool refusedForGood =
                sized.code() == CORVANE_ERR_FTP_PROTOCOL && !hasLineBreak(remoteFile) && reply().starts_with('5');
            if (sized.ok())
                expectedSize_ =
                    leadingInt64(std::string_view(reply()).substr(std::min<std::size_t>(4, reply().size())));
            else if (!refusedForGood)
                return sized;
        }
        return transfer("RETR", remoteFile, DataUse::Download);
    });
}

Status FtpEngine::upload() {
    return uploadWith("STOR", true);
}

Status FtpEngine::append() {
    return uploadWith("APPE", true);
}

Status FtpEngine::storeUnique() {
    return uploadWith("STOU", false);
}

Status FtpEngine::uploadWith(std::string_view verb, bool needsRemoteFile) {
    return performConnectedAction([&] {
        if (needsRemoteFile && remoteFile.empty())
            return fail(CORVANE_ERR_FTP_NO_REMOTE_FILE, "Please specify a remote file for upload.");
        if (localFile.empty())
            return fail(CORVANE_ERR_FTP_LOCAL_FILE, "Please specify a local file for upload.");
        if (const Status opened = FileHandle().openRead(localFile); opened.failed())
            return fileFailure(CORVANE_ERR_FTP_LOCAL_FILE, "Can't open LocalFile for reading.", opened.text());
        return transfer(verb, remoteFile, DataUse::Upload);
    });
}

/// The file is opened, and the transfer events fire, only once the server has taken the command; a local failure
/// still reads the final reply, so that the next command gets its own. A listing starts at its beginning.
Status FtpEngine::transfer(std::string_view verb, std::string_view argument, DataUse use) {
    const bool restarts = use != DataUse::Listing && !startByte.empty();
    CORVANE_TRY(checkCommandLine(argument));
    if (restarts)
        CORVANE_TRY(checkCommandLine(startByte));
    CORVANE_TRY(openDataChannel());
    if (restarts)
        CORVANE_TRY(command("REST", startByte));
    {
        const ScopedValue preliminary(stopsAtPreliminary_, true);
        CORVANE_TRY(command(verb, argument));
    }
    const bool finalOwed = lastVerdict_ == ReplyKind::Preliminary;
    aborted_ = false;
    dataOpened_ = false;
    Status moved;
    {
        const ScopedValue working(transferring_, true);
        errorReported_ = false;
        moved = moveData(use);
    }
    // The host hears of a broken data connection at once, before the final reply is read.
    const bool dataBroke = moved.failed() && !isInterruption(moved) && !errorReported_;
    if (dataBroke)
        fireError(moved.code(), moved.description());
    data_.reset();
    if (isInterruption(moved) || aborted_) {
        if (finalOwed && isConnected())
            ++owedReplies_;
        return aborted_ ? fail(CORVANE_ERR_INTERRUPTED, "Interrupted.") : moved;
    }
    if (!finalOwed)
        return moved;
    Status final = readReply();
    // A server that cuts the data connection off, its disk full perhaps, says why in its refusal.
    const bool refused = final.failed() && lastVerdict_ == ReplyKind::Refusal;
    return moved.ok() || (!dataOpened_ && final.failed()) || (dataBroke && refused) ? final : moved;
}

Status FtpEngine::openDataChannel() {
    data_.reset();
    data_.setUseIPv6(usesIPv6());
    return passive ? openPassive() : openActive();
}

/// The server's address is the control connection's unless told otherwise, so that a reply cannot send the data
/// elsewhere.
Status FtpEngine::openPassive() {
    // From the control connection's own address, which servers hold the data connection's against.
    CORVANE_TRY(data_.setLocalHost(isConnected() ? localHost() : std::string()));
    const bool extended = usesIPv6() || useEpsv_;
    CORVANE_TRY(command(extended ? "EPSV" : "PASV"));
    if (!reply().starts_with("22"))
        return localFailure(CORVANE_ERR_FTP_PROTOCOL, "Unexpected server reply.");
    const std::string controlHost = firewall().enabled() ? remoteHostName() : remoteHost();
    std::string host;
    int port = 0;
    if (extended) {
        const std::optional<EpsvReply> parsed = parseEpsvReply(reply());
        if (!parsed)
            return fail(CORVANE_ERR_FTP_PROTOCOL, "FTP protocol error: invalid server response to EPSV command.");
        host = !useRemoteHostAddressForPassive_ && !parsed->host.empty() ? parsed->host : controlHost;
        port = parsed->port;
    } else {
        const std::optional<PasvReply> parsed = parsePasvReply(reply());
        if (!parsed)
            return fail(CORVANE_ERR_FTP_PROTOCOL, "FTP protocol error: invalid server response to PASV command.");
        host = useRemoteHostAddressForPassive_ ? controlHost : parsed->host();
        port = parsed->port;
    }
    Route route{.host = host, .port = port, .firewall = firewall()};
    if (const std::optional<SocketAddress> address = SocketAddress::parse(host))
        route.address = *address;
    if (Status started = data_.connectTo(route); started.failed()) {
        if (isInterruption(started))
            return started;
        // That address may not reach the one the server named; any address may.
        fireError(started.code(), "Could not open a connection bound to a specific interface, trying INADDR_ANY");
        CORVANE_TRY(data_.setLocalHost({}));
        CORVANE_TRY(data_.connectTo(std::move(route)));
    }
    return blockConnectOnPasv_ ? data_.waitUntilOpen() : Status();
}

/// Only the server may call: a stranger on the port is turned away, and the listening goes on.
Status FtpEngine::openActive() {
    CORVANE_TRY(checkCommandLine(activeModePortAddress_));
    const std::string local = localHost();
    const std::optional<SocketAddress> address = SocketAddress::parse(local);
    ListenRequest request{.address = address ? address->withPort(0) : SocketAddress(addressFamily()),
                          .portRange = portRange_};
    if (!firewall().enabled())
        request.expectedPeer = SocketAddress::parse(remoteHost());
    CORVANE_TRY(data_.listenFor(request));

    const bool extended = usesIPv6() || useEprt_;
    std::string argument = activeModePortAddress_;
    const int port = data_.listeningPort();
    if (argument.empty() && extended) {
        const std::string_view host = std::string_view(local).substr(0, local.find('%'));
        argument = concat({"|", usesIPv6() ? "2" : "1", "|", host, "|", std::to_string(port), "|"});
    } else if (argument.empty()) {
        argument = local;
        std::replace(argument.begin(), argument.end(), '.', ',');
        corvane::append(argument, {",", std::to_string(port / portDivisor), ",", std::to_string(port % portDivisor)});
    }
    return command(extended ? "EPRT" : "PORT", argument);
}

Status FtpEngine::moveData(DataUse use) {
    CORVANE_TRY(data_.waitUntilOpen());
    data_.resumesControlSession = reuseSslSession_ || reusePiSslSession_;
    if (protectsData())
        CORVANE_TRY(data_.startTls());
    dataOpened_ = true;
    return use == DataUse::Upload ? sendFile() : receive(use);
}

bool FtpEngine::protectsData() const {
    return startMode != SslStartMode::None && !useClearDataChannel_;
}

/// Compressed data is counted as it comes out of the inflater, so that the count can be held against the size.
Status FtpEngine::receive(DataUse use) {
    FileHandle file;
    const bool toFile = use == DataUse::Download && !localFile.empty();
    std::int64_t count = use == DataUse::Download ? restartOffset() : 0;
    if (toFile) {
        std::int64_t offset = count;
        if (appendToLocalFile_) {
            struct stat status {};
            offset = ::stat(localFile.c_str(), &status) == 0 ? status.st_size : 0;
        }
        if (Status opened = file.openForWrite(localFile, offset); opened.failed()) {
            // The transfer has begun on the wire all the same, and ends here.
            Status failed = localFailure(opened.code(), "Error opening local file.", opened.text());
            fire(Event::StartTransfer, receiving);
            fire(Event::EndTransfer, receiving);
            return failed;
        }
    }
    ListingSplitter lines([this](std::string_view line) { addEntry(line, listingFormat_); });
    std::optional<Inflater> inflater;
    if (useModeZ_)
        inflater.emplace();

    const auto take = [&](std::string_view bytes) -> Status {
        count += static_cast<std::int64_t>(bytes.size());
        if (use == DataUse::Listing) {
            lines.take(bytes);
            return {};
        }
        if (const Status written = toFile ? file.write(bytes) : Status(); written.failed())
            return localFailure(CORVANE_ERR_FILE_WRITE, "Error writing to local file.", written.text());
        const int percent = calculatePercentDone_ ? percentOf(count, expectedSize_) : 0;
        // Both the bulk input and the inflater's block end in a NUL, and stay put while the event runs.
        fire(Event::Transfer, receiving, count, percent, PinnedBytes{toFile ? std::string_view() : bytes});
        return {};
    };
    fire(Event::StartTransfer, receiving);
    Status received = data_.receiveAll([&](std::string_view wire) {
        if (!inflater)
            return take(wire);
        for (;;) {
            const Result<std::string_view> block = inflater->nextBlock(wire);
            if (block.failed())
                return localFailure(block.status().code(), block.status().text());
            if (block->empty())
                return Status();
            CORVANE_TRY(take(*block));
        }
    });
    if (received.ok() && use == DataUse::Listing)
        lines.finish();
    if (Status closed = file.isOpen() ? file.close() : Status(); received.ok() && closed.failed())
        received = localFailure(CORVANE_ERR_FILE_WRITE, "Error writing to local file.", closed.text());
    // A server may close the data connection early, even without close_notify, and still report success.
    if (received.ok() && use == DataUse::Download && count < expectedSize_)
        received = localFailure(CORVANE_ERR_FTP_SHORT_DOWNLOAD,
                                concat({"The download ended after ", std::to_string(count), " of the ",
                                        std::to_string(expectedSize_), " bytes that SIZE announced."}));
    fire(Event::EndTransfer, receiving);
    return received;
}

/// Ends with close_notify and the end of the zlib stream, so that the server can tell a whole file from a cut one.
///
/// A block ends after its size in bytes, or where a read reaches the end of the file as it is then, and has its own
/// TRANSFER once it has gone out. Uncompressed, the file is read and sent in larger pieces, which spares system calls
/// on both ends and fills TLS records whole; compressed, each block is flushed and sent on its own.
Status FtpEngine::sendFile() {
    FileHandle file;
    if (Status opened = file.openRead(localFile); opened.failed())
        return localFailure(CORVANE_ERR_FILE_OPEN, "Error opening local file.", opened.text());
    const Result<std::int64_t> size = file.size();
    const std::int64_t whole = size.ok() ? *size : 0;
    std::int64_t count = std::min(restartOffset(), whole);
    if (const Status sought = file.seek(count); sought.failed())
        return localFailure(CORVANE_ERR_FILE_SEEK, "Error opening local file.", sought.text());
    std::optional<Deflater> deflater;
    if (useModeZ_)
        deflater.emplace(modeZLevel_);

    fire(Event::StartTransfer, sending);
    const std::size_t blockSize = uploadBlockSize_;
    // A server's inflater may fail on a read that holds several flushed blocks.
    const std::size_t pieceSize = deflater ? blockSize : std::max(blockSize, uploadPieceSize);
    std::string piece(pieceSize, '\0');
    std::string packed;
    // The bytes of the block that has begun.
    std::size_t blockFill = 0;
    Status sent;
    // A file that is still being written is followed until it has not grown for the age limit.
    const auto ageDeadline = [this] {
        return millisecondClock() + std::int64_t{realTimeUploadAgeLimit_} * millisecondsPerSecond;
    };
    std::int64_t unchangedUntil = ageDeadline();
    const auto reportBlock = [&] {
        blockFill = 0;
        fire(Event::Transfer, sending, count, realTimeUpload_ ? -1 : percentOf(count, whole), Bytes{});
    };
    for (;;) {
        const Result<std::size_t> read = file.read(piece);
        if (read.failed()) {
            sent = localFailure(CORVANE_ERR_FTP_LOCAL_READ, "Error reading from local file.", read.status().text());
            break;
        }
        const std::string_view bytes(piece.data(), *read);
        // The file as it is now ended where the last piece did, and so does the block.
        if (bytes.empty() && blockFill > 0)
            reportBlock();
        if (bytes.empty() && realTimeUpload_ && millisecondClock() < unchangedUntil) {
            const std::int64_t until = std::min(unchangedUntil, millisecondClock() + growthPollMs);
            if (sent = waitUntil([&] { return millisecondClock() >= until || !data_.isConnected(); }); sent.failed())
                break;
            continue;
        }
        if (bytes.empty())
            break;
        sent = sendPiece(deflater, bytes, packed);
        if (realTimeUpload_)
            unchangedUntil = ageDeadline();
        if (sent.failed())
            break;
        // A host that ends the transfer from an event hears of no more blocks; the next send fails.
        const bool reachedEnd = bytes.size() < piece.size();
        for (std::size_t left = bytes.size(); left > 0 || (reachedEnd && blockFill > 0);) {
            const std::size_t taken = std::min(left, blockSize - blockFill);
            left -= taken;
            blockFill += taken;
            count += static_cast<std::int64_t>(taken);
            if (blockFill < blockSize && !(reachedEnd && left == 0))
                break;
            reportBlock();
            if (waitLoop().interrupted() || !data_.isConnected())
                break;
        }
    }
    if (sent.ok() && deflater) {
        packed.clear();
        if (sent = deflater->finish(packed); sent.ok())
            sent = data_.send(packed);
    }
    if (sent.ok())
        sent = data_.finishSending();
    fire(Event::EndTransfer, sending);
    return sent;
}

Status FtpEngine::sendPiece(std::optional<Deflater>& deflater, std::string_view bytes, std::string& packed) {
    if (!deflater)
        return data_.send(bytes);
    packed.clear();
    CORVANE_TRY(deflater->deflateData(bytes, packed));
    return data_.send(packed);
}

void FtpEngine::keepAsLastError(const Status& outcome) {
    lastError() = {outcome.code(), outcome.failed() ? std::string(outcome.text()) : std::string()};
}

Status FtpEngine::localFailure(int code, std::string_view text, std::string_view reason) {
    errorReported_ = true;
    Status failure = fileFailure(code, text, reason);
    fireError(code, failure.text());
    return failure;
}

/// OutBufferSize is read as it stands now; a later change leaves the block as it is.
Status FtpEngine::setDataBufferSize(int bytes) {
    dataBufferSize_ = bytes;
    const int sendBuffer = data_.socketOptions().sendBufferSize();
    uploadBlockSize_ =
        static_cast<std::size_t>(bytes > 0 ? bytes : (sendBuffer > 0 ? sendBuffer : fallbackUploadBlockSize));
    return {};
}

int FtpEngine::percentOf(std::int64_t count, std::int64_t whole) const {
    if (whole <= 0)
        return 0;
    return static_cast<int>(std::clamp<std::int64_t>(count * wholePercent / whole, 0, wholePercent));
}

std::int64_t FtpEngine::restartOffset() const {
    return std::max<std::int64_t>(0, leadingInt64(startByte));
}

Status FtpEngine::settleOwedReply() {
    while (owedReplies_ > 0) {
        if (!isConnected()) {
            owedReplies_ = 0;
            break;
        }
        if (Status waited = waitForReply(); waited.failed()) {
            // A server that has gone owes nothing, and the action connects anew.
            if (isConnected() && !stream()->isClosing())
                return waited;
            closeNow();
            owedReplies_ = 0;
            break;
        }
        trace(TraceKind::Reply, reply());
        const std::optional<ReplyKind> verdict = replies_.take(reply());
        if (replies_.isTooLong())
            return replyTooLong();
        if (verdict && *verdict != ReplyKind::Preliminary)
            --owedReplies_;
    }
    return {};
}

Status FtpEngine::readReply() {
    // The reply that the host looks for without a command may be owed by nobody, until a line of it has come.
    bool heard = !readsUnasked_;
    for (;;) {
        if (Status waited = waitForReply(); waited.failed()) {
            if (isConnected() && heard)
                ++owedReplies_;
            return waited;
        }
        trace(TraceKind::Reply, reply());
        heard = heard || !reply().empty();
        const std::optional<ReplyKind> verdict = replies_.take(reply());
        if (replies_.isTooLong())
            return replyTooLong();
        if (!verdict)
            continue;
        lastVerdict_ = verdict;
        switch (*verdict) {
        case ReplyKind::Preliminary:
            if (stopsAtPreliminary_)
                return {};
            continue;
        case ReplyKind::Refusal:
            return refusal(reply());
        case ReplyKind::Positive:
            return {};
        }
    }
}

void FtpEngine::trace(TraceKind kind, std::string_view text) const {
    fire(Event::ProtocolTrace, static_cast<int>(kind), text);
}

void FtpEngine::onCommand(std::string_view line) {
    trace(TraceKind::Command, line);
}

void FtpEngine::onConnected(const Status& result) {
    if (result.ok())
        trace(TraceKind::Status, "Connected.");
    else
        fireError(CORVANE_ERR_FTP_CONNECTION, "Failed to connect: " + result.description());
}

void FtpEngine::onDisconnected(const Status& reason) {
    owedReplies_ = 0;
    replies_.reset();
    loggedIn_ = false;
    if (reason.ok())
        trace(TraceKind::Status, "Disconnected.");
    else
        fireError(CORVANE_ERR_FTP_CONNECTION, "Disconnected: " + reason.description());
}

} // namespace corvane
