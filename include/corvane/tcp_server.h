/**
 * RERiveziZ: a TCP or TLS server that serves many clients on the caller's thread.
 *
 * Choose a certificate (or TLS_START_MODE 3 for clear text), set LOCAL_PORT and LISTENING, and call DO_EVENTS in a
 * loop. Each client is known by its connection id, the lowest number from 1 that is free. An id is given out again once
 * its DISCONNECTED has returned; the setting ConnectionUID is not. A connection that has nothing to say costs no time.
 *
 * Sends do not wait unless the connection has a timeout. One that the system cannot take whole fails with
 * CORVANE_ERR_WOULD_BLOCK: LAST_SEND_COUNT says how much went, and READY_TO_SEND says when to offer the rest. With a
 * timeout a send waits, and no other connection is served meanwhile.
 *
 * Config settings. Those that describe a connection apply to the ones accepted afterwards. Of those in
 * corvane/connections.h, SelectWaitMillis, UseIPv6, SSLEnableRenegotiation and OpenSSLPrngSeedData also have an effect;
 * BindIPv6Address, TCPKeepAlive, LingerTime, SplitCRLF, SocketHandle, GracefullyShutDownSSL, UseExtendedDST and those
 * whose names begin with Firewall are unknown here.
 *
 *   MaxConnections          int, 1000. From 1 to 100,000; fixed once LISTENING has been set. The process also needs a
 *                           descriptor for each.
 *   ConnectionList          text, read-only. The ids in use, ascending, with one blank between them.
 *   ConnectionUID[id]       int, read-only. A number that counts up from 16,777,216; 0 for an unknown id.
 *   ClientSocketHandle[id]  int, read-only. The connection's descriptor; 0 for an unknown id.
 *   MaxLineLength           int, 2048. The same as DEFAULT_MAX_LINE_LENGTH.
 *   MaxTransferRate         int64, 0. The most bytes a second that a waiting send gives to a connection; 0 is no limit.
 *   InBufferSize            int, 65536. The system's receive buffer. Until it is set the system sizes that itself.
 *   OutBufferSize           int, 65536. The same for the send buffer.
 *   TcpNoDelay              bool, false. Sends small pieces at once, where the system would wait to join them.
 *   KeepAlive, Linger       1 or 0. The same as the properties.
 *   KeepAliveTime, KeepAliveInterval   int, 0. Above 0, either one switches KeepAlive on.
 *   BindExclusively         bool, false. Refuses a port that an earlier server's connections still hold.
 *   OpenSSLCAFile, OpenSSLCADir   text, "". Authorities for client certificates, trusted beside the system's.
 *   OpenSSLCipherList       text, "". The ciphers for TLS 1.2. These three are read when LISTENING is set.
 */
#ifndef CORVANE_TCP_SERVER_H
#define CORVANE_TCP_SERVER_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>

CORVANE_DECLARE_COMPONENT(RERiveziZ);

/**
 * A property marked [id] takes a connection id as its index. With an id that is not in use, Set and the Get of a text
 * or of bytes give CORVANE_ERR_INVALID_INDEX, and the Get of a number gives 0.
 */
