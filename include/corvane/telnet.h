/**
 * TelnetS: a Telnet client (RFC 854, RFC 855), by default over TLS on port 992.
 *
 * CONNECT reaches REMOTE_PORT of a host. What the server sends arrives as DATA_IN with Telnet's commands taken out:
 * each command, option request (DO, DONT, WILL, WONT) and subnegotiation comes as an event of its own, during
 * DO_EVENTS or any method that waits. The component answers no request by itself: the host answers through DO_OPTION,
 * DONT_OPTION, WILL_OPTION, WONT_OPTION and DO_SUB_OPTION. TLS starts with the connection unless SSL_START_MODE is
 * EXPLICIT or NONE, which both connect in clear text, as a plain Telnet server on port 23 needs.
 *
 * TIMEOUT starts at 0: then nothing waits but CONNECT, which waits with no limit. A send makes one attempt and may fail
 * with CORVANE_ERR_WOULD_BLOCK after BYTES_SENT bytes: send the rest on READY_TO_SEND. A command or answer that went
 * out in part is completed before any later write; until then data fails with CORVANE_ERR_WOULD_BLOCK after 0 bytes,
 * or with a TIMEOUT waits for it.
 *
 * Its Config settings are those of corvane/connections.h.
 */
#ifndef CORVANE_TELNET_H
#define CORVANE_TELNET_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>

CORVANE_DECLARE_COMPONENT(TelnetS);

enum corvane_telnet_property {
    /** bool, true. While it is off nothing is read, so the peer is held back. */
    CORVANE_TELNET_PROP_ACCEPT_DATA = 1,
    /** int, read-only. How many bytes of its own the last DATA_TO_SEND, SEND or URGENT_DATA got out. */
    CORVANE_TELNET_PROP_BYTES_SENT = 2,
    /** int, write-only. Writes IAC and the low byte, such as 246 for Are You There. */
    CORVANE_TELNET_PROP_COMMAND = 3,
    /** bool, false. Whether data can move. Setting it connects to REMOTE_HOST and REMOTE_PORT (with TIMEOUT 0 it only
     *  starts, and CONNECTED follows), or closes the connection at once. */
    CORVANE_TELNET_PROP_CONNECTED = 4,
    /** bytes, write-only. Setting it is SEND. */
    CORVANE_TELNET_PROP_DATA_TO_SEND = 5,
    /** int, write-only. Writes IAC DONT and the low byte. */
    CORVANE_TELNET_PROP_DONT_OPTION = 6,
    /** int, write-only. Writes IAC DO and the low byte. */
    CORVANE_TELNET_PROP_DO_OPTION = 7,
    /** bytes, write-only. Writes IAC SB, the bytes (the option code first) and IAC SE, all of them; an IAC among them
     *  is not doubled. */
    CORVANE_TELNET_PROP_DO_SUB_OPTION = 8,
    /** bool, false. Setting it does nothing. */
    CORVANE_TELNET_PROP_FIREWALL_AUTO_DETECT = 9,
    /** int, 0. A corvane_firewall_type. Setting it sets FIREWALL_PORT to that kind's usual port. */
    CORVANE_TELNET_PROP_FIREWALL_TYPE = 10,
    /** text, "". The proxy. A name is looked up at once, and reads back as its address. */
    CORVANE_TELNET_PROP_FIREWALL_HOST = 11,
    /** text, "". The password for the proxy, cut to 255 bytes. */
    CORVANE_TELNET_PROP_FIREWALL_PASSWORD = 12,
    /** int, 0. The proxy's port. */
    CORVANE_TELNET_PROP_FIREWALL_PORT = 13,
    /** text, "". The user for the proxy, cut to 255 bytes. */
    CORVANE_TELNET_PROP_FIREWALL_USER = 14,
    /** bool, false. The system probes an idle connection. */
    CORVANE_TELNET_PROP_KEEP_ALIVE = 15,
    /** bool, true. Off makes a close reset the connection. */
    CORVANE_TELNET_PROP_LINGER = 16,
    /** text, the machine's name. The address to connect from; while connected, the one in use. */
    CORVANE_TELNET_PROP_LOCAL_HOST = 17,
    /** int, 0 for any. The port to connect from; while there is a connection, the one in use, and fixed. */
    CORVANE_TELNET_PROP_LOCAL_PORT = 18,
    /** text, "". The server, whose certificate must bear this name. Without a proxy it is looked up at once, and reads
     *  back as its address. */
    CORVANE_TELNET_PROP_REMOTE_HOST = 19,
    /** int, 992. The server's port. Fixed while there is a connection. */
    CORVANE_TELNET_PROP_REMOTE_PORT = 20,
    /** bytes, empty. A server certificate to accept although it does not verify. */
    CORVANE_TELNET_PROP_SSL_ACCEPT_SERVER_CERT = 21,
    /** bytes, empty. The client's certificate. See corvane/certificates.h for this and the next four. */
    CORVANE_TELNET_PROP_SSL_CERT_ENCODED = 22,
    /** bytes, "MY". The store that holds it. */
    CORVANE_TELNET_PROP_SSL_CERT_STORE = 23,
    /** text, "". The store's password. */
    CORVANE_TELNET_PROP_SSL_CERT_STORE_PASSWORD = 24,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_TELNET_PROP_SSL_CERT_STORE_TYPE = 25,
    /** text, "". Setting it reads the store and selects the certificate. */
    CORVANE_TELNET_PROP_SSL_CERT_SUBJECT = 26,
    /** bytes, read-only. The server's certificate of the last handshake. */
    CORVANE_TELNET_PROP_SSL_SERVER_CERT = 27,
    /** int, 0. A corvane_ssl_start_mode for the next connect: AUTOMATIC and IMPLICIT mean TLS from the first byte,
     *  EXPLICIT and NONE a connection in clear text. */
    CORVANE_TELNET_PROP_SSL_START_MODE = 28,
    /** int, 0. Seconds that CONNECT and SEND may wait, each from its start; 0 for no waiting. */
    CORVANE_TELNET_PROP_TIMEOUT = 29,
    /** bool, false. Everything received goes to DATA_IN as it came, commands and all. */
    CORVANE_TELNET_PROP_TRANSPARENT = 30,
    /** bytes, write-only. Sends the bytes as urgent data; over TLS they go as ordinary data. */
    CORVANE_TELNET_PROP_URGENT_DATA = 31,
    /** int, write-only. Writes IAC WILL and the low byte. */
    CORVANE_TELNET_PROP_WILL_OPTION = 32,
    /** int, write-only. Writes IAC WONT and the low byte. */
    CORVANE_TELNET_PROP_WONT_OPTION = 33
};

