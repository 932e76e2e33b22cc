// Files sent and received over the XMPP stream itself: offered by stream initiation with the file-transfer profile
// (XEP-0095, XEP-0096), whose only method is the in-band bytestream (XEP-0047). The bytes go base64-encoded, one block
// an iq, each acknowledged before the next is sent, so a file of any size costs one block of memory.
//
// Every transfer is bound to its peer: only that address may answer, feed or end it, and an offer made to a bare
// address is bound to the resource that answers it. Whatever else names a transfer is an unknown session.
#pragma once

#include "foundation/files/file_handle.h"
#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class XmlNode;
class XmppSession;

inline constexpr std::string_view siNamespace = "http://jabber.org/protocol/si";
inline constexpr std::string_view ibbNamespace = "http://jabber.org/protocol/ibb";

/// One transfer in either direction.
struct XmppFileTransfer {
    enum class Direction { Sending = 0, Receiving = 1 };

    /// Finds the record again after an event, in which the host may have ended any transfer or started another.
    std::uint64_t serial = 0;
    Direction direction = Direction::Sending;
    /// The last iq we sent for it; empty for received transfers, and an empty id matches nothing.
    std::string iqId;
    /// "XMPPFile" and an iq id for ours; the id of the peer's offer for received ones.
    std::string sid;
    /// The only address that may take part, as it comes in the stanzas' from.
    std::string peer;
    /// Whether `peer` is final. An offer to a bare address is not, until its answer names the resource.
    bool peerBound = false;
    FileHandle file;
    std::int64_t bytesDone = 0;
    /// From fstat when sending (-1 when that fails); from the offer when receiving (0 when it gives none).
    std::int64_t fileSize = 0;
    /// Without a directory part.
    std::string fileName;
    /// The offer's date; empty for ours.
    std::string fileDate;
    /// The most a data packet of ours carries, as our open announced it.
    int blockSize = 0;
    /// The seq of the next data packet that we send or expect; it goes from 65535 back to 0.
    std::uint16_t sequence = 0;
    /// Ours: the open was sent, so ending the transfer sends a close. Received: the peer's open has come.
    bool streamOpen = false;

    /// Opens the file to send and takes its size and name.
    Status openSource(const std::string& path);
    /// Creates the received file in the directory, under the plain form of `fileName`, never following a link. With
    /// an empty directory nothing is created and the bytes reach the host only in the Transfer events.
    Status createTarget(std::string_view directory, bool overwrite);
    /// -1 when the size is 0.
    int percentDone(std::int64_t bytes) const;
};

/// The transfers of one session, and the stanzas that belong to them. Failures while stanzas are handled are raised
/// as the Error event, since they end no method of the host's.
class XmppFileTransfers {
public:
    explicit XmppFileTransfers(XmppSession& session) : session_(session) {}

    /// The settings LocalFile, LocalDirectory, Overwrite and BlockSize.
    std::string localFile;
    std::string localDirectory;
    bool overwrite = false;
    int blockSize = 4096;

    /// Offers LocalFile to the recipient (a text without '@' is a user name). Returns once the offer is sent.
    Status sendFile(std::string_view recipient);

    /// Handles an iq that is not of type error when it belongs to file transfer: an offer, an answer to ours, a
    /// bytestream, or the acknowledgement of our last packet. Whether it did, and so answered it as needed.
    bool handleIq(const XmlNode& iq);
    /// Ends the transfer whose last iq the error answers, if its peer sent it. The error is still to be reported.
    void handleError(const XmlNode& iq);

    /// The connection is lost: every transfer ends, as not completed.
    void endAll();
    /// Closes every file and drops every record, without events.
    void clear();

    const std::vector<XmppFileTransfer>& list() const { return transfers_; }

private:
    void answerOffer(const XmlNode& iq, const XmlNode& si);
    void receiveOffer(const XmlNode& iq, const XmlNode& si);
    void handleBytestream(const XmlNode& iq, const XmlNode& payload);
    /// Why a packet of a received transfer is refused: the condition that the peer gets, and the failure that the
    /// host is told of when the fault is ours.
    struct Refusal {
        std::string_view condition;
        Status failure;
    };
    Refusal takePacket(std::uint64_t serial, const XmlNode& payload);
    void sendNextBlock(std::uint64_t serial);

    /// Sends the close when ours is open, closes the file, drops the record and raises EndTransfer.
    void endTransfer(std::uint64_t serial, bool completed);
    /// Answers the peer's iq with an error of that condition (none: "bad-request").
    void refuse(const XmlNode& iq, std::string_view condition);
    /// Sends a request of ours for the transfer.
    Status sendSet(std::string_view id, std::string_view to, std::string_view payload);
    void raiseError(const Status& failure) const;

    XmppFileTransfer* find(std::uint64_t serial);
    /// The transfer of that direction whose last iq id (or, with `bySid`, session id) is the key, if `from` may take
    /// part in it.
    XmppFileTransfer* find(std::string_view key, bool bySid, XmppFileTransfer::Direction direction,
                           std::string_view from);
    std::string ownAddress() const;

    XmppSession& session_;
    std::vector<XmppFileTransfer> transfers_;
    std::uint64_t lastSerial_ = 0;
};

} // namespace corvane
