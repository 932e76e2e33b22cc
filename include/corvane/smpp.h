/**
 * SMPPS: sends short messages to a message centre and receives messages and delivery receipts from it, in SMPP (3.4
 * commands) or in CIMD2, chosen by PROTOCOL.
 *
 * Set REMOTE_HOST and REMOTE_PORT and call CONNECT with the user id and the password, which binds (SMPP) or logs in
 * (CIMD2); CONNECTED fires twice, with "OK" when the connection is up and with "OK." once bound. Add recipients with
 * ADD_RECIPIENT and call SEND_MESSAGE; without a session it connects, binds and disconnects by itself around the
 * message. Messages that the centre sends arrive as MESSAGE_IN during any method that waits, or during DO_EVENTS; a
 * handler may send from there. In SMPP a delivery receipt is such a message too: during its MESSAGE_IN the setting
 * MessageType answers 1 and MessageInReceiptedMessageId the id of the message it is about. MESSAGE_STATUS answers
 * CHECK_MESSAGE_STATUS, and in CIMD2 also brings the centre's status reports. Every PDU or packet, either way, is
 * shown by PDU_TRACE, with the password written over by "*".
 *
 * TLS: SSL_START_MODE CORVANE_SSL_AUTOMATIC uses TLS exactly on port 2775 and none on any other, the default 3551
 * included. Set CORVANE_SSL_IMPLICIT (1) for TLS, or CORVANE_SSL_NONE (3) for none, rather than rely on the port.
 *
 * Config settings, beside those of corvane/connections.h. Booleans are set with "true", "yes" or "1":
 *
 *   GSMSpecificFeatures          int 0-3, 0. esm_class bits 6-7; 1 is the user data header indicator.
 *   ANSISpecificFeatures, MessageMode, MessageType
 *                                int, query only. 0, except during MESSAGE_IN: the incoming esm_class's values.
 *                                MessageType reads its message type (bits 5-2): 1 for a delivery receipt (0x04), 2
 *                                for a conversation abort (0x18), and 0 for any other.
 *   MessageInDataCoding          int, query only. data_coding of the last incoming message.
 *   MessageInReceiptedMessageId  text, query only. receipted_message_id of the last incoming message, or "".
 *   MessageInDestinationAddress  text, query only (also IncomingDestinationAddress). Its destination.
 *   MessageInTimestamp           text, "". The centre's time stamp of the last CIMD2 message.
 *   AddressRange                 text, "". address_range of the bind.
 *   SourceTON, SourceNPI         int, 0 and 1. Of the bind and of the messages' source address.
 *   DestinationTON, DestinationNPI  int, 0 and 1.
 *   SenderAddress                text, "". The source address; "localhost" stands for the local address.
 *   DataCoding                   int, 0. data_coding of submit_sm and submit_multi; CIMD2 030.
 *   ProtocolId                   int, 0. protocol_id; CIMD2 052.
 *   HexString=hex                sends the bytes at once as a binary message; answers the message id.
 *   MCReceipt                    int 0-3, 0. registered_delivery bits 0-1.
 *   SMEAcknowledgement           int 0-3, 0. registered_delivery bits 2-3.
 *   IntermediateNotification     bool, 0 (answers 1 or 0). registered_delivery bit 4.
 *   BindAsTransmitter, BindAsReceiver  bool, 0 (answer 1 or 0). The bind's mode; both off: transceiver.
 *   SynchronousSendMessage       bool, True. Submissions wait for their answer; when off, MESSAGE_ID stays empty
 *                                (CIMD2: the sequence number) and the answer shows only in PDU_TRACE.
 *   SynchronousSendCommand       bool, True. The same for SEND_COMMAND.
 *   DecodeHexStrings             bool, False. SMPP message texts, data and command bodies are hexadecimal digits,
 *                                decoded before anything else; a bad pair gives 0xFF.
 *   CustomTLV                    text, "". Hexadecimal bytes appended as they are to submissions.
 *   SplitLargeMessages           bool, False. Splits texts above 140 octets (CIMD2: 160) into parts. By DataCoding,
 *                                no part ends between a GSM escape (0x1B) and the octet it escapes, nor between the
 *                                halves of a UTF-16 surrogate pair in UCS2; such a part is an octet or two shorter.
 *                                The GSM alphabet is DataCoding 0, 0xC0-0xDF, and 0xF0-0xFF without bit 2; UCS2 is 8
 *                                and 0xE0-0xEF; from 0x10 to 0x7F bits 3-2 name them (00 and 10) unless bit 5 is set.
 *   SplitMessageMethod           int, 0. 0: a user data header in each part; 1: the sar_ parameters (SMPP);
 *                                another: independent messages.
 *   ParseIncomingMessagePDU=hex  handles the bytes as a received deliver_sm.
 *   SendSubmitPDU                bool, True. When off, a submission is built, not sent: MESSAGE_ID holds it in
 *                                hexadecimal.
 *   SubAddr                      int, 0. CIMD2 login parameter 012.
 *   WaitForBanner                text, "". The CIMD2 login first waits for this text from the centre.
 *   StatusReportRequest          int, 0. CIMD2 submit parameter 056.
 *
 * Failures. A refusal by the centre gives CORVANE_ERR_SMPP_PROTOCOL (660) with the status text in parentheses, or
 * CORVANE_ERR_CIMD (760) with the CIMD2 error. A connection that closes while a request waits gives
 * CORVANE_ERR_SERVER_DISCONNECTED and "Server disconnected before responding.". A PDU whose length is below 16 or
 * above 1 MiB closes the connection with CORVANE_ERR_SMPP_PDU_LENGTH. INTERRUPT ends a running wait with
 * CORVANE_ERR_INTERRUPTED, sends unbind or logout without waiting, and closes. DISCONNECT always closes. Texts are
 * not transcoded: they go out, and come in, as bytes. An outgoing text ends at its first NUL, so UCS2, binary data and
 * the GSM '@' (0x00) go out through their hexadecimal forms: DecodeHexStrings (SMPP), or HexString=hex.
 */