enum corvane_telnet_method {
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_TELNET_METHOD_CONFIG = 2,
    /** Connects to a host at REMOTE_PORT and waits for it. [0] text: the host. */
    CORVANE_TELNET_METHOD_CONNECT = 3,
    /** Delivers what has arrived, and closes the connection without waiting. */
    CORVANE_TELNET_METHOD_DISCONNECT = 4,
    /** Raises the events that are due, or sleeps for at most SelectWaitMillis until one is. */
    CORVANE_TELNET_METHOD_DO_EVENTS = 5,
    /** Sends data as it is; the host doubles any IAC (255) in it. [0] bytes. */
    CORVANE_TELNET_METHOD_SEND = 6
};

enum corvane_telnet_event {
    /** IAC and a command that is no option request, such as 241 (NOP) or 242 (Data Mark). [0] int: the command. */
    CORVANE_TELNET_EVENT_COMMAND = 1,
    /** A connect has ended. [0] int: 0 or the error code. [1] text: "OK" or the error text. */
    CORVANE_TELNET_EVENT_CONNECTED = 2,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_TELNET_EVENT_CONNECTION_STATUS = 3,
    /** Data without commands. A doubled IAC arrives alone, as the one byte 255. [0] bytes. */
    CORVANE_TELNET_EVENT_DATA_IN = 4,
    /** The connection has ended. [0] int: 0 for an orderly close, or the error code. [1] text: its description. */
    CORVANE_TELNET_EVENT_DISCONNECTED = 5,
    /** IAC DO. [0] int: the option. */
    CORVANE_TELNET_EVENT_DO = 6,
    /** IAC DONT. [0] int: the option. */
    CORVANE_TELNET_EVENT_DONT = 7,
    /** A failure beside a method's own, among them CORVANE_ERR_TELNET_SUBOPTION_TOO_LONG for each byte of a
     *  subnegotiation beyond 1020. [0] int: the code. [1] text: its description. */
    CORVANE_TELNET_EVENT_ERROR = 8,
    /** Data can be sent: after CONNECTED, and after CORVANE_ERR_WOULD_BLOCK. */
    CORVANE_TELNET_EVENT_READY_TO_SEND = 9,
    /** The verdict on the server's certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: "OK" or what is wrong. [4] bool, in/out: accept it. */
    CORVANE_TELNET_EVENT_SSL_SERVER_AUTHENTICATION = 10,
    /** Progress of TLS. [0] text. */
    CORVANE_TELNET_EVENT_SSL_STATUS = 11,
    /** IAC SB ... IAC SE, which only IAC SE ends. [0] bytes: the option code and the parameters as received (a doubled
     *  IAC stays doubled), at most 1020 bytes. */
    CORVANE_TELNET_EVENT_SUB_OPTION = 12,
    /** IAC WILL. [0] int: the option. */
    CORVANE_TELNET_EVENT_WILL = 13,
    /** IAC WONT. [0] int: the option. */
    CORVANE_TELNET_EVENT_WONT = 14
};

#endif
