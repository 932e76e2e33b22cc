/**
 * CertMgr: makes, reads, lists and writes X.509 certificates and their keys.
 *
 * It has one current certificate, whose fields the properties show. CREATE_CERTIFICATE, SIGN_CERTIFICATE,
 * READ_CERTIFICATE_FILE and setting CERT_ENCODED replace it, and leave none when they fail; setting CERT_SUBJECT takes
 * it from a store. Without one the fields are "", 0 or, where that is said, NULL. corvane/certificates.h describes
 * stores and the form of names.
 *
 * Config settings, for the certificates that it makes:
 *
 *   CertKeyLength            int, 0. The size of the RSA key in bits; 0 means 2048.
 *   CertSignatureAlgorithm   text, "". The digest to sign with, such as "SHA-384"; "" means SHA-256.
 *   CertValidityTime         int, 365 days. Set in days, and answered in seconds.
 *
 * It opens no socket, but accepts these settings of corvane/connections.h: SelectWaitMillis, AbsoluteTimeout,
 * TimeoutInMilliseconds, UseIPv6, RecordToFile, SSLEnabledProtocols, SSLSecurityFlags, SSLIncludeCertChain,
 * SSLEnableRenegotiation, OpenSSLPrngSeedData, IgnoreExternalEvents, KerberosSPN, UseSystemSSPI and WinsockStatus.
 */
#ifndef CORVANE_CERT_MANAGER_H
#define CORVANE_CERT_MANAGER_H

#include <corvane/certificates.h>
#include <corvane/common.h>

CORVANE_DECLARE_COMPONENT(CertMgr);

enum corvane_cert_manager_property {
    /** text, read-only. The start of the validity in UTC: "15-Jan-2030 08:00:00". A day below 10 begins with a
     *  blank. */
    CORVANE_CERT_MANAGER_PROP_CERT_EFFECTIVE_DATE = 1,
    /** bytes, empty. The certificate as one line of base64, or as it was set: DER, PEM or base64. Empty clears it. */
    CORVANE_CERT_MANAGER_PROP_CERT_ENCODED = 2,
    /** text, read-only. The end of the validity, in the form of CERT_EFFECTIVE_DATE. */
    CORVANE_CERT_MANAGER_PROP_CERT_EXPIRATION_DATE = 3,
    /** text, read-only. The MD5 fingerprint that SSH shows for an RSA or DSA key: "xx:xx:...". "" for other keys. */
    CORVANE_CERT_MANAGER_PROP_CERT_SSH_FINGERPRINT = 5,
    /** text or NULL, read-only. The issuer's name. */
    CORVANE_CERT_MANAGER_PROP_CERT_ISSUER = 6,
    /** text, read-only. The certificate's key as PEM, not encrypted, if it was made here or is the selected store's. */
    CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY = 8,
    /** bool, read-only. Whether the certificate was made here, so that EXPORT_CERTIFICATE_WITH_KEY can write its
     *  key. */
    CORVANE_CERT_MANAGER_PROP_CERT_HAS_PRIVATE_KEY = 9,
    /** text, read-only. A SubjectPublicKeyInfo as PEM, labelled "DSA PUBLIC KEY" for DSA and else "RSA PUBLIC KEY". */
    CORVANE_CERT_MANAGER_PROP_CERT_PUBLIC_KEY = 11,
    /** text. "RSA", "DSA", "DH", or "" for any other. Setting it does nothing. */
    CORVANE_CERT_MANAGER_PROP_CERT_KEY_ALGORITHM = 12,
    /** int, read-only. The size of the key. */
    CORVANE_CERT_MANAGER_PROP_CERT_KEY_BITS = 13,
    /** text, read-only. The serial number in lower-case hexadecimal, without leading zeros. */
    CORVANE_CERT_MANAGER_PROP_CERT_SERIAL_NUMBER = 14,
    /** text, read-only. OpenSSL's short name of the signature algorithm, such as "RSA-SHA256". */
    CORVANE_CERT_MANAGER_PROP_CERT_SIGNATURE_ALGORITHM = 15,
    /** text or NULL. The subject's name. Setting it to a subject or to "*" reads the store, and selects that
     *  certificate as the current one and for SIGN_CERTIFICATE. When the store has none such, the current one stays.
     *  "" does nothing. */
    CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT = 16,
    /** text or NULL, read-only. The certificate's MD5 digest in lower-case hexadecimal. */
    CORVANE_CERT_MANAGER_PROP_CERT_MD5_FINGERPRINT = 18,
    /** text or NULL, read-only. Its SHA-1 digest in lower-case hexadecimal. */
    CORVANE_CERT_MANAGER_PROP_CERT_SHA1_FINGERPRINT = 19,
    /** text or NULL. The short names of its extensions, joined by ","; NULL without any. Setting it does nothing. */
    CORVANE_CERT_MANAGER_PROP_CERT_EXTENSION_NAMES = 20,
    /** text, read-only. The version field, which is "2" in a version 3 certificate. */
    CORVANE_CERT_MANAGER_PROP_CERT_VERSION = 22,
    /** bytes, "MY". The store: a file name or the content, as its type says. */
    CORVANE_CERT_MANAGER_PROP_CERT_STORE = 27,
    /** text, "". The store's password. */
    CORVANE_CERT_MANAGER_PROP_CERT_STORE_PASSWORD = 28,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_CERT_MANAGER_PROP_CERT_STORE_TYPE = 29,