enum corvane_tcp_server_property {
    /** int, 128. How many clients may wait to be accepted. Read when LISTENING is set. */
    CORVANE_TCP_SERVER_PROP_LISTEN_BACKLOG = 1,
    /** int, read-only. The number of connections, those still in their TLS handshake included. */
    CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT = 2,
    /** bool [id], true. While false nothing is read from the client, which makes it wait, and its close goes unseen. */
    CORVANE_TCP_SERVER_PROP_ACCEPT_DATA = 3,
    /** int [id], read-only. How many bytes of the last send went out. */
    CORVANE_TCP_SERVER_PROP_LAST_SEND_COUNT = 4,
    /** bool [id]. Whether the connection is open and in no TLS handshake. Setting it to false is DISCONNECT. */
    CORVANE_TCP_SERVER_PROP_IS_CONNECTED = 5,
    /** text [id], read-only. The id in decimal; "" once the connection has closed. */
    CORVANE_TCP_SERVER_PROP_CONNECTION_ID = 6,
    /** bytes [id], write-only. Setting it is SEND. */
    CORVANE_TCP_SERVER_PROP_OUTGOING_DATA = 7,
    /** bytes [id]. What ends a line in DATA_IN; empty to get the data as it comes. It also cuts data already held. */
    CORVANE_TCP_SERVER_PROP_EOL = 8,
    /** text [id], read-only. The address at which the client reached this machine. */
    CORVANE_TCP_SERVER_PROP_LOCAL_ADDRESS = 9,
    /** text [id], read-only. The client's numeric address. */
    CORVANE_TCP_SERVER_PROP_REMOTE_HOST = 10,
    /** int [id], read-only. The client's port. */
    CORVANE_TCP_SERVER_PROP_REMOTE_PORT = 11,
    /** bool [id]. True ends lines at CR, LF or a pair of the two, and sets EOL to CR LF; false empties EOL. */
    CORVANE_TCP_SERVER_PROP_SPLIT_CRLF = 12,
    /** int [id]. For how many seconds a send may wait while no data moves either way; with 0 it never waits. */
    CORVANE_TCP_SERVER_PROP_CONNECTION_TIMEOUT = 13,
    /** bytes, empty. The EOL of new connections. Unless it is empty it wins over DEFAULT_SPLIT_CRLF. */
    CORVANE_TCP_SERVER_PROP_DEFAULT_EOL = 14,
    /** int, 2048. The longest piece in the DATA_IN of new connections; at most 65536 in clear text. */
    CORVANE_TCP_SERVER_PROP_DEFAULT_MAX_LINE_LENGTH = 15,
    /** bool, false. The SPLIT_CRLF of new connections. */
    CORVANE_TCP_SERVER_PROP_DEFAULT_SPLIT_CRLF = 16,
    /** int, 0. The CONNECTION_TIMEOUT of new connections. */
    CORVANE_TCP_SERVER_PROP_DEFAULT_TIMEOUT = 17,
    /** bool, false. Has the system probe new connections when they are idle. */
    CORVANE_TCP_SERVER_PROP_KEEP_ALIVE = 18,
    /** bool, true. With false, closing a new connection resets it and drops what has not gone out. */
    CORVANE_TCP_SERVER_PROP_LINGER = 19,
    /** bool, false. Whether clients are accepted; open connections go on without it. Unless TLS_START_MODE is 3 it
     *  needs a certificate with its key, or fails with CORVANE_ERR_SERVER_CERTIFICATE. */
    CORVANE_TCP_SERVER_PROP_LISTENING = 20,
    /** text. The address to listen on. Without one all are used, and it reads as the machine's name. Fixed while
     *  listening. */
    CORVANE_TCP_SERVER_PROP_LOCAL_HOST = 21,
    /** int, 0. The port to listen on. With 0 the system picks one, which it then reads as. Fixed while listening. */
    CORVANE_TCP_SERVER_PROP_LOCAL_PORT = 22,
    /** bool, false. Every TLS handshake from now on demands a certificate and raises SSL_CLIENT_AUTHENTICATION. */
    CORVANE_TCP_SERVER_PROP_REQUIRE_CLIENT_CERTIFICATE = 23,
    /** bytes, empty. This and the next four choose the server's certificate, which LISTENING puts to use; see
     *  corvane/certificates.h. */
    CORVANE_TCP_SERVER_PROP_CERT_ENCODED = 24,
    /** bytes, "MY". The store that holds it. */
    CORVANE_TCP_SERVER_PROP_CERT_STORE = 25,
    /** text, "". The store's password. */
    CORVANE_TCP_SERVER_PROP_CERT_STORE_PASSWORD = 26,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_TCP_SERVER_PROP_CERT_STORE_TYPE = 27,
    /** text or NULL. Setting it reads the store and selects the certificate. */
    CORVANE_TCP_SERVER_PROP_CERT_SUBJECT = 28,
    /** int, 0. A corvane_ssl_start_mode; the automatic one means TLS from the first byte. TLS is 1.2 or 1.3. */
    CORVANE_TCP_SERVER_PROP_TLS_START_MODE = 29
};

