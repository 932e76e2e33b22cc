/**
 * What all components with a connection share: waiting, proxies, TLS, and their Config settings.
 *
 * Waiting. A method that waits raises its events from there, and fails with CORVANE_ERR_INTERRUPTED and "Timeout." when
 * nothing has been sent or received for TIMEOUT, or with "Interrupted." after INTERRUPT from an event. The mail
 * components say "Interrupted." for both.
 *
 *   SelectWaitMillis        int, 20. How long DO_EVENTS, or one step of a wait, sleeps when no socket is ready.
 *   AbsoluteTimeout         bool, false. TIMEOUT bounds the whole method, however lively the traffic.
 *   TimeoutInMilliseconds   bool, 0. The unit of TIMEOUT. Changing it keeps the number: 60 s become 60 ms.
 *
 * Sockets. One address of a name is tried. "localhost" and the names that end in ".localhost" are 127.0.0.1, or ::1
 * with UseIPv6, without asking the system's resolver.
 *
 *   UseIPv6                 bool, false. Names are looked up, and connections made, over IPv6 only. A URL with an
 *                           IPv6 address in brackets needs no setting.
 *   BindIPv6Address         bool, true. IPv6 sockets too are bound to LOCAL_HOST and LOCAL_PORT.
 *   TcpNoDelay              bool, true for clients. Small sends go out at once.
 *   TCPKeepAlive            bool, 0. The system probes an idle connection.
 *   KeepAliveTime, KeepAliveInterval   int, 0. A positive value switches TCPKeepAlive on; the times are the system's.
 *   Linger                  bool, 1. Off makes a close reset the connection.
 *   LingerTime              int, 0. For how many seconds a close may wait for unsent data.
 *   InBufferSize, OutBufferSize   int, 65536; 262144 for HTTP, and OutBufferSize 262144 for mail. The socket's
 *                           buffers. Until one is set the system sizes it, which is faster over a distance.
 *   MaxTransferRate         int64, 0. The average bytes a second that waiting sends keep to; 0 for no limit.
 *   MaxLineLength           int, 2048; 4000 for HTTP, 8192 for IMAP. Longer lines arrive in pieces. At most 65536
 *                           while TLS is off, and fixed while there is a connection.
 *   SplitCRLF               bool, false; true for mail. Lines end at CR, LF, CR LF or LF CR. IMAP keeps it false and
 *                           ends its lines at CR LF or at a LF alone.
 *   SocketHandle            int, read-only. The descriptor, or -1.
 *   RecordToFile            text, "". Each connection writes its clear-text traffic to this file, as an `expect` script
 *                           that plays the peer. Only its owner can read it, and credentials show as "****". The file
 *                           is made anew at each connect. What travels under TLS is not written: a connection with TLS
 *                           from its first byte leaves the file empty, without even its exchange with a proxy; one
 *                           that starts TLS later, as STARTTLS does, has what came before the handshake, and after it
 *                           only what follows a return to clear text (FTP's CCC).
 *   FirewallType, FirewallHost, FirewallPort, FirewallUser, FirewallPassword   as the properties of those names.
 *
 * TLS 1.2 and 1.3. A server is accepted when its chain ends in one of the system's roots or of those below, or its
 * certificate is the component's accepted one, and when that certificate bears the name that the host gave. The
 * SSL_SERVER_AUTHENTICATION event may overrule the verdict either way. No data moves before it.
 *
 *   OpenSSLCAFile           text, "". A PEM file of further roots. Each value adds to the last, and "" forgets them.
 *   OpenSSLCADir            text, "". A folder of further roots, as `openssl rehash` prepares it.
 *   OpenSSLCipherList       text, "". The ciphers to offer up to TLS 1.2.
 *   SSLEnabledProtocols     int, 252. Exactly 0xC0 means TLS 1.0 alone. 0x30 and 0x0C, SSL 3 and 2, fail the connect.
 *   SSLSecurityFlags        int, 0. With bit 0x80000000 the certificate's name is not checked.
 *   SSLIncludeCertChain     bool, false. The server's certificate is shown with the rest of its chain.
 *   SSLEnableRenegotiation  bool, true. Off closes a connection whose server starts a new handshake.
 *   GracefullyShutDownSSL   bool, false. Where a protocol goes back to clear text, close_notify is exchanged first.
 *   OpenSSLPrngSeedData     text, "". Mixed into OpenSSL's random generator.
 *
 * Accepted without effect on a connection: FirewallAutoDetect, FirewallData, IgnoreExternalEvents, KerberosSPN,
 * UseExtendedDST, UseSystemSSPI and WinsockStatus.
 */
#ifndef CORVANE_CONNECTIONS_H
#define CORVANE_CONNECTIONS_H

/** The kinds of proxy. Setting one also sets FIREWALL_PORT: 80 for a tunnel, 1080 for SOCKS, else 0. A proxy's refusal
 *  is CORVANE_ERR_FIREWALL. */
enum corvane_firewall_type {
    /** The connection goes straight to the remote host. */
    CORVANE_FIREWALL_NONE = 0,
    /** HTTP CONNECT, with Basic authorization when a user or a password is set. */
    CORVANE_FIREWALL_TUNNEL = 1,
    /** SOCKS 4, with the user as its user id. */
    CORVANE_FIREWALL_SOCKS4 = 2,
    /** SOCKS 5. The remote host is looked up here, unless its name is given with a "*" in front. */
    CORVANE_FIREWALL_SOCKS5 = 3,
    /** HTTP CONNECT with NTLM. */
    CORVANE_FIREWALL_NTLM_TUNNEL = 4,
    /** HTTP CONNECT with NTLM messages under the scheme Negotiate. */
    CORVANE_FIREWALL_NEGOTIATE_TUNNEL = 5
};

/** When TLS begins. */
enum corvane_ssl_start_mode {
    /** The component decides; see its header. */
    CORVANE_SSL_AUTOMATIC = 0,
    /** With the first byte. */
    CORVANE_SSL_IMPLICIT = 1,
    /** Later, on a connection that begins in clear text. */
    CORVANE_SSL_EXPLICIT = 2,
    /** The connection is made in clear text. */
    CORVANE_SSL_NONE = 3
};

#endif