    /** text, always "". Setting it does nothing. */
    CORVANE_CERT_MANAGER_PROP_RESERVED_4 = 4,
    /** text, always "". Setting it does nothing. */
    CORVANE_CERT_MANAGER_PROP_RESERVED_7 = 7,
    /** int, read-only, always 0. */
    CORVANE_CERT_MANAGER_PROP_RESERVED_10 = 10,
    /** text, read-only, always "". */
    CORVANE_CERT_MANAGER_PROP_RESERVED_17 = 17,
    /** int, always 0. Setting it does nothing. */
    CORVANE_CERT_MANAGER_PROP_RESERVED_21 = 21,
    /** int, always 0. Setting it does nothing. */
    CORVANE_CERT_MANAGER_PROP_RESERVED_23 = 23,
    /** int, read-only, always 0. */
    CORVANE_CERT_MANAGER_PROP_RESERVED_24 = 24,
    /** text, read-only, always "". */
    CORVANE_CERT_MANAGER_PROP_RESERVED_25 = 25,
    /** bytes, read-only, always empty. */
    CORVANE_CERT_MANAGER_PROP_RESERVED_26 = 26
};

enum corvane_cert_manager_method {
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_CERT_MANAGER_METHOD_CONFIG = 2,
    /** Makes an RSA key and a self-signed certificate for it, without subjectAltName and without the right to act as an
     *  authority. [0] text: the subject, as "O=Example,CN=example.org". [1] int: the serial number. */
    CORVANE_CERT_MANAGER_METHOD_CREATE_CERTIFICATE = 3,
    /** Writes a certificate that was made here, and its key encrypted with triple DES, to a PEM file that only its
     *  owner can read. [0] text: the file. [1] text: the password; with "" the key is written unencrypted. */
    CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE_WITH_KEY = 7,
    /** Sets the three store properties for a PKCS#12 file, without reading it. [0] text: the file. [1] text: its
     *  password. */
    CORVANE_CERT_MANAGER_METHOD_OPEN_PFX_STORE = 9,
    /** Like CREATE_CERTIFICATE, but the certificate selected from the store is the issuer. Without that one and its key
     *  it fails with CORVANE_ERR_CERT_STORE, and the current certificate stays. */
    CORVANE_CERT_MANAGER_METHOD_SIGN_CERTIFICATE = 11,
    /** Raises CERT_LIST for each certificate of a PKCS#12 file: the one with the key, then the others from last to
     *  first. [0] text, out: a line for each, ended by CR LF, with the event's slots [1] to [4] separated by tabs. */
    CORVANE_CERT_MANAGER_METHOD_LIST_STORE_CERTIFICATES = 15,
    /** Reads the first certificate of a PEM or DER file. [0] text: the file. */
    CORVANE_CERT_MANAGER_METHOD_READ_CERTIFICATE_FILE = 16,
    /** Forgets the current certificate, and empties CERT_STORE. The store's type and password and the settings stay. */
    CORVANE_CERT_MANAGER_METHOD_RESET = 17,
    /** Writes the current certificate to a PEM file. [0] text: the file. */
    CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE = 18,

    /** These fail with CORVANE_ERR_NOT_AVAILABLE. */
    CORVANE_CERT_MANAGER_METHOD_RESERVED_4 = 4,
    CORVANE_CERT_MANAGER_METHOD_RESERVED_5 = 5,
    CORVANE_CERT_MANAGER_METHOD_RESERVED_6 = 6,
    CORVANE_CERT_MANAGER_METHOD_RESERVED_10 = 10,
    /** So do these, with NULL in the out slot [0]. */
    CORVANE_CERT_MANAGER_METHOD_RESERVED_12 = 12,
    CORVANE_CERT_MANAGER_METHOD_RESERVED_13 = 13,
    CORVANE_CERT_MANAGER_METHOD_RESERVED_14 = 14,
    CORVANE_CERT_MANAGER_METHOD_RESERVED_19 = 19,
    /** And these, with NULL in the out slot [2]. */
    CORVANE_CERT_MANAGER_METHOD_RESERVED_8 = 8,
    CORVANE_CERT_MANAGER_METHOD_RESERVED_20 = 20
};

enum corvane_cert_manager_event {
    /** A certificate of the store. [0] bytes: its PEM. [1] text: the subject. [2] text: the issuer. [3] text: the
     *  serial number in upper-case hexadecimal, two digits a byte. [4] bool: whether the store has its key. */
    CORVANE_CERT_MANAGER_EVENT_CERT_LIST = 2,
    /** There was no memory for the bytes given to CERT_ENCODED. [0] int: the code. [1] text: its description. */
    CORVANE_CERT_MANAGER_EVENT_ERROR = 3,

    /** These are never raised. */
    CORVANE_CERT_MANAGER_EVENT_RESERVED_1 = 1,
    CORVANE_CERT_MANAGER_EVENT_RESERVED_4 = 4,
    CORVANE_CERT_MANAGER_EVENT_RESERVED_5 = 5
};

#endif
