/**
 * FTPS: moves files to and from an FTP server (RFC 959), in clear text or with TLS (RFC 4217), and lists its folders.
 *
 * Set REMOTE_HOST, USER and PASSWORD, and call LOGON; every other action logs on by itself when it finds no
 * connection. Set REMOTE_FILE and LOCAL_FILE for DOWNLOAD and UPLOAD; without LOCAL_FILE a download arrives in the
 * TRANSFER event. TRANSFER_MODE starts at 0, which sends no TYPE and leaves the server's default, ASCII for most
 * servers, which may change the line ends of a binary file: set it to CORVANE_FTP_MODE_BINARY for anything but text.
 * The client itself never changes the bytes of a file.
 *
 * SSL_START_MODE 0 (automatic) means AUTH TLS on port 21 and TLS from the first byte on any other port, so a test
 * server on another port wants 2 (explicit) or 3 (none). Data connections use TLS unless SSL_START_MODE is 3 or
 * UseClearDataChannel is on; they take the control connection's certificates, trust and TLS session, which servers
 * require by default. A passive data connection goes out from the control connection's local address, which servers
 * compare; when a connect from there fails at once, ERROR says so and it goes out from any address.
 *
 * Config settings, beside those of corvane/connections.h:
 *
 *   UseEPSV, UseEPRT            bool, False. The extended commands of RFC 2428 (always with UseIPv6).
 *   UseRemoteHostAddressForPassive bool, True. A passive data connection goes to the control connection's server,
 *                               whatever address the PASV or EPSV reply names.
 *   BlockConnectOnPASV          bool, False. Waits for the TCP connect of a passive data connection before the
 *                               transfer command.
 *   PortRange                   text, "". "low-high" or "low": the local ports of an active data connection.
 *   ActiveModePORTAddress       text, "". The whole argument of PORT or EPRT, as it stands.
 *   CalculatePercentDone        bool, 1. SIZE before each download, for TRANSFER's percentages and to tell a
 *                               whole file from a cut one. A SIZE refused with a 5xx leaves the size unknown and
 *                               the percentages at 0; a 4xx fails the download.
 *   AppendToLocalFile           bool, False. A download goes to the end of LOCAL_FILE.
 *   UseModeZ                    bool, FALSE (answered in capitals). Compressed transfers (MODE Z). While
 *                               connected the setting changes only when the server agrees, and Config fails with
 *                               its refusal.
 *   ModeZCompressionLevel       int, 7. Sent with OPTS MODE Z LEVEL.
 *   UseMLSD, UseMLST            bool, False. The listings of RFC 3659: MLSD in place of NLST and LIST, or MLST for
 *                               the one entry of REMOTE_FILE.
 *   FileTimeFormat              text, "M/d/yyyy hh:mm:ss tt". How FILE_TIME shows the local time; "" gives MDTM's
 *                               text as it stands.
 *   UseOldAUTHSSL               bool, False. AUTH SSL in place of AUTH TLS, without PBSZ and PROT.
 *   UseProtWhenImplicit         bool, True. PBSZ 0 and PROT P after logging on in automatic or implicit mode.
 *   UseClearDataChannel         bool, False. PROT C: data connections without TLS.
 *   UseClearChannel             bool, False. CCC after logging on: the control connection goes on in clear text.
 *   SingleLineCommandResponse   bool, False. COMMAND ends at the first reply line, a 1xx one too.
 *   ReuseSSLSessionInDI, ReusePISSLSessionInDI bool, True and False. While either is on, data connections offer
 *                               to resume the control connection's TLS session, which most servers demand.
 *   RealTimeUpload              bool, 0. An upload follows a file that is still growing, and ends once it has not
 *                               grown for RealTimeUploadAgeLimit; TRANSFER's percentages are then -1.
 *   RealTimeUploadAgeLimit      int, 1. Seconds.
 *   DIDataBufferSize            int, 0. The bytes read from LOCAL_FILE for each block of an upload, which are
 *                               16000 until this is set. 0 or less takes OutBufferSize as it stands then (65536
 *                               when that is not positive).
 *   MaxLineLength, InBufferSize, OutBufferSize, MaxTransferRate
 *                               As in corvane/connections.h, but for the data connections; the socket buffers
 *                               default to 262144 bytes. The control connection keeps its defaults.
 *   DILinger, DILingerTime      The Linger and LingerTime of corvane/connections.h, for the data connections.
 *
 * Failures. A refusal gives CORVANE_ERR_FTP_PROTOCOL with "FTP protocol error: " and the reply, and leaves the
 * connection open. A failure of the greeting, of AUTH TLS, of the handshake or of the login closes the connection, so
 * that no password goes out in clear text. A name, path or other text with a line break fails with
 * CORVANE_ERR_FTP_PROTOCOL and "Command contains a line break.", and nothing is sent; COMMAND goes out as it stands.
 * A local file that cannot be opened or written, or a data connection that breaks, fires ERROR once, closes the data
 * connection and still reads the server's final reply, so that the next command gets its own; the action fails
 * with that first code, except where a broken data connection is followed by a refusal within TIMEOUT (such as "452
 * Error writing file" from a server whose disk is full): the refusal is then the action's failure. A LOCAL_FILE that a
 * download cannot create or open for writing gives CORVANE_ERR_FILE_CREATE (CORVANE_ERR_FILE_SEEK when it cannot go to
 * START_BYTE) with "Error opening local file", and a failed write CORVANE_ERR_FILE_WRITE with "Error writing to local
 * file", each followed by the path and the system's reason in brackets; CORVANE_ERR_FTP_LOCAL_FILE is for uploads and
 * for resuming into a missing file. A download that brings fewer bytes than SIZE announced fails in the same way with
 * CORVANE_ERR_FTP_SHORT_DOWNLOAD, whatever the final reply says; what arrived stays in LOCAL_FILE, as after any
 * failed download. Nothing counts as transferred that did not arrive whole. A reply of more than 1 MiB in all its
 * lines fails with CORVANE_ERR_LINE_TOO_LONG and closes the connection. From an event, the methods fail with
 * CORVANE_ERR_FTP_BUSY, except INTERRUPT and ABORT; the transfer at work then fails with CORVANE_ERR_INTERRUPTED
 * and "Interrupted.", and the next action first reads the replies that it still owed. Any wait that fails, a
 * timeout too, gives CORVANE_ERR_INTERRUPTED with "Interrupted." while the connection lives and "Timeout." once it
 * has gone; a QUIT without an answer still succeeds.
 */
