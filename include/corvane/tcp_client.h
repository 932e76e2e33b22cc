/**
 * DUVariZ: a TCP client, with TLS from the first byte unless START_MODE says otherwise.
 *
 * It sends bytes, lines and files. What it receives arrives as DATA_IN events, during DO_EVENTS or any method that
 * waits, or line by line from GET_LINE. With TIMEOUT 0 no method waits: CONNECT only starts, SEND makes one attempt,
 * and events tell the rest.
 *
 * Its Config settings are those of corvane/connections.h.
 */
#ifndef CORVANE_TCP_CLIENT_H
#define CORVANE_TCP_CLIENT_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>

CORVANE_DECLARE_COMPONENT(DUVariZ);

enum corvane_tcp_client_property {
    /** bool, true. While it is off nothing is read, so the peer is held back and its close is not noticed. A close, a
     *  connect that waits and, outside line mode, a send that waits switch it on. */
    CORVANE_TCP_CLIENT_PROP_ACCEPT_DATA = 1,
    /** int, read-only. How many bytes the last SEND, SEND_LINE or SEND_FILE got out. */
    CORVANE_TCP_CLIENT_PROP_LAST_SEND_COUNT = 2,
    /** bool, false. Whether data can move. Setting it connects to REMOTE_HOST and REMOTE_PORT, or disconnects. */
    CORVANE_TCP_CLIENT_PROP_CONNECTED = 3,
    /** bytes, write-only. Setting it is SEND. */
    CORVANE_TCP_CLIENT_PROP_OUTGOING_DATA = 4,
    /** bytes, empty. Received data is cut into lines at this sequence; when empty it is delivered as it comes. */
    CORVANE_TCP_CLIENT_PROP_EOL = 5,
    /** bool, false. Setting it does nothing. */
    CORVANE_TCP_CLIENT_PROP_FIREWALL_AUTO_DETECT = 6,
    /** int, 0. A corvane_firewall_type. */
    CORVANE_TCP_CLIENT_PROP_FIREWALL_TYPE = 7,
    /** text, "". The proxy. A name is looked up at once, and reads back as its IPv4 address. */
    CORVANE_TCP_CLIENT_PROP_FIREWALL_HOST = 8,
    /** text, "". The password for the proxy, cut to 255 bytes. */
    CORVANE_TCP_CLIENT_PROP_FIREWALL_PASSWORD = 9,
    /** int, 0. The proxy's port. Set it after FIREWALL_TYPE. */
    CORVANE_TCP_CLIENT_PROP_FIREWALL_PORT = 10,
    /** text, "". The user for the proxy, cut to 255 bytes. */
    CORVANE_TCP_CLIENT_PROP_FIREWALL_USER = 11,
    /** bool, false. The system probes an idle connection. */
    CORVANE_TCP_CLIENT_PROP_KEEP_ALIVE = 12,
    /** bool, true. Off makes a close reset the connection. */
    CORVANE_TCP_CLIENT_PROP_LINGER = 13,
    /** text, the machine's name. The address to connect from; while connected, the one in use. */
    CORVANE_TCP_CLIENT_PROP_LOCAL_HOST = 14,
    /** int, 0 for any. The port to connect from; while there is a connection, the one in use, and fixed. */
    CORVANE_TCP_CLIENT_PROP_LOCAL_PORT = 15,
    /** text, "". A name is looked up at once and reads back as its address, unless a firewall is set. The server's
     *  certificate must bear the text given here. Fixed while there is a connection. */
    CORVANE_TCP_CLIENT_PROP_REMOTE_HOST = 16,
    /** int, 0. The server's port. Fixed while there is a connection. */
    CORVANE_TCP_CLIENT_PROP_REMOTE_PORT = 17,
    /** bool, false. Lines end at CR, LF, CR LF or LF CR, and reading stops after each until the next GET_LINE.
     *  Switching it off empties EOL. */
    CORVANE_TCP_CLIENT_PROP_LINE_MODE = 18,
    /** bytes, empty. A server certificate (DER, PEM or base64) to trust whatever its chain. Its name is still
     *  checked. */
    CORVANE_TCP_CLIENT_PROP_ACCEPTED_SERVER_CERT = 19,
    /** bytes. This and the next four choose the client's certificate; see corvane/certificates.h. */
    CORVANE_TCP_CLIENT_PROP_CERT_ENCODED = 20,
    /** bytes, "MY". The store that holds it. */
    CORVANE_TCP_CLIENT_PROP_CERT_STORE = 21,
    /** text, "". The store's password. */
    CORVANE_TCP_CLIENT_PROP_CERT_STORE_PASSWORD = 22,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_TCP_CLIENT_PROP_CERT_STORE_TYPE = 23,
    /** text or NULL. Setting it reads the store and selects the certificate. */
    CORVANE_TCP_CLIENT_PROP_CERT_SUBJECT = 24,
    /** bytes, read-only. The server's certificate of the last handshake, as PEM. */
    CORVANE_TCP_CLIENT_PROP_SERVER_CERT = 25,
    /** int, 0. A corvane_ssl_start_mode, for the next connect. AUTOMATIC means IMPLICIT. */
    CORVANE_TCP_CLIENT_PROP_START_MODE = 26,
    /** int, 60. Seconds without traffic after which a wait fails. With 0 nothing waits; a negative one never fails. */
    CORVANE_TCP_CLIENT_PROP_TIMEOUT = 27
};

