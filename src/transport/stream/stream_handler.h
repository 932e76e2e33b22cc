// What a stream tells its owner. The owner may do anything with the stream from each of these calls.
#pragma once

#include "foundation/status.h"
#include "transport/stream/input_buffer.h"

namespace corvane {

enum class StreamFault { Receive, Handshake, HandshakeCutOff, TlsRead, TlsWrite, Renegotiation };

enum class TlsDirection { Read, Written };

struct StreamEnd {
    /// Success for an orderly close by either side.
    Status reason;
    bool hadTls = false;
    /// TLS had begun, and the peer had not been accepted yet.
    bool duringHandshake = false;
    /// The close was this side's wish, or the peer announced it with close_notify.
    bool announced = false;
    bool peerNotified = false;
};

class StreamHandler {
public:
    virtual void onStreamData(InputPiece piece) = 0;
    /// Whether the owner holds data that it took in an earlier piece and has not read, and would read now: a protocol
    /// that stops at the answer it waits for, say. The stream then delivers an empty piece for it, before it waits for
    /// the socket, so that what has arrived is read whatever pieces it came in. Must turn false once that is done.
    virtual bool holdsUnreadData() const { return false; }
    /// A pass of deliveries is over, so a wait from here receives data again.
    virtual void onStreamPassDone() {}
    /// There is room again after a write that was cut short, or after Stream::requestWritable().
    virtual void onStreamWritable() = 0;
    /// Words a failure. `socketError` is its cause, or else OpenSSL's error queue holds that. The stream then closes
    /// for the reason given; after a socket error in TlsWrite it first reads what the peer had sent.
    virtual Status onStreamFault(StreamFault fault, const Status& socketError) = 0;
    /// The last call. The socket is closed already.
    virtual void onStreamClosed(const StreamEnd& end) = 0;

    /// Must end in Stream::acceptPeer() or in a close. No data moves before that.
    virtual void onHandshakeDone() {}
    virtual void onTlsTraffic(TlsDirection /*direction*/, std::size_t /*count*/) {}

protected:
    ~StreamHandler() = default;
};

} // namespace corvane