#ifndef CORVANE_FTP_H
#define CORVANE_FTP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>

CORVANE_DECLARE_COMPONENT(FTPS);

/** The values of TRANSFER_MODE. */
enum corvane_ftp_transfer_mode {
    /** No TYPE: the server's default. */
    CORVANE_FTP_MODE_DEFAULT = 0,
    /** TYPE A. */
    CORVANE_FTP_MODE_ASCII = 1,
    /** TYPE I: the bytes as they are. */
    CORVANE_FTP_MODE_BINARY = 2
};

/** [0] of PROTOCOL_TRACE. */
enum corvane_ftp_trace_kind {
    /** A command that is sent; PASS and ACCT show "****". */
    CORVANE_FTP_TRACE_COMMAND = 0,
    /** A line from the server. */
    CORVANE_FTP_TRACE_REPLY = 1,
    /** A remark of the component, such as "Connected.". */
    CORVANE_FTP_TRACE_STATUS = 2
};

enum corvane_ftp_property {
    /** text, "". Sent with ACCT after the login when not empty. */
    CORVANE_FTP_PROP_ACCOUNT = 1,
    /** text, write-only. Sends the text as it stands with CR LF, and reads the reply; logs on first when needed. The
     *  empty text sends nothing and reads the next reply. */
    CORVANE_FTP_PROP_COMMAND = 2,
    /** bool, false. Setting it true connects, greets and, in explicit mode, secures the connection and logs in
     *  (nothing when connected already); false closes at once, without QUIT. */
    CORVANE_FTP_PROP_CONNECTED = 3,
    /** int, read-only. The entries of the last listing. */
    CORVANE_FTP_PROP_DIR_ENTRY_COUNT = 4,
    /** text, read-only, array. The listing line of an entry. A bad index gives CORVANE_ERR_INVALID_INDEX. */
    CORVANE_FTP_PROP_DIR_ENTRY_TEXT = 5,
    /** text, read-only, array. The name of an entry, with the blanks that it may begin with; a link's name holds
     *  " -> " and its target. */
    CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME = 6,
    /** int64, read-only, array. The size of an entry, or 0 (a device file's too). A bad index gives a pointer to
     *  a 0. */
    CORVANE_FTP_PROP_DIR_ENTRY_FILE_SIZE = 7,
    /** text, read-only, array. The time of an entry as the listing gives it. */
    CORVANE_FTP_PROP_DIR_ENTRY_FILE_TIME = 8,
    /** bool, read-only, array. Whether an entry is a folder; MLSD's "cdir" and "pdir" are not. A bad index gives 0. */
    CORVANE_FTP_PROP_DIR_ENTRY_IS_DIR = 9,
    /** bool, read-only. NLST of REMOTE_FILE found something; it replaces the entries. It logs on first when needed,
     *  and is false for an empty REMOTE_FILE. */
    CORVANE_FTP_PROP_FILE_EXISTS = 10,
    /** int64, read-only. SIZE of REMOTE_FILE, or a pointer to a 0 with the failure as the last error. */
    CORVANE_FTP_PROP_FILE_SIZE = 11,
    /** text, read-only. MDTM of REMOTE_FILE in the local time by FileTimeFormat, or "" with the failure as the last
     *  error. */
    CORVANE_FTP_PROP_FILE_TIME = 12,
    /** bool, false. Accepted and ignored. */
    CORVANE_FTP_PROP_FIREWALL_AUTO_DETECT = 13,
    /** int, 0. A corvane_firewall_type; it also sets FIREWALL_PORT to that type's port. */
    CORVANE_FTP_PROP_FIREWALL_TYPE = 14,
    /** text, "". The firewall's address. */
    CORVANE_FTP_PROP_FIREWALL_HOST = 15,
    /** text, "". */
    CORVANE_FTP_PROP_FIREWALL_PASSWORD = 16,
    /** int, 0. */
    CORVANE_FTP_PROP_FIREWALL_PORT = 17,
    /** text, "". */
    CORVANE_FTP_PROP_FIREWALL_USER = 18,
    /** bool, read-only, true. Whether no action is at work. */
    CORVANE_FTP_PROP_IDLE = 19,
    /** text, read-only. The last line from the server. */
    CORVANE_FTP_PROP_LAST_REPLY = 20,
    /** text, "". The local file of downloads and uploads. */
    CORVANE_FTP_PROP_LOCAL_FILE = 21,
    /** text. The local address to bind to. */
    CORVANE_FTP_PROP_LOCAL_HOST = 22,
    /** bool, false. A download may replace an existing LOCAL_FILE; else it fails with CORVANE_ERR_FTP_FILE_EXISTS. */
    CORVANE_FTP_PROP_OVERWRITE = 23,
    /** bool, true. Passive (PASV or EPSV) or active (PORT or EPRT) data connections. */
    CORVANE_FTP_PROP_PASSIVE = 24,
    /** text, "". */
    CORVANE_FTP_PROP_PASSWORD = 25,
    /** text, "". The file or folder of the actions. */
    CORVANE_FTP_PROP_REMOTE_FILE = 26,
    /** text, "". The server's address. */
    CORVANE_FTP_PROP_REMOTE_HOST = 27,
    /** text, "". Set: CWD (CDUP for "..") when connected, else at the next logon; a refusal keeps the old value.
     *  Get: PWD when connected, else the stored value; a refused PWD keeps that value, with the failure as the last
     *  error. CORVANE_ERR_FTP_BUSY from an event. */
    CORVANE_FTP_PROP_REMOTE_PATH = 28,
    /** int, 21. */
    CORVANE_FTP_PROP_REMOTE_PORT = 29,
    /** bytes. A server certificate accepted even when its check fails. */
    CORVANE_FTP_PROP_SSL_ACCEPT_SERVER_CERT = 30,
    /** bytes. The client certificate chosen from the store. */
    CORVANE_FTP_PROP_SSL_CERT_ENCODED = 31,
    /** bytes, "MY". */
    CORVANE_FTP_PROP_SSL_CERT_STORE = 32,
    /** text, "". */
    CORVANE_FTP_PROP_SSL_CERT_STORE_PASSWORD = 33,
    /** int, 0. */
    CORVANE_FTP_PROP_SSL_CERT_STORE_TYPE = 34,
    /** text, "". Chooses the client certificate. */
    CORVANE_FTP_PROP_SSL_CERT_SUBJECT = 35,
    /** bytes, read-only. The server's certificate of the last handshake. */
    CORVANE_FTP_PROP_SSL_SERVER_CERT = 36,
    /** int, 0. A corvane_ssl_start_mode: automatic, implicit, explicit (AUTH TLS) or none. */
    CORVANE_FTP_PROP_SSL_START_MODE = 37,
    /** text, "". A restart offset in decimal, sent with REST before each download and upload (not before a
     *  listing); it stays set. Resuming a download needs OVERWRITE, and into a missing LOCAL_FILE fails with
     *  CORVANE_ERR_FTP_LOCAL_FILE. */
    CORVANE_FTP_PROP_START_BYTE = 38,
    /** int, 60. Seconds. */
    CORVANE_FTP_PROP_TIMEOUT = 39,
    /** int, 0. A corvane_ftp_transfer_mode; set while connected, it sends TYPE and changes only on success. */
    CORVANE_FTP_PROP_TRANSFER_MODE = 40,
    /** text, "". */
    CORVANE_FTP_PROP_USER = 41
};

