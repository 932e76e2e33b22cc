/**
 * Certificate stores: where a component finds its own certificate and private key.
 *
 * Set the store's type, value and password, and then the subject, which reads the store:
 *
 *   CERT_STORE_TYPE       int, 0. A corvane_cert_store_type.
 *   CERT_STORE            bytes, "MY". A file name or the store's content, as the type says. Setting it forgets the
 *                         certificate read before. An empty value fails with CORVANE_ERR_CERT_EMPTY.
 *   CERT_STORE_PASSWORD   text, "". Opens a PKCS#12 file or an encrypted key.
 *   CERT_SUBJECT          text, "" (TCP components: NULL) until one is read. Setting it reads the store and selects its
 *                         certificate: "*" takes any, another text must be its subject (ignoring case and the blanks
 *                         at its ends), or the result is CORVANE_ERR_CERT_NOT_FOUND and none is selected.
 *   CERT_ENCODED          bytes, empty. The certificate read, as one line of base64. Setting it to that value selects
 *                         the certificate; any other gives CORVANE_ERR_CERT_NOT_FOUND and selects none.
 *
 * A name is written as in RFC 2253, last attribute first, after one blank: " CN=example.org,O=Example".
 *
 * A store has one certificate of its own. Any others in it are that one's chain, and TLS sends them along. A store that
 * holds only a key gets a placeholder certificate to carry it, valid for a year, whose common name is "CN=pem_cert".
 */
#ifndef CORVANE_CERTIFICATES_H
#define CORVANE_CERTIFICATES_H

/** What a store's value is. With any number not listed here the store is empty, and reading it succeeds. */
enum corvane_cert_store_type {
    /** No store. */
    CORVANE_CERT_STORE_NONE = 0,
    /** The name of a PKCS#12 (PFX) file. */
    CORVANE_CERT_STORE_PKCS12_FILE = 2,
    /** PKCS#12 bytes. Refused with CORVANE_ERR_NOT_AVAILABLE. */
    CORVANE_CERT_STORE_PKCS12 = 3,
    /** The name of a file with a PEM or SSH2 private key and any PEM certificates, the key's own first. */
    CORVANE_CERT_STORE_PEM_FILE = 6,
    /** The content of such a file. */
    CORVANE_CERT_STORE_PEM = 7,
    /** The name of a file with a public key (a SubjectPublicKeyInfo) as PEM, base64 or DER. */
    CORVANE_CERT_STORE_PUBLIC_KEY_FILE = 8,
    /** The content of such a file. */
    CORVANE_CERT_STORE_PUBLIC_KEY = 9,
    /** An RSA or DSA public key in the SSH2 form (RFC 4716). */
    CORVANE_CERT_STORE_SSH_PUBLIC_KEY = 10,
    /** The name of a P7B file. Refused with CORVANE_ERR_NOT_AVAILABLE. */
    CORVANE_CERT_STORE_P7B_FILE = 11,
    /** P7B bytes. Refused with CORVANE_ERR_NOT_AVAILABLE. */
    CORVANE_CERT_STORE_P7B = 12,
    /** The name of a file with an SSH2 public key. */
    CORVANE_CERT_STORE_SSH_PUBLIC_KEY_FILE = 13
};

#endif
