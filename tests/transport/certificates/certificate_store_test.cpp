/*
 * Tests CertificateStore from loading to selection, with certificates from Pki and keys from the
 * openssl program. Most tests build a store through storeOf, select from it, and then look at the
 * outcome and at selected(), which is null after a failure. Comparing with what openssl itself
 * reads or writes keeps the expected values independent of the library.
 */
#include "transport/certificates/certificate_store.h"

#include "support/pki.h"
#include "support/process.h"
#include "support/status.h"
#include "transport/certificates/certificate.h"

#include <openssl/err.h>
#include <openssl/provider.h>

namespace corvane::test {
namespace {

// setValue is expected to succeed even for missing files and unusable contents; such errors show
// up in select.
CertificateStore storeOf(int type, const std::string& value, const std::string& password = "") {
    CertificateStore store;
    store.setType(type);
    store.setPassword(password);
    EXPECT_OK(store.setValue(value));
    return store;
}

TEST(CertificateStore, ReadsTheKeyAndTheChainInEveryForm) {
    const Pki pki;
    const Identity identity = pki.issue();
    const std::string chain = readFile(identity.chainFile);
    // "pkey" writes an encrypted PKCS#8 block, while "ec" writes the traditional EC block with its
    // encryption described in PEM headers, so the two take different ways of decryption.
    const auto encryptedKey = [&](const char* form, const char* cipher) {
        return run({"openssl", form, "-in", identity.keyFile, cipher, "-passout", "pass:secret"});
    };
    // The second entry has the key before the chain and opens with text that is neither PEM nor
    // ASCII; in the next two the chain comes first.
    const std::pair<int, std::string> stores[] = {
        {CORVANE_CERT_STORE_PEM_FILE, identity.pemFile},
        {CORVANE_CERT_STORE_PEM, "Not SSH2, caf\xC3\xA9\n" + readFile(identity.keyFile) + chain},
        {CORVANE_CERT_STORE_PEM, chain + encryptedKey("pkey", "-aes256")},
        {CORVANE_CERT_STORE_PEM, chain + encryptedKey("ec", "-des3")},
        {CORVANE_CERT_STORE_PKCS12_FILE, identity.pkcs12File("secret")},
        {CORVANE_CERT_STORE_PKCS12_FILE, identity.legacyPkcs12File("secret")},
    };
    for (const auto& [type, value] : stores) {
        SCOPED_TRACE(value);
        CertificateStore store = storeOf(type, value, "secret");
        ASSERT_OK(store.select("*"));
        const Credentials& read = *store.selected();
        EXPECT_EQ(X509_cmp(read.certificate.get(), identity.certificate.get()), 0);
        EXPECT_EQ(X509_check_private_key(read.certificate.get(), read.privateKey.get()), 1);
        // Pki::issue adds one intermediate, so a size of 2 would mean that the certificate itself
        // or the root had slipped in. The signature check below shows that the one entry is the
        // issuer.
        ASSERT_EQ(read.chain.size(), 1U);
        EXPECT_EQ(X509_verify(read.certificate.get(), X509_get0_pubkey(read.chain[0].get())), 1);
        // Entries left in OpenSSL's error queue could be taken for the cause of a later failure on
        // this thread.
        EXPECT_EQ(ERR_peek_error(), 0U);
    }
    // Reading the RC2 file must not leave the legacy provider loaded for the whole process.
    EXPECT_FALSE(OSSL_PROVIDER_available(nullptr, "legacy"));
}

TEST(CertificateStore, SelectsBySubjectOrByEncodedCertificate) {
    const Pki pki;
    CertificateStore store = storeOf(CORVANE_CERT_STORE_PEM_FILE, pki.issue({.subject = "/O=Acme/CN=Alice"}).pemFile);
    EXPECT_EQ(store.subject(), nullptr);
    // Matching ignores case and the blanks around the subject. The parts stand in the reverse of
    // the order in which Pki was given them.
    EXPECT_OK(store.select("  cn=ALICE,o=acme "));
    EXPECT_STREQ(store.subject(), " CN=Alice,O=Acme");

    // A blank after the comma, a part of the subject and an empty one all fail, and each failure
    // also clears the earlier selection.
    for (const std::string subject : {"CN=Alice, O=Acme", "CN=Alice", ""}) {
        EXPECT_EQ(outcomeOf(store.select(subject)),
                  (Outcome{272, "Failed to find the certificate subject '" + subject + "'"}));
        EXPECT_EQ(store.selected(), nullptr);
    }
    // Nothing is selected after the loop, yet encoded() still gives a value that finds the
    // certificate.
    EXPECT_OK(store.selectEncoded(store.encoded()));
    EXPECT_NE(store.selected(), nullptr);
    EXPECT_EQ(store.selectEncoded("AAAA").code(), 272);
    EXPECT_EQ(store.selected(), nullptr);

    EXPECT_EQ(outcomeOf(store.setValue("")), (Outcome{1, "Either the store or its length not set correctly"}));
    EXPECT_EQ(store.subject(), nullptr);
}

TEST(CertificateStore, TakesTheRightPasswordAfterAWrongOne) {
    const Pki pki;
    CertificateStore store = storeOf(CORVANE_CERT_STORE_PKCS12_FILE, pki.issue().pkcs12File("secret"), "wrong");
    const Outcome refused = outcomeOf(store.select("*"));
    EXPECT_EQ(refused.code, 271);
    // Only the beginning is compared, because the rest is OpenSSL's own message.
    EXPECT_TRUE(refused.text.starts_with("Could not parse the store.\n SSL Library Message:")) << refused;

    // The same object must read the file again with the new password instead of holding on to the
    // first failure.
    store.setPassword("secret");
    EXPECT_OK(store.select("*"));
    EXPECT_NE(store.selected(), nullptr);
}

TEST(CertificateStore, SaysWhyNothingWasRead) {
    const Pki pki;
    const TempDir folder;
    const std::string missing = folder / "missing";
    const std::string key = readFile(pki.root().keyFile);
    const std::string encryptedKey = run({"openssl", "pkey", "-aes256", "-passout", "pass:secret"}, key);
    const Outcome noKey{282, "Unable to read the private key from the store."};
    const Outcome noP7b{306, "P7B support is not available in the Unix edition."};
    const auto notFound = [&](const std::string& text) {
        return text + " (" + missing + ": No such file or directory).";
    };
    // The first two cases succeed and still select nothing. A name of 1025 characters is one over
    // the limit. The encrypted key fails because storeOf gives no password here, and the case with
    // a readable key and a broken certificate shows that the two are reported apart.
    const std::tuple<int, std::string, Outcome> cases[] = {
        {0, "MY", success},
        {5, pki.root().pemFile, success},
        {2, std::string(1025, 'a'), {271, "File name cannot be greater than 1024 characters."}},
        {2, missing, {271, notFound(R"(Could not open the store file by 'fopen(file, "rb+")')")}},
        {2, pki.root().pemFile, {271, "Could not open the store."}},
        {3, "x", {306, "This functionality is not currently available when the provider is OpenSSL."}},
        {6, missing, {280, notFound("Cannot open store file")}},
        {6, folder.path(), {6, folder.path() + ": Is a directory"}},
        {6, pki.rootFile(), noKey},
        {7, encryptedKey, noKey},
        {7,
         key + "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n",
         {282, "Unable to read the certificate from the store."}},
        {8, missing, {3, notFound("The public key file could not be opened")}},
        {9, "AAAA", {282, "Unable to read the public key from the store."}},
        {10, "---- BEGIN SSH2 PUBLIC KEY ----\nAAAA\n", {1424, ""}},
        {11, missing, {3, notFound("The certificate file could not be opened")}},
        {11, pki.rootFile(), noP7b},
        {12, "x", noP7b},
        {13, missing, {3, notFound("The public key file could not be opened")}},
    };
    for (const auto& [type, value, expected] : cases) {
        CertificateStore store = storeOf(type, value);
        EXPECT_EQ(firstLineOf(outcomeOf(store.select("*"))), expected) << "type " << type;
        EXPECT_EQ(store.selected(), nullptr);
    }
}

// X25519 can agree on secrets but cannot sign, so the placeholder must also work for a key that
// cannot make its own signature.
TEST(CertificateStore, GivesALoneKeyAPlaceholderCertificate) {
    for (const char* algorithm : {"ED25519", "X25519"}) {
        const std::string key = run({"openssl", "genpkey", "-algorithm", algorithm});
        const std::string publicKey = run({"openssl", "pkey", "-pubout"}, key);
        const std::pair<int, std::string> stores[] = {
            {CORVANE_CERT_STORE_PEM, key},
            {CORVANE_CERT_STORE_PUBLIC_KEY, publicKey},
            {CORVANE_CERT_STORE_PUBLIC_KEY, run({"openssl", "pkey", "-pubout", "-outform", "DER"}, key)},
        };
        for (const auto& [type, value] : stores) {
            CertificateStore store = storeOf(type, value);
            ASSERT_OK(store.select("CN=CN=pem_cert"));
            // The public key stores have no private key to give. The check below applies to both
            // kinds: the placeholder must carry the public key that belongs to the input.
            EXPECT_EQ(store.selected()->privateKey != nullptr, type == CORVANE_CERT_STORE_PEM);
            EXPECT_EQ(run({"openssl", "x509", "-noout", "-pubkey"}, *certificatePem(*store.selected()->certificate)),
                      publicKey);
        }
    }
}

} // namespace
} // namespace corvane::test