#ifndef CORVANE_SMPP_H
#define CORVANE_SMPP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>

CORVANE_DECLARE_COMPONENT(SMPPS);

enum corvane_smpp_protocol { CORVANE_SMPP_PROTOCOL_SMPP = 0, CORVANE_SMPP_PROTOCOL_CIMD2 = 1 };

enum corvane_smpp_property {
    /** bool, read-only. The connection is up and bound (or logged in). */
    CORVANE_SMPPS_PROP_CONNECTED = 1,
    /** bool. Set is accepted and changes nothing. */
    CORVANE_SMPPS_PROP_FIREWALL_AUTO_DETECT = 2,
    /** int, 0. See corvane/connections.h; also sets FIREWALL_PORT. */
    CORVANE_SMPPS_PROP_FIREWALL_TYPE = 3,
    /** text, "". */
    CORVANE_SMPPS_PROP_FIREWALL_HOST = 4,
    /** text, "". */
    CORVANE_SMPPS_PROP_FIREWALL_PASSWORD = 5,
    /** int, 0. */
    CORVANE_SMPPS_PROP_FIREWALL_PORT = 6,
    /** text, "". */
    CORVANE_SMPPS_PROP_FIREWALL_USER = 7,
    /** bool, read-only, true. False while a request waits for its answer. */
    CORVANE_SMPPS_PROP_IDLE = 8,
    /** text, "". The address to bind to; while connected, the one bound. */
    CORVANE_SMPPS_PROP_LOCAL_HOST = 9,
    /** text, "". validity_period (CIMD2: 050 up to 3 characters, else 051). */
    CORVANE_SMPPS_PROP_MESSAGE_EXPIRATION = 10,
    /** text, read-only. The id of the last submission (the ids of its parts, separated by blanks), data_sm or query. */
    CORVANE_SMPPS_PROP_MESSAGE_ID = 11,
    /** int 0-3, 1. priority_flag. Another value fails with CORVANE_ERR_FIELD_OUT_OF_RANGE. */
    CORVANE_SMPPS_PROP_MESSAGE_PRIORITY = 12,
    /** text, "". Refused with CORVANE_ERR_PASSWORD_LOCKED while CONNECTED. */
    CORVANE_SMPPS_PROP_PASSWORD = 13,
    /** int, 0. A corvane_smpp_protocol. Another value makes the methods fail with CORVANE_ERR_SMPP_PROTOCOL_CHOICE. */
    CORVANE_SMPPS_PROP_PROTOCOL = 14,
    /** int 0-255, 0. Growing adds recipients of type 0 with an empty address. */
    CORVANE_SMPPS_PROP_RECIPIENT_COUNT = 15,
    /** text array of RECIPIENT_COUNT. A bad index gives CORVANE_ERR_INVALID_INDEX, and "" in Get. */
    CORVANE_SMPPS_PROP_RECIPIENT_ADDRESS = 16,
    /** int array of RECIPIENT_COUNT: 0 an address, 1 a distribution list name (SMPP only). Another value fails with
     *  CORVANE_ERR_FIELD_OUT_OF_RANGE. A bad index gives CORVANE_ERR_RECIPIENT_INDEX and 0 in Get, and
     *  CORVANE_ERR_INVALID_INDEX in Set. */
    CORVANE_SMPPS_PROP_RECIPIENT_TYPE = 17,
    /** text, "". schedule_delivery_time (CIMD2: 053 up to 3 characters, else 054). */
    CORVANE_SMPPS_PROP_SCHEDULED_DELIVERY = 18,
    /** text, "". The source address; "localhost" reads, and is sent, as the local address. */
    CORVANE_SMPPS_PROP_SENDER_ADDRESS = 19,
    /** int 0-8, 0. service_type: "", "CMT", "CPT", "VMN", "VMA", "WAP", "USSD", "CBS", and "" for 8. */
    CORVANE_SMPPS_PROP_SERVICE_TYPE = 20,
    /** int, 3551. Refused with CORVANE_ERR_REMOTE_PORT_LOCKED while a socket is open. */
    CORVANE_SMPPS_PROP_REMOTE_PORT = 21,
    /** text, "". Reads as the numeric address. */
    CORVANE_SMPPS_PROP_REMOTE_HOST = 22,
    /** int 0-2, 0. interface_version 0x50, 0x34 or 0x33. Refused while CONNECTED (CORVANE_ERR_SMPP_VERSION_LOCKED);
     *  3 or more fails with CORVANE_ERR_SMPP_VERSION. */
    CORVANE_SMPPS_PROP_SMPP_VERSION = 23,
    /** bytes. See corvane/certificates.h. */
    CORVANE_SMPPS_PROP_SSL_ACCEPT_SERVER_CERT = 24,
    CORVANE_SMPPS_PROP_SSL_CERT_ENCODED = 25,
    CORVANE_SMPPS_PROP_SSL_CERT_STORE = 26,
    CORVANE_SMPPS_PROP_SSL_CERT_STORE_PASSWORD = 27,
    CORVANE_SMPPS_PROP_SSL_CERT_STORE_TYPE = 28,
    CORVANE_SMPPS_PROP_SSL_CERT_SUBJECT = 29,
    /** bytes, read-only. */
    CORVANE_SMPPS_PROP_SSL_SERVER_CERT = 30,
    /** int, CORVANE_SSL_AUTOMATIC: TLS only on port 2775 (see the top of this page). */
    CORVANE_SMPPS_PROP_SSL_START_MODE = 31,
    /** text, "". system_type of the bind, at most 12 bytes. */
    CORVANE_SMPPS_PROP_SYSTEM_TYPE = 32,
    /** int, 60. Seconds that each request waits for its answer; 0 for ever. */
    CORVANE_SMPPS_PROP_TIMEOUT = 33,
    /** text, "". Refused with CORVANE_ERR_USER_ID_LOCKED while CONNECTED. */
    CORVANE_SMPPS_PROP_USER_ID = 34
};

