#include "components/messaging/xmpp/xmpp_file_transfer.h"

#include "components/messaging/xmpp/xmpp_received_file.h"
#include "components/messaging/xmpp/xmpp_session.h"
#include "components/messaging/xmpp/xmpp_stanza_writer.h"
#include "foundation/escapes/base64.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <algorithm>
#include <climits>

namespace corvane {
namespace {

using Direction = XmppFileTransfer::Direction;

constexpr std::string_view profileNamespace = "http://jabber.org/protocol/si/profile/file-transfer";
constexpr std::string_view featureNamespace = "http://jabber.org/protocol/feature-neg";
constexpr int largestBlock = 65535;

constexpr std::string_view unknownSession = "XMPP file transfer protocol error: Unknown file transfer session.";
constexpr std::string_view noField = "XMPP file transfer protocol error: Miss field element.";
constexpr std::string_view emptyName = "Cannot send file: filename cannot be empty.";

std::string_view bare(std::string_view address) {
    return address.substr(0, address.find('/'));
}

/// Whether the stream-method field of a feature negotiation names the in-band bytestream.
bool offersIbb(const XmlNode& field) {
    return field.subtreeText().find(ibbNamespace) != std::string_view::npos;
}

XmlNode streamMethodField(const XmlNode& si) {
    return si.findChild("feature").findChild("x").findChild("field");
}

int eventDirection(Direction direction) {
    return static_cast<int>(direction);
}

} // namespace

Status XmppFileTransfer::openSource(const std::string& path) {
    if (const Status opened = file.openRead(path); opened.failed())
        return fileFailure(CORVANE_ERR_FILE_OPEN, "Error opening local file.", opened.text());
    const Result<std::int64_t> size = file.size();
    fileSize = size.ok() ? *size : -1;
    fileName = path.substr(path.find_last_of('/') + 1);
    return {};
}

Status XmppFileTransfer::createTarget(std::string_view directory, bool overwrite) {
    if (directory.empty())
        return {};
    const std::optional<std::string> name = receivedFileName(fileName);
    if (!name)
        return fail(CORVANE_ERR_FILE_CREATE, "Error creating local file.");
    Result<FileHandle> created = createReceivedFile(directory, *name, overwrite);
    if (created.failed())
        return created.status().code() == CORVANE_ERR_XMPP_FILE_EXISTS
                   ? created.status()
                   : fileFailure(CORVANE_ERR_FILE_CREATE, "Error creating local file.", created.status().text());
    file = std::move(*created);
    return {};
}

int XmppFileTransfer::percentDone(std::int64_t bytes) const {
    if (fileSize == 0)
        return -1;
    const double percent = static_cast<double>(bytes) / static_cast<double>(fileSize) * 100;
    return static_cast<int>(std::clamp(percent, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// ---- Sending

Status XmppFileTransfers::sendFile(std::string_view recipient) {
    if (localFile.empty())
        return fail(CORVANE_ERR_XMPP_NO_LOCAL_FILE, "LocalFile cannot be empty.");
    if (blockSize < 1 || blockSize > largestBlock)
        return fail(CORVANE_ERR_XMPP_INVALID_ARGUMENT, "BlockSize must be between 1 and 65535.");
    const std::string to = qualifyJid(recipient, session_.user(), session_.domains);

    XmppFileTransfer& added = transfers_.emplace_back();
    added.serial = ++lastSerial_;
    added.direction = Direction::Sending;
    added.peer = to;
    added.peerBound = to.find('/') != std::string::npos;
    added.blockSize = blockSize;
    added.iqId = session_.nextId();
    added.sid = concat({"XMPPFile", session_.nextId()});
    const std::uint64_t serial = added.serial;
    if (const Status opened = added.openSource(localFile); opened.failed()) {
        std::erase_if(transfers_, [&](const XmppFileTransfer& t) { return t.serial == serial; });
        return opened;
    }

    const XmppAddress named = XmppAddress::split(recipient);
    std::string fileName = added.fileName;
    int accept = 1;
    session_.events().fire(Event::StartTransfer, eventDirection(Direction::Sending), std::string_view(added.sid),
                           std::string_view(unescapeJidNode(named.node)), std::string_view(named.domain),
                           std::string_view(named.resource), InOut<std::string>(fileName), std::string_view(),
                           added.fileSize, InOut<int>(accept));
    XmppFileTransfer* transfer = find(serial);
    if (!transfer)
        return {};
    if (accept == 0) {
        endTransfer(serial, false);
        return {};
    }
    if (fileName.empty()) {
        endTransfer(serial, false);
        return fail(CORVANE_ERR_XMPP_FILE_TRANSFER, emptyName);
    }
    transfer->fileName = std::move(fileName);

    XmppStanzaWriter offer(session_.codePage());
    offer.open("iq").attribute("type", "set").attribute("id", transfer->iqId).attribute("to", to);
    offer.attribute("from", ownAddress());
    offer.open("si").attribute("xmlns", siNamespace).attribute("id", transfer->sid);
    offer.attribute("profile", profileNamespace);
    offer.open("file").attribute("xmlns", profileNamespace).attribute("name", transfer->fileName);
    offer.attribute("date", transfer->fileDate).attribute("size", std::to_string(transfer->fileSize)).close();
    offer.open("feature").attribute("xmlns", featureNamespace);
    offer.markup(concat({"<x xmlns='jabber:x:data' type='form'><field var='stream-method' type='list-single'>"
                         "<option><value>",
                         ibbNamespace, "</value></option></field></x>"}));
    Result<std::string> text = offer.finish();
    const Status sent = text.ok() ? session_.sendStanza(*text) : text.status();
    if (sent.failed())
        endTransfer(serial, false);
    return sent;
}

/// The answer to our offer: the peer accepts with the in-band bytestream, and we open it.
void XmppFileTransfers::answerOffer(const XmlNode& iq, const XmlNode& si) {
    const std::string from = iq.attributeValue("from");
    XmppFileTransfer* transfer = find(iq.attributeValue("id"), false, Direction::Sending, from);
    if (!transfer || transfer->streamOpen) {
        raiseError(fail(CORVANE_ERR_XMPP_FILE_TRANSFER, unknownSession));
        return;
    }
    transfer->peer = from;
    transfer->peerBound = true;
    const std::uint64_t serial = transfer->serial;
    if (!offersIbb(streamMethodField(si))) {
        raiseError(fail(CORVANE_ERR_XMPP_FILE_TRANSFER, noField));
        endTransfer(serial, false);
        return;
    }
    transfer->iqId = session_.nextId();
    XmppStanzaWriter open(session_.codePage());
    open.open("open").attribute("xmlns", ibbNamespace).attribute("sid", transfer->sid);
    open.attribute("block-size", std::to_string(transfer->blockSize));
    const Result<std::string> payload = open.finish();
    const Status sent = payload.ok() ? sendSet(transfer->iqId, transfer->peer, *payload) : payload.status();
    if (sent.failed()) {
        endTransfer(serial, false);
        return;
    }
    if ((transfer = find(serial)))
        transfer->streamOpen = true;
}

/// Runs on each acknowledgement of our open or of our last data packet.
void XmppFileTransfers::sendNextBlock(std::uint64_t serial) {
    XmppFileTransfer* transfer = find(serial);
    if (!transfer)
        return;
    std::string block(static_cast<std::size_t>(transfer->blockSize), '\0');
    const Result<std::size_t> count = transfer->file.read(block);
    if (count.failed()) {
        endTransfer(serial, false);
        raiseError(fileFailure(count.status().code(), "Error reading from local file.", count.status().text()));
        return;
    }
    if (*count == 0) {
        endTransfer(serial, true);
        return;
    }
    block.resize(*count);
    transfer->bytesDone += static_cast<std::int64_t>(*count);
    int cancel = 0;
    session_.events().fire(Event::Transfer, eventDirection(Direction::Sending), std::string_view(transfer->sid),
                           std::string_view(transfer->fileName), transfer->bytesDone,
                           transfer->percentDone(transfer->bytesDone), Bytes{}, InOut<int>(cancel));
    transfer = find(serial);
    if (!transfer)
        return;
    if (cancel != 0) {
        endTransfer(serial, false);
        return;
    }
    transfer->iqId = session_.nextId();
    XmppStanzaWriter data(session_.codePage());
    data.open("data").attribute("xmlns", ibbNamespace).attribute("sid", transfer->sid);
    data.attribute("seq", std::to_string(transfer->sequence));
    std::string encoded;
    appendBase64(encoded, block);
    data.text(encoded);
    ++transfer->sequence;
    const Result<std::string> payload = data.finish();
    const Status sent = payload.ok() ? sendSet(transfer->iqId, transfer->peer, *payload) : payload.status();
    if (sent.failed()) {
        endTransfer(serial, false);
        raiseError(sent);
    }
}

// ---- Receiving

void XmppFileTransfers::receiveOffer(const XmlNode& iq, const XmlNode& si) {
    const std::string from = iq.attributeValue("from");
    const XmlNode file = si.findChild("file");
    if (!file) {
        raiseError(fail(CORVANE_ERR_XMPP_FILE_TRANSFER, "XMPP file transfer protocol error: Miss file element."));
        refuse(iq, {});
        return;
    }
    const XmlNode field = streamMethodField(si);
    if (!field || !offersIbb(field)) {
        raiseError(fail(CORVANE_ERR_XMPP_FILE_TRANSFER,
                        field ? "XMPP file transfer protocol error: Cannot found IBB protocol." : noField));
        refuse(iq, field ? "service-unavailable" : "");
        return;
    }

    XmppFileTransfer& added = transfers_.emplace_back();
    added.serial = ++lastSerial_;
    added.direction = Direction::Receiving;
    added.sid = si.attributeValue("id");
    added.peer = from;
    added.peerBound = true;
    const std::string offered = file.attributeValue("name");
    added.fileName = offered.substr(offered.find_last_of('/') + 1);
    added.fileDate = file.attributeValue("date");
    added.fileSize = leadingInt64(file.attributeValue("size"));
    const std::uint64_t serial = added.serial;

    const XmppAddress sender = XmppAddress::split(from);
    std::string fileName = added.fileName;
    int accept = 1;
    session_.events().fire(Event::StartTransfer, eventDirection(Direction::Receiving), std::string_view(added.sid),
                           std::string_view(unescapeJidNode(sender.node)), std::string_view(sender.domain),
                           std::string_view(sender.resource), InOut<std::string>(fileName),
                           std::string_view(added.fileDate), added.fileSize, InOut<int>(accept));
    XmppFileTransfer* transfer = find(serial);
    if (!transfer)
        return;
    if (accept == 0) {
        refuse(iq, "not-acceptable");
        endTransfer(serial, false);
        return;
    }
    if (fileName.empty()) {
        refuse(iq, {});
        endTransfer(serial, false);
        raiseError(fail(CORVANE_ERR_XMPP_FILE_TRANSFER, emptyName));
        return;
    }
    transfer->fileName = std::move(fileName);
    const std::string payload = concat({"<si xmlns='", siNamespace, "'><feature xmlns='", featureNamespace,
                                        "'><x xmlns='jabber:x:data' type='submit'><field var='stream-method'><value>",
                                        ibbNamespace, "</value></field></x></feature></si>"});
    if (session_.answerIq(iq, payload).failed()) {
        refuse(iq, {});
        endTransfer(serial, false);
    }
}

void XmppFileTransfers::handleBytestream(const XmlNode& iq, const XmlNode& payload) {
    // Only a request opens, feeds or closes a bytestream; an answer is never answered with an error.
    if (!equalsNoCase(iq.attributeValue("type"), "set"))
        return;
    const std::string from = iq.attributeValue("from");
    const std::string sid = payload.attributeValue("sid");
    const std::string_view name = payload.localName();

    XmppFileTransfer* transfer = find(sid, true, Direction::Receiving, from);
    if (!transfer && name == "close") {
        // The receiver of our file gives up: nothing more goes to it, not even our close.
        if (XmppFileTransfer* ours = find(sid, true, Direction::Sending, from); ours && ours->streamOpen) {
            ours->streamOpen = false;
            const std::uint64_t serial = ours->serial;
            session_.answerIq(iq).ignore();
            endTransfer(serial, false);
            return;
        }
    }
    if (!transfer) {
        raiseError(fail(CORVANE_ERR_XMPP_FILE_TRANSFER, unknownSession));
        refuse(iq, "item-not-found");
        return;
    }
    const std::uint64_t serial = transfer->serial;
    if (name == "close") {
        // A file system may report a full disk only when the file is closed.
        const bool opened = transfer->streamOpen;
        const Status closed = transfer->file.isOpen() ? transfer->file.close() : Status();
        if (closed.failed()) {
            refuse(iq, "not-acceptable");
            endTransfer(serial, false);
            raiseError(fileFailure(CORVANE_ERR_FILE_WRITE, "Error writing to local file.", closed.text()));
            return;
        }
        session_.answerIq(iq).ignore();
        endTransfer(serial, opened);
        return;
    }
    const Refusal refusal = takePacket(serial, payload);
    if (!refusal.condition.empty()) {
        refuse(iq, refusal.condition);
        endTransfer(serial, false);
        if (refusal.failure.failed())
            raiseError(refusal.failure);
        return;
    }
    if (find(serial) && session_.answerIq(iq).failed()) {
        refuse(iq, "not-acceptable");
        endTransfer(serial, false);
    }
}

/// An open or data packet of a received transfer. No condition: taken, or ended by the host in the Transfer event.
XmppFileTransfers::Refusal XmppFileTransfers::takePacket(std::uint64_t serial, const XmlNode& payload) {
    XmppFileTransfer* transfer = find(serial);
    const std::string_view name = payload.localName();
    if (name == "open") {
        if (transfer->streamOpen)
            return {"unexpected-request", {}};
        if (const Status created = transfer->createTarget(localDirectory, overwrite); created.failed()) {
            // The host hears of a file that is there before the transfer ends; of other failures, after.
            if (created.code() != CORVANE_ERR_XMPP_FILE_EXISTS)
                return {"not-acceptable", created};
            raiseError(created);
            return {"not-acceptable", {}};
        }
        transfer->streamOpen = true;
        return {};
    }
    if (name != "data")
        return {};
    if (!transfer->streamOpen || parseCount(payload.attributeValue("seq")) != transfer->sequence)
        return {"unexpected-request", {}};
    const std::string bytes = decodeBase64(payload.text());
    const std::int64_t done = transfer->bytesDone + static_cast<std::int64_t>(bytes.size());
    int cancel = 0;
    session_.events().fire(Event::Transfer, eventDirection(Direction::Receiving), std::string_view(transfer->sid),
                           std::string_view(transfer->fileName), done, transfer->percentDone(done), Bytes{bytes},
                           InOut<int>(cancel));
    transfer = find(serial);
    if (!transfer)
        return {};
    if (cancel != 0)
        return {"not-acceptable", {}};
    transfer->bytesDone = done;
    ++transfer->sequence;
    if (!transfer->file.isOpen())
        return {};
    if (const Status written = transfer->file.write(bytes); written.failed())
        return {"not-acceptable", fileFailure(CORVANE_ERR_FILE_WRITE, "Error writing to local file.", written.text())};
    return {};
}

// ---- Routing and ending

bool XmppFileTransfers::handleIq(const XmlNode& iq) {
    const XmlNode payload = iq.child(0);
    if (payload.localName() == "si" && payload.namespaceUri() == siNamespace) {
        const std::string type = iq.attributeValue("type");
        if (equalsNoCase(type, "result"))
            answerOffer(iq, payload);
        else if (equalsNoCase(type, "set"))
            receiveOffer(iq, payload);
        return true;
    }
    if (payload && payload.namespaceUri() == ibbNamespace) {
        handleBytestream(iq, payload);
        return true;
    }
    if (!equalsNoCase(iq.attributeValue("type"), "result"))
        return false;
    XmppFileTransfer* transfer = find(iq.attributeValue("id"), false, Direction::Sending, iq.attributeValue("from"));
    if (!transfer)
        return false;
    // Before the open, the result can only answer our offer, and it does so without accepting it.
    if (transfer->streamOpen)
        sendNextBlock(transfer->serial);
    else
        answerOffer(iq, payload);
    return true;
}

void XmppFileTransfers::handleError(const XmlNode& iq) {
    const std::string id = iq.attributeValue("id");
    const std::string from = iq.attributeValue("from");
    // Only ours have iq ids. The peer has ended the bytestream itself, so no close goes to it.
    if (XmppFileTransfer* transfer = find(id, false, Direction::Sending, from)) {
        transfer->streamOpen = false;
        endTransfer(transfer->serial, false);
    }
}

void XmppFileTransfers::endTransfer(std::uint64_t serial, bool completed) {
    const auto at = std::find_if(transfers_.begin(), transfers_.end(),
                                 [&](const XmppFileTransfer& t) { return t.serial == serial; });
    if (at == transfers_.end())
        return;
    XmppFileTransfer ended = std::move(*at);
    transfers_.erase(at);
    if (ended.direction == Direction::Sending && ended.streamOpen) {
        XmppStanzaWriter close(session_.codePage());
        close.open("close").attribute("xmlns", ibbNamespace).attribute("sid", ended.sid);
        if (const Result<std::string> payload = close.finish(); payload.ok())
            sendSet(session_.nextId(), ended.peer, *payload).ignore();
    }
    if (ended.file.isOpen() && ended.file.close().failed())
        completed = false;
    session_.events().fire(Event::EndTransfer, eventDirection(ended.direction), std::string_view(ended.sid),
                           std::string_view(ended.fileName),
                           static_cast<int>(completed && ended.bytesDone >= ended.fileSize));
}

void XmppFileTransfers::endAll() {
    std::vector<XmppFileTransfer> ended;
    ended.swap(transfers_);
    for (XmppFileTransfer& transfer : ended) {
        transfer.file = {};
        session_.events().fire(Event::EndTransfer, eventDirection(transfer.direction), std::string_view(transfer.sid),
                               std::string_view(transfer.fileName), 0);
    }
}

void XmppFileTransfers::clear() {
    transfers_.clear();
}

// ---- Stanzas

void XmppFileTransfers::refuse(const XmlNode& iq, std::string_view condition) {
    // RFC 6120 8.3.2: an error names its condition; one that gives no reason is a bad request.
    session_.refuseIq(iq, "cancel", condition.empty() ? "bad-request" : condition).ignore();
}

Status XmppFileTransfers::sendSet(std::string_view id, std::string_view to, std::string_view payload) {
    XmppStanzaWriter iq(session_.codePage());
    iq.open("iq").attribute("from", ownAddress()).attribute("to", to).attribute("id", id).attribute("type", "set");
    iq.markup(payload);
    const Result<std::string> text = iq.finish();
    CORVANE_TRY(text);
    return session_.sendStanza(*text);
}

void XmppFileTransfers::raiseError(const Status& failure) const {
    session_.events().fire(Event::Error, failure.code(), std::string_view(failure.description()));
}

XmppFileTransfer* XmppFileTransfers::find(std::uint64_t serial) {
    const auto at = std::find_if(transfers_.begin(), transfers_.end(),
                                 [&](const XmppFileTransfer& t) { return t.serial == serial; });
    return at == transfers_.end() ? nullptr : &*at;
}

XmppFileTransfer* XmppFileTransfers::find(std::string_view key, bool bySid, Direction direction,
                                          std::string_view from) {
    if (!bySid && key.empty())
        return nullptr;
    for (XmppFileTransfer& transfer : transfers_) {
        if (transfer.direction != direction || (bySid ? transfer.sid : transfer.iqId) != key)
            continue;
        if (from == transfer.peer ||
            (!transfer.peerBound && from.find('/') != std::string_view::npos && bare(from) == transfer.peer))
            return &transfer;
    }
    return nullptr;
}

std::string XmppFileTransfers::ownAddress() const {
    return session_.user().escaped();
}

} // namespace corvane