enum corvane_ftp_method {
    /** ABOR, after Telnet's interrupt and Synch (IAC IP, IAC DM as urgent data; plain bytes under TLS). From an event
     *  of a transfer, it ends that transfer, which fails with CORVANE_ERR_INTERRUPTED. */
    CORVANE_FTP_METHOD_ABORT = 2,
    /** APPE REMOTE_FILE from LOCAL_FILE. */
    CORVANE_FTP_METHOD_APPEND = 3,
    /** [0] text: a setting, "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_FTP_METHOD_CONFIG = 4,
    /** [0] text: the file to delete, which becomes REMOTE_FILE. */
    CORVANE_FTP_METHOD_DELETE_FILE = 5,
    CORVANE_FTP_METHOD_DO_EVENTS = 6,
    /** RETR REMOTE_FILE into LOCAL_FILE, or into TRANSFER events. LOCAL_FILE is touched only once the server has
     *  agreed. Fewer bytes than SIZE announced fail with CORVANE_ERR_FTP_SHORT_DOWNLOAD. */
    CORVANE_FTP_METHOD_DOWNLOAD = 7,
    /** Ends the action at work with CORVANE_ERR_INTERRUPTED. */
    CORVANE_FTP_METHOD_INTERRUPT = 8,
    /** NLST of REMOTE_FILE into the directory entries. */
    CORVANE_FTP_METHOD_LIST_DIRECTORY = 9,
    /** LIST of REMOTE_FILE into the directory entries. */
    CORVANE_FTP_METHOD_LIST_DIRECTORY_LONG = 10,
    /** QUIT, and closes. */
    CORVANE_FTP_METHOD_LOGOFF = 11,
    /** Connects, secures the connection by SSL_START_MODE, logs in, and sends TYPE, MODE Z, PBSZ and PROT, CCC and
     *  CWD as the settings ask. */
    CORVANE_FTP_METHOD_LOGON = 12,
    /** [0] text: the folder, which becomes REMOTE_FILE. */
    CORVANE_FTP_METHOD_MAKE_DIRECTORY = 13,
    /** [0] text: the folder, which becomes REMOTE_FILE. */
    CORVANE_FTP_METHOD_REMOVE_DIRECTORY = 14,
    /** [0] text: the new name of REMOTE_FILE. */
    CORVANE_FTP_METHOD_RENAME_FILE = 15,
    /** STOU from LOCAL_FILE; with REMOTE_FILE as the name the server may take. */
    CORVANE_FTP_METHOD_STORE_UNIQUE = 18,
    /** STOR REMOTE_FILE from LOCAL_FILE. */
    CORVANE_FTP_METHOD_UPLOAD = 19
};