enum corvane_smpp_method {
    /** [0] int type (0 or 1), [1] text address. Adds a recipient; a bad type or a 256th fails with
     *  CORVANE_ERR_FIELD_OUT_OF_RANGE and changes nothing. */
    CORVANE_SMPPS_METHOD_ADD_RECIPIENT = 2,
    /** [0] text message id. cancel_sm; CIMD2: "" cancels every message of the login. */
    CORVANE_SMPPS_METHOD_CANCEL_MESSAGE = 3,
    /** enquire_link; CIMD2: alive. */
    CORVANE_SMPPS_METHOD_CHECK_LINK = 4,
    /** [0] text message id (CIMD2: destination:timestamp). query_sm; the answer arrives as MESSAGE_STATUS. */
    CORVANE_SMPPS_METHOD_CHECK_MESSAGE_STATUS = 5,
    /** [0] text setting, [1] out text answer. */
    CORVANE_SMPPS_METHOD_CONFIG = 6,
    /** [0] text user id, [1] text password. Connects when needed, and binds or logs in. */
    CORVANE_SMPPS_METHOD_CONNECT = 7,
    /** Unbinds or logs out when bound, and closes, even when that fails. */
    CORVANE_SMPPS_METHOD_DISCONNECT = 8,
    CORVANE_SMPPS_METHOD_DO_EVENTS = 9,
    /** Ends a running wait, sends unbind or logout without waiting, and closes. */
    CORVANE_SMPPS_METHOD_INTERRUPT = 10,
    /** [0] text message id, [1] text new message. replace_sm. */
    CORVANE_SMPPS_METHOD_REPLACE_MESSAGE = 11,
    /** [0] int command id (CIMD2: operation), [1] bytes body, [2] out bytes the answer's body, its length in the
     *  third length place; empty after a failed wait. */
    CORVANE_SMPPS_METHOD_SEND_COMMAND = 12,
    /** [0] bytes data, [1] out text message id. data_sm with message_payload and data_coding 0x10, whatever
     *  DataCoding says; CIMD2: a binary submission. */
    CORVANE_SMPPS_METHOD_SEND_DATA = 13,
    /** [0] text message, up to its first NUL, [1] out text message id. submit_sm to one address, else submit_multi.
     *  See DecodeHexStrings for a message that holds a NUL. */
    CORVANE_SMPPS_METHOD_SEND_MESSAGE = 14
};