enum corvane_tcp_client_method {
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_TCP_CLIENT_METHOD_CONFIG = 2,
    /** Connects, through any proxy and handshake. [0] text: the host. [1] int: the port. */
    CORVANE_TCP_CLIENT_METHOD_CONNECT = 3,
    /** Delivers what has arrived and closes; from DATA_IN, once that has returned. With TIMEOUT 0, a connection over
     *  TLS still needs DO_EVENTS for about a second, and longer while a slow peer has not taken the last 16 KiB sent.
     */
    CORVANE_TCP_CLIENT_METHOD_DISCONNECT = 4,
    /** Raises the events that are due, or sleeps for at most SelectWaitMillis until one is. */
    CORVANE_TCP_CLIENT_METHOD_DO_EVENTS = 5,
    /** Waits for the next line, and leaves LINE_MODE on. [0] text, out: the line without its end. Fails with
     *  CORVANE_ERR_INTERRUPTED and "Disconnected." when the connection ends first. Not for use from DATA_IN. */
    CORVANE_TCP_CLIENT_METHOD_GET_LINE = 6,
    /** From an event: makes the method that is running fail. */
    CORVANE_TCP_CLIENT_METHOD_INTERRUPT = 7,
    /** Sends data. [0] bytes. With TIMEOUT 0 it may fail with CORVANE_ERR_WOULD_BLOCK after LAST_SEND_COUNT bytes: send
     *  the rest on READY_TO_SEND. */
    CORVANE_TCP_CLIENT_METHOD_SEND = 8,
    /** Sends a file. [0] text: its name. Fails with CORVANE_ERR_MUST_BLOCK when TIMEOUT is 0. */
    CORVANE_TCP_CLIENT_METHOD_SEND_FILE = 9,
    /** Sends a text as it is, and CR LF. [0] text. */
    CORVANE_TCP_CLIENT_METHOD_SEND_LINE = 10,
    /** Starts TLS on the open connection, or else a TLS connection, and returns at once. Clear text not yet
     *  delivered is dropped. A second CONNECTED event gives the result; a send that waits, waits for it. */
    CORVANE_TCP_CLIENT_METHOD_START_SSL = 13
};

enum corvane_tcp_client_event {
    /** A connect or START_SSL has ended. [0] int: 0 or the error code. [1] text: "OK" or the error text. */
    CORVANE_TCP_CLIENT_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_TCP_CLIENT_EVENT_CONNECTION_STATUS = 2,
    /** Data has arrived. [0] bytes: a line without its end, or what came. [1] bool: false for a piece of a line that is
     *  longer than MaxLineLength, and for the unfinished line at a close. */
    CORVANE_TCP_CLIENT_EVENT_DATA_IN = 3,
    /** The connection has ended. [0] int: 0 for an orderly close, or the error code. [1] text: its description. */
    CORVANE_TCP_CLIENT_EVENT_DISCONNECTED = 4,
    /** The socket, the proxy or TLS has failed. [0] int: the code. [1] text: its description, which after a failed
     *  TLS handshake ends with OpenSSL's messages. */
    CORVANE_TCP_CLIENT_EVENT_ERROR = 5,
    /** Data can be sent: after CONNECTED, and after CORVANE_ERR_WOULD_BLOCK. */
    CORVANE_TCP_CLIENT_EVENT_READY_TO_SEND = 6,
    /** The verdict on the server's certificate. [0] bytes: the certificate as PEM. [1] text: its subject. [2] text: its
     *  issuer. [3] text: "OK" or what is wrong. [4] bool, in/out: accept it. */
    CORVANE_TCP_CLIENT_EVENT_SSL_SERVER_AUTHENTICATION = 7,
    /** Progress of TLS, with each read and write. [0] text. */
    CORVANE_TCP_CLIENT_EVENT_SSL_STATUS = 8
};

#endif
