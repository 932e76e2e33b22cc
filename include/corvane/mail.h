/**
 * What the components that send mail have in common.
 *
 * Config settings:
 *
 *   AllowEmptyTo      bool, false. Lets a message go out without a To recipient.
 *   Charset           text, "". The character set of the host's texts, such as "utf-8". With it, headers that are not
 *                     ASCII are encoded (RFC 2047); without it their bytes go out as they are.
 *   Hello             text, "". The name to greet the server with; "" becomes the name of this machine.
 *   KeepQueue         bool, false. Keeps a queue file that has been sent, as ".sent".
 *   MaxHeaderLength   int, 72. From which length a header is folded; 0 for never. Set it before the headers.
 *   OtherHeaders      text, "". Further header lines.
 *   ReturnPath        text, "". The envelope's sender, when that is not the address in FROM.
 *   StopOnToErrors    bool, true. A refused To recipient ends the send. Otherwise it raises ERROR and is skipped.
 *   StopOnCcErrors    bool, true. The same for Cc.
 *   StopOnBCCErrors   bool, false. The same for BCc. When all recipients are refused, the send fails with the last
 *                     refusal, and the message does not go out.
 *
 * FileMailerS and HTMLMailerS write their OTHER_HEADERS and the MIME headers over OtherHeaders for each message, and
 * label the texts of their MIME messages with Charset; a message that they send without MIME has no label. They also
 * have:
 *
 *   AttachmentType[i]      text, "". The media type of attachment i; "" leaves it to the file's extension.
 *   MessageHeadersString   text, read-only. Builds the headers, with the OtherHeaders of the last message.
 *   MessageTextEncoding    int, 1. The transfer encoding of the texts of a MIME message: 0 7bit, 1 quoted-printable,
 *                          2 base64, 3 8bit, 4 binary. With 0, 3 and 4 the text goes out as it is, bytes
 *                          outside ASCII too (under 0 still labelled 7bit), and no BODY parameter of MAIL FROM
 *                          announces them.
 *   OverrideFilename       bool, "FALSE". Makes ATTACHMENT_NAME the filename parameter too.
 *   TempFilePath           text, "". The folder that holds a MIME message while it is sent or queued; "" for /tmp.
 *
 * Attachments. A file whose name ends in .txt, .htm, .html, .css, .xml, .sgm or .sgml travels as text, and arrives with
 * CR LF line ends; any other arrives byte for byte. One that cannot be opened gives CORVANE_ERR_MIME_FILE_NOT_FOUND
 * before anything is sent. The attachments stay for the next message, and cannot be changed from an event of SEND or
 * QUEUE.
 *
 * Failures. What the server refuses gives CORVANE_ERR_SMTP_PROTOCOL with its reply, a temporary refusal (4xx) as well
 * as a permanent one; only a 452 to a recipient has a meaning of its own (SEND in corvane/smtp.h). A refused recipient
 * or message leaves the connection open; a failure while connecting, a timeout or an interruption closes it. A 421
 * reply, with which the server closes the dialogue, closes the connection at once: nothing more is sent, not even QUIT,
 * and the method fails with that reply. A line break in an address or in Hello fails with the same code before anything
 * is sent, and one in a header becomes a blank. From an event, the methods that talk to the server or touch the message
 * fail with CORVANE_ERR_SMTP_BUSY.
 *
 * Queue folders. QUEUE writes a message as a ".queued" file, which appears only when it is whole. PROCESS_QUEUE renames
 * it to ".sending", and then deletes it, or renames it to ".failed" after any refusal or other failure. A file that
 * failed in a transaction after its first, when the server took its recipients in several, has been delivered to the
 * recipients of the earlier ones. Several processes may share a folder. A file that stays ".sending" was under way when
 * its process ended, and may or may not have been delivered. Renaming a file to ".queued" puts it back into the queue.
 * A file that cannot be renamed is skipped, so the run needs the right to write to the folder.
 */
#ifndef CORVANE_MAIL_H
#define CORVANE_MAIL_H

enum corvane_mail_auth_mechanism {
    CORVANE_MAIL_AUTH_LOGIN = 0,
    CORVANE_MAIL_AUTH_CRAM_MD5 = 1,
    /** The user may be written DOMAIN\name. */
    CORVANE_MAIL_AUTH_NTLM = 2,
    /** Refused with CORVANE_ERR_NOT_AVAILABLE. */
    CORVANE_MAIL_AUTH_GSSAPI = 6
};

/** A recipient of any other type is in no header, and its refusal always ends the send. */
enum corvane_mail_recipient_type {
    CORVANE_MAIL_RECIPIENT_TO = 0,
    CORVANE_MAIL_RECIPIENT_CC = 1,
    CORVANE_MAIL_RECIPIENT_BCC = 2
};

/** The Priority header. With any other number there is none. */
enum corvane_mail_priority {
    CORVANE_MAIL_PRIORITY_NORMAL = 1,
    CORVANE_MAIL_PRIORITY_URGENT = 2,
    CORVANE_MAIL_PRIORITY_NON_URGENT = 3
};

/** The Importance header. With any other number there is none. */
enum corvane_mail_importance {
    CORVANE_MAIL_IMPORTANCE_HIGH = 1,
    CORVANE_MAIL_IMPORTANCE_NORMAL = 2,
    CORVANE_MAIL_IMPORTANCE_LOW = 3
};

/** The Sensitivity header. With any other number there is none. */
enum corvane_mail_sensitivity {
    CORVANE_MAIL_SENSITIVITY_PERSONAL = 1,
    CORVANE_MAIL_SENSITIVITY_PRIVATE = 2,
    CORVANE_MAIL_SENSITIVITY_COMPANY_CONFIDENTIAL = 3
};

enum corvane_mail_trace_kind {
    /** A command that is sent, or written to a queue file. */
    CORVANE_MAIL_TRACE_COMMAND = 0,
    /** A line from the server. */
    CORVANE_MAIL_TRACE_REPLY = 1,
    /** A remark of the component, such as "Connected.". */
    CORVANE_MAIL_TRACE_STATUS = 2
};

#endif
