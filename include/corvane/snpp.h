/**
 * SNPPS: sends pages over SNPP (RFC 1861, level 1).
 *
 * Set REMOTE_HOST, PAGER_ID and MESSAGE, and call SEND_PAGE: it connects when there is no connection, logs in (LOGI)
 * when the setting LoginId is set, names the caller (CALL) when CALLER_ID is set, and then sends PAGE, DATA with the
 * message, and SEND. The connection stays open for the next page until DISCONNECT. SNPP has no command that starts
 * TLS: by default the client connects to port 444 with TLS from the first byte; SSL_START_MODE EXPLICIT or NONE
 * connects in clear text, at every connect.
 *
 * Config settings, beside those of corvane/connections.h (here lines end at CR LF only):
 *
 *   LoginId                      text, "". The argument of LOGI: the login id, and a blank and the password when one
 *                                is needed. What follows the login id shows as "****" in the trace and RecordToFile.
 *
 * Failures. A refused or unexpected reply gives CORVANE_ERR_SNPP_PROTOCOL with the server's line and leaves the
 * connection open. A reply is one line, or a block of lines that begins with a code and "-" ("250-...") and ends at
 * the first line whose code a blank follows, the line that judges it and that LAST_REPLY shows; help replies (214) and
 * 1xx replies before it are skipped, and 2xx, 3xx, 8xx and 9xx are success. A reply of more than 1 MiB in all its
 * lines fails with CORVANE_ERR_LINE_TOO_LONG and closes the connection. When a page fails after the server took its
 * pager, or may have taken it (an answer to PAGE that did not come in time), the next SEND_PAGE on that connection
 * first sends RESE, and then LOGI and CALL again, so that the server forgets that pager. A failure before the login
 * (the greeting, the handshake) closes the connection, and so does one between the server's answer to DATA and the end
 * of the message, where the server would take any later command for a line of the message. A text that would go into a
 * command line with a CR or LF in it (PAGER_ID, CALLER_ID, LoginId) fails with CORVANE_ERR_SNPP_PROTOCOL and "Command
 * contains a line break.", and nothing is sent; COMMAND goes out as it stands. From an event, the methods and the
 * properties that act fail with CORVANE_ERR_SNPP_BUSY; INTERRUPT works, and the method at work then fails with
 * CORVANE_ERR_INTERRUPTED, and the reply that it did not read is dropped by the next one.
 */
#ifndef CORVANE_SNPP_H
#define CORVANE_SNPP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>

CORVANE_DECLARE_COMPONENT(SNPPS);