enum corvane_smpp_event {
    /** [0] int status code, [1] text description. */
    CORVANE_SMPPS_EVENT_CONNECTED = 1,
    /** [0] text event, [1] int status code, [2] text description. */
    CORVANE_SMPPS_EVENT_CONNECTION_STATUS = 2,
    /** [0] int status code, [1] text description. */
    CORVANE_SMPPS_EVENT_DISCONNECTED = 3,
    /** [0] int code, [1] text. A failure that no method returns: a refused destination, a bad PDU between requests. */
    CORVANE_SMPPS_EVENT_ERROR = 4,
    /** [0] text source, [1] text schedule delivery time, [2] text validity period, [3] bytes message, [4] int part
     *  number, [5] int total parts, [6] int part reference, [7] text destination, [8] int response code (in/out):
     *  the command_status of deliver_sm_resp (CIMD2: parameter 900 when not 0). */
    CORVANE_SMPPS_EVENT_MESSAGE_IN = 5,
    /** [0] text message id, [1] int message state, [2] int error code, [3] text final date. */
    CORVANE_SMPPS_EVENT_MESSAGE_STATUS = 6,
    /** [0] int direction (0 sent, 1 received), [1] bytes PDU, [2] int command length, [3] int command id (-1 for
     *  CIMD2 bytes outside packets), [4] text command name, [5] text status text, [6] int sequence number. */
    CORVANE_SMPPS_EVENT_PDU_TRACE = 7,
    CORVANE_SMPPS_EVENT_READY_TO_SEND = 8,
    /** See corvane/certificates.h. */
    CORVANE_SMPPS_EVENT_SSL_SERVER_AUTHENTICATION = 9,
    CORVANE_SMPPS_EVENT_SSL_STATUS = 10
};

#endif