/** A method that takes a connection id fails with CORVANE_ERR_CONNECTION_ID for one that is not in use. */
enum corvane_tcp_server_method {
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_TCP_SERVER_METHOD_CONFIG = 2,
    /** Closes a connection, after TLS's close_notify where it has TLS. A server that has TLS from the first byte
     *  ignores an unknown id. [0] int: the id. */
    CORVANE_TCP_SERVER_METHOD_DISCONNECT = 3,
    /** Serves everything that is ready, and waits for up to SelectWaitMillis when nothing is. */
    CORVANE_TCP_SERVER_METHOD_DO_EVENTS = 4,
    /** From an event, ends a connection's waiting send with CORVANE_ERR_INTERRUPTED. [0] int: the id. */
    CORVANE_TCP_SERVER_METHOD_INTERRUPT = 5,
    /** Sends data. Fails with CORVANE_ERR_NOT_CONNECTED during a TLS handshake. [0] int: the id. [1] bytes. */
    CORVANE_TCP_SERVER_METHOD_SEND = 6,
    /** Sends a file. Without a timeout its beginning goes at once and the rest as the client reads; READY_TO_SEND
     *  marks its end, and ERROR a later failure. [0] int: the id. [1] text: the file's name. */
    CORVANE_TCP_SERVER_METHOD_SEND_FILE = 7,
    /** Sends a text and CR LF. [0] int: the id. [1] text. */
    CORVANE_TCP_SERVER_METHOD_SEND_LINE = 8,
    /** Stops listening and closes every connection. */
    CORVANE_TCP_SERVER_METHOD_SHUTDOWN = 9,
    /** Starts TLS on a connection in clear text, and drops the data that has not been through DATA_IN. It returns at
     *  once; CONNECTED and READY_TO_SEND follow the handshake. [0] int: the id. */
    CORVANE_TCP_SERVER_METHOD_START_SSL = 10,
    /** CORVANE_METHOD_SOCKET_ACTIVITY serves one socket here. [0] int: the descriptor that is ready. */
    CORVANE_TCP_SERVER_METHOD_SOCKET_ACTIVITY = CORVANE_METHOD_SOCKET_ACTIVITY
};

/** The connections also raise the three events of corvane_event, always; the listener only when asked to. */
enum corvane_tcp_server_event {
    /** A connection is ready for use, after its TLS handshake if it has one. [0] int: the id. [1] int: 0.
     *  [2] text: "OK". */
    CORVANE_TCP_SERVER_EVENT_CONNECTED = 1,
    /** A client has arrived. [0] text: its address. [1] int: its port. [2] bool, in/out: whether to take it. One that
     *  is refused causes no other event. */
    CORVANE_TCP_SERVER_EVENT_CONNECTION_REQUEST = 2,
    /** Data has arrived. [0] int: the id. [1] bytes, without the EOL. [2] bool: false for a piece of an overlong line,
     *  and for the unfinished line before a close. */
    CORVANE_TCP_SERVER_EVENT_DATA_IN = 3,
    /** Raised once for every client that was taken, even one that never got to CONNECTED. [0] int: the id.
     *  [1] int: 0, or the error that ended it. [2] text: "OK", or the description. */
    CORVANE_TCP_SERVER_EVENT_DISCONNECTED = 4,
    /** Something failed outside a call. [0] int: the id, or 0 for the server itself. [1] int: the code. [2] text. */
    CORVANE_TCP_SERVER_EVENT_ERROR = 5,
    /** A connection takes data: it is new, has room again, or has finished its file. [0] int: the id. */
    CORVANE_TCP_SERVER_EVENT_READY_TO_SEND = 6,
    /** A client has shown its certificate. [0] int: the id. [1] bytes: the certificate as one line of base64.
     *  [2] text: its subject. [3] text: its issuer. [4] text: "OK", or why it is not trusted.
     *  [5] bool, in/out: whether to go on; true when it is trusted. */
    CORVANE_TCP_SERVER_EVENT_SSL_CLIENT_AUTHENTICATION = 7,
    /** The progress of a connection's TLS. [0] int: the id. [1] text. */
    CORVANE_TCP_SERVER_EVENT_SSL_STATUS = 8
};

#endif