enum corvane_snpp_property {
    /** text, "". The caller's id, sent with CALL after the login; "" for none. */
    CORVANE_SNPP_PROP_CALLER_ID = 1,
    /** text, write-only. Sends the text as it is with CR LF, and reads its reply; "" only reads the next reply. The
     *  password of LOGI shows as "****" in the trace and in RecordToFile. */
    CORVANE_SNPP_PROP_COMMAND = 2,
    /** bool, false. Setting it to true runs CONNECT; false closes the connection at once, without QUIT. */
    CORVANE_SNPP_PROP_CONNECTED = 3,
    /** bool, false. Setting it does nothing. */
    CORVANE_SNPP_PROP_FIREWALL_AUTO_DETECT = 4,
    /** int, 0. A corvane_firewall_type. Setting it sets FIREWALL_PORT to that kind's usual port. */
    CORVANE_SNPP_PROP_FIREWALL_TYPE = 5,
    /** text, "". The proxy. A name is looked up at once, and reads back as its address. */
    CORVANE_SNPP_PROP_FIREWALL_HOST = 6,
    /** text, "". The password for the proxy, cut to 255 bytes. */
    CORVANE_SNPP_PROP_FIREWALL_PASSWORD = 7,
    /** int, 0. The proxy's port. */
    CORVANE_SNPP_PROP_FIREWALL_PORT = 8,
    /** text, "". The user for the proxy, cut to 255 bytes. */
    CORVANE_SNPP_PROP_FIREWALL_USER = 9,
    /** bool, read-only. Whether no method is at work. */
    CORVANE_SNPP_PROP_IDLE = 10,
    /** text, read-only. The last line that the server sent. */
    CORVANE_SNPP_PROP_LAST_REPLY = 11,
    /** text. The local address to connect from. */
    CORVANE_SNPP_PROP_LOCAL_HOST = 12,
    /** text, "". The message of the page. Its lines that start with "." go out with another in front, so that only
     *  the final "." can end it. */
    CORVANE_SNPP_PROP_MESSAGE = 13,
    /** text, "". The pager to page, the whole argument of PAGE. */
    CORVANE_SNPP_PROP_PAGER_ID = 14,
    /** text, "". The server, whose certificate must bear this name. Without a proxy it is looked up at once, and reads
     *  back as its address. */
    CORVANE_SNPP_PROP_REMOTE_HOST = 15,
    /** int, 444. The server's port. While connected, setting it fails with CORVANE_ERR_REMOTE_PORT_LOCKED. */
    CORVANE_SNPP_PROP_REMOTE_PORT = 16,
    /** bytes, empty. A server certificate to accept although it does not verify. */
    CORVANE_SNPP_PROP_SSL_ACCEPT_SERVER_CERT = 17,
    /** bytes, empty. The client's certificate. See corvane/certificates.h for this and the next four. */
    CORVANE_SNPP_PROP_SSL_CERT_ENCODED = 18,
    /** bytes, "MY". The store that holds it. */
    CORVANE_SNPP_PROP_SSL_CERT_STORE = 19,
    /** text, "". The store's password. */
    CORVANE_SNPP_PROP_SSL_CERT_STORE_PASSWORD = 20,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_SNPP_PROP_SSL_CERT_STORE_TYPE = 21,
    /** text, "". Setting it reads the store and selects the certificate. */
    CORVANE_SNPP_PROP_SSL_CERT_SUBJECT = 22,
    /** bytes, read-only. The server's certificate of the last handshake. */
    CORVANE_SNPP_PROP_SSL_SERVER_CERT = 23,
    /** int, 0. A corvane_ssl_start_mode for the next connect: AUTOMATIC and IMPLICIT mean TLS from the first byte,
     *  EXPLICIT and NONE a connection in clear text. */
    CORVANE_SNPP_PROP_SSL_START_MODE = 24,
    /** int, 60. How many seconds to wait for the server; 0 for no limit. Then the method fails with
     *  CORVANE_ERR_INTERRUPTED and "Timeout.". */
    CORVANE_SNPP_PROP_TIMEOUT = 25
};

enum corvane_snpp_method {
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_SNPP_METHOD_CONFIG = 2,
    /** Connects and reads the greeting unless connected, then sends LOGI and CALL when they are set. */
    CORVANE_SNPP_METHOD_CONNECT = 3,
    /** Says QUIT and closes the connection. */
    CORVANE_SNPP_METHOD_DISCONNECT = 4,
    /** Waits a moment and serves the connection. */
    CORVANE_SNPP_METHOD_DO_EVENTS = 5,
    /** Makes the method that is at work fail with CORVANE_ERR_INTERRUPTED and "Interrupted.". */
    CORVANE_SNPP_METHOD_INTERRUPT = 6,
    /** Empties CALLER_ID, MESSAGE, PAGER_ID and the setting LoginId. Sends nothing. */
    CORVANE_SNPP_METHOD_RESET = 7,
    /** Sends the page; see the top of this header. Fails with CORVANE_ERR_SNPP_NO_PAGER when PAGER_ID is "", after
     *  connecting. */
    CORVANE_SNPP_METHOD_SEND_PAGE = 8
};

enum corvane_snpp_event {
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_SNPP_EVENT_CONNECTION_STATUS = 1,
    /** A failure beside the method's own: the connection failed or broke (CORVANE_ERR_SNPP_CONNECTION). [0] int: the
     *  code. [1] text: its description. */
    CORVANE_SNPP_EVENT_ERROR = 2,
    /** The dialogue. [0] int: 0 for a command sent, 1 for a reply line, 2 for a remark ("Connecting to SNPP server.",
     *  "Connected.", "Disconnected.", "Forcing disconnection from SNPP server."). [1] text. The message is not
     *  shown. */
    CORVANE_SNPP_EVENT_PROTOCOL_TRACE = 3,
    /** The verdict on the server's certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: "OK" or what is wrong. [4] bool, in/out: accept it. */
    CORVANE_SNPP_EVENT_SSL_SERVER_AUTHENTICATION = 4,
    /** Progress of TLS. [0] text. */
    CORVANE_SNPP_EVENT_SSL_STATUS = 5
};

#endif