enum corvane_ftp_event {
    /** [0] text: the event. [1] int: its code. [2] text: a description. */
    CORVANE_FTP_EVENT_CONNECTION_STATUS = 1,
    /** A listing line. [0] text: the line. [1] text: the name. [2] bool: whether it is a folder. [3] int64: the size.
     *  [4] text: the time as the listing gives it. */
    CORVANE_FTP_EVENT_DIR_ENTRY = 2,
    /** [0] int: the direction, 0 for an upload, 1 for a download or listing. */
    CORVANE_FTP_EVENT_END_TRANSFER = 3,
    /** [0] int: a code of corvane/errors.h. [1] text: a description; after a failed TLS handshake it ends with
     *  OpenSSL's messages. */
    CORVANE_FTP_EVENT_ERROR = 4,
    /** [0] int: a corvane_ftp_trace_kind. [1] text: the line. */
    CORVANE_FTP_EVENT_PROTOCOL_TRACE = 5,
    /** The server's certificate has been checked. A data connection that shows the control connection's certificate
     *  raises none. [0] bytes: the certificate.
     *  [1] text: its subject. [2] text: its issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_FTP_EVENT_SSL_SERVER_AUTHENTICATION = 6,
    /** [0] text: a message about TLS; those of a data connection begin with "[DI] ". */
    CORVANE_FTP_EVENT_SSL_STATUS = 7,
    /** The data connection is up, and the server has taken the command. [0] int: the direction. */
    CORVANE_FTP_EVENT_START_TRANSFER = 8,
    /** [0] int: the direction. [1] int64: the bytes so far, from START_BYTE on, uncompressed. [2] int: the
     *  percentage, 0 to 100, or 0 when the size is unknown. [3] bytes: the data of a download without LOCAL_FILE,
     *  else empty. */
    CORVANE_FTP_EVENT_TRANSFER = 9
};

#endif
