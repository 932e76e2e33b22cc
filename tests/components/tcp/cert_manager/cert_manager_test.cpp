#include "support/hosts/host.h"
#include "support/pki.h"
#include "support/process.h"
#include "support/tree.h"
#include "transport/certificates/memory_bio.h"

#include <corvane/cert_manager.h>

#include <gmock/gmock.h>
#include <openssl/err.h>
#include <openssl/pem.h>

namespace corvane::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

const Outcome noCertificate{282, "No certificate set in CertMgr."};

/// The digits of a line such as "sha1 Fingerprint=AB:CD".
std::string hexValueOf(const std::string& line) {
    std::string digits;
    for (const char c : line.substr(line.find('=')))
        if (std::isxdigit(c))
            digits += static_cast<char>(std::tolower(c));
    return digits;
}

class CertManager : public testing::Test {
protected:
    /// A short key keeps the tests quick.
    CertManager() { manager.config("CertKeyLength=1024"); }

    Outcome create(const std::string& subject) {
        return manager.call(CORVANE_CERT_MANAGER_METHOD_CREATE_CERTIFICATE, subject, 1);
    }
    Outcome read(const std::string& file) {
        return manager.call(CORVANE_CERT_MANAGER_METHOD_READ_CERTIFICATE_FILE, file);
    }
    std::string subject() const { return manager.text(CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT); }

    void selectFrom(int type, const std::string& store) {
        manager.set(CORVANE_CERT_MANAGER_PROP_CERT_STORE_TYPE, type);
        manager.set(CORVANE_CERT_MANAGER_PROP_CERT_STORE, store);
        manager.set(CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT, "*");
    }

    std::string exported() {
        EXPECT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE, folder / "exported"), success);
        return folder / "exported";
    }

    std::string shownByOpenSsl(Command options) {
        options.insert(options.begin(), {"openssl", "x509", "-noout", "-in", exported()});
        return run(options);
    }

    Host manager{CORVANE_EXPORTS(CertMgr)};
    const TempDir folder;
    const Pki pki;
};

TEST_F(CertManager, CreatesACertificateThatOpenSslAccepts) {
    manager.config("CertKeyLength=0");
    ASSERT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_CREATE_CERTIFICATE, "cn=example.org,O=Caf\xC3\xA9", 0xABC),
              success);
    EXPECT_EQ(subject(), " O=Caf\\C3\\A9,CN=example.org");
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_ISSUER), subject());
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_VERSION), "2");
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_SERIAL_NUMBER), "abc");
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_KEY_ALGORITHM), "RSA");
    EXPECT_EQ(manager.integer(CORVANE_CERT_MANAGER_PROP_CERT_KEY_BITS), 2048);
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_SIGNATURE_ALGORITHM), "RSA-SHA256");
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_EXTENSION_NAMES),
              "nsComment,subjectKeyIdentifier,authorityKeyIdentifier,keyUsage");
    EXPECT_EQ(manager.integer(CORVANE_CERT_MANAGER_PROP_CERT_HAS_PRIVATE_KEY), 1);

    const std::string file = exported();
    run({"openssl", "verify", "-auth_level", "2", "-check_ss_sig", "-CAfile", file, file});
    EXPECT_THAT(shownByOpenSsl({"-ext", "nsComment"}), HasSubstr("Corvane CertMgr Generated Certificate"));
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_MD5_FINGERPRINT),
              hexValueOf(shownByOpenSsl({"-fingerprint", "-md5"})));
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_SHA1_FINGERPRINT),
              hexValueOf(shownByOpenSsl({"-fingerprint", "-sha1"})));

    const std::string publicKey = shownByOpenSsl({"-pubkey"});
    EXPECT_THAT(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY),
                StartsWith("-----BEGIN RSA PRIVATE KEY-----\n"));
    EXPECT_EQ(run({"openssl", "pkey", "-pubout"}, manager.text(CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY)), publicKey);
    const std::string sshKey = run({"ssh-keygen", "-i", "-m", "PKCS8", "-f", folder.write("public", publicKey)});
    EXPECT_THAT(run({"ssh-keygen", "-l", "-E", "md5", "-f", "-"}, sshKey),
                StartsWith("2048 MD5:" + manager.text(CORVANE_CERT_MANAGER_PROP_CERT_SSH_FINGERPRINT) + " "));

    EXPECT_THAT(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_PUBLIC_KEY),
                StartsWith("-----BEGIN RSA PUBLIC KEY-----\n"));
    selectFrom(CORVANE_CERT_STORE_PUBLIC_KEY, manager.text(CORVANE_CERT_MANAGER_PROP_CERT_PUBLIC_KEY));
    EXPECT_EQ(shownByOpenSsl({"-pubkey"}), publicKey);
}

TEST_F(CertManager, FollowsItsSettings) {
    EXPECT_EQ(manager.config("SelectWaitMillis"), "20");
    EXPECT_EQ(manager.config("CertValidityTime"), "31536000");
    manager.config("CertValidityTime=36500");
    EXPECT_EQ(manager.config("CertValidityTime"), "3153600000");
    const std::pair<std::string, std::string> digests[] = {
        {"sha1WithRSA", "RSA-SHA1"}, {"sha256", "RSA-SHA256"}, {"2.16.840.1.101.3.4.2.2", "RSA-SHA384"}};
    for (const auto& [setting, algorithm] : digests) {
        manager.config("CertSignatureAlgorithm=" + setting);
        ASSERT_EQ(create("CN=a"), success);
        EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_SIGNATURE_ALGORITHM), algorithm);
    }
    EXPECT_EQ(manager.integer(CORVANE_CERT_MANAGER_PROP_CERT_KEY_BITS), 1024);
    EXPECT_EQ(shownByOpenSsl({"-checkend", "3153500000"}), "Certificate will not expire\n");
}

TEST_F(CertManager, AFailedCreationLeavesNoCertificate) {
    const Outcome badSubject{1, "Subject in invalid format."};
    const std::tuple<const char*, const char*, Outcome> cases[] = {
        {"CertKeyLength=0", "", badSubject},
        {"CertKeyLength=0", "CN=a,O", badSubject},
        {"CertKeyLength=0", "CN=a,", badSubject},
        {"CertKeyLength=0", "CN=a=b,O", badSubject},
        {"CertKeyLength=0", "Colour=red", {282, "Could not find NID for the key."}},
        {"CertKeyLength=0", "C=Germany", {282, "Error creating Name entry from NID"}},
        {"CertKeyLength=-1", "CN=a", {282, "Could not generate the rsa key."}},
        {"CertKeyLength=512", "CN=a", {282, "Could not sign the certificate."}},
        {"CertValidityTime=2000000000", "CN=a", {282, "Could not set the notAfter."}},
        {"CertSignatureAlgorithm=crc", "CN=a", {282, "Unsupported hash."}},
    };
    manager.config("CertSignatureAlgorithm=SHA512"); // Too long for the shortest key.
    for (const auto& [setting, badName, expected] : cases) {
        ASSERT_EQ(read(pki.rootFile()), success);
        manager.config(setting);
        EXPECT_EQ(firstLineOf(create(badName)), expected) << setting << ' ' << badName;
        EXPECT_EQ(subject(), "(null)");
    }
}

TEST_F(CertManager, SignsOnlyWithASelectedCertificateAndItsKey) {
    const Outcome notReady{271, "The store is not in a state to sign a certificate."};
    EXPECT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_SIGN_CERTIFICATE, "CN=leaf", 7), notReady);
    selectFrom(CORVANE_CERT_STORE_PEM, readFile(pki.rootFile()) + readFile(pki.intermediate().keyFile));
    EXPECT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_SIGN_CERTIFICATE, "CN=leaf", 7), notReady);
    EXPECT_EQ(subject(), " CN=Test Root");

    selectFrom(CORVANE_CERT_STORE_PEM_FILE, pki.root().pemFile);
    ASSERT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_SIGN_CERTIFICATE, "CN=leaf", 7), success);
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_ISSUER), " CN=Test Root");
    run({"openssl", "verify", "-purpose", "sslserver", "-CAfile", pki.rootFile(), exported()});
    EXPECT_EQ(run({"openssl", "pkey", "-pubout"}, manager.text(CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY)),
              shownByOpenSsl({"-pubkey"}));
}

TEST_F(CertManager, ExportsTheKeyEncryptedUnlessThePasswordIsEmptyAndForItsOwnerOnly) {
    ASSERT_EQ(create("CN=a"), success);
    const std::string key = manager.text(CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY);
    const std::string certificate = readFile(exported());
    for (const std::string password : {"secret", ""}) {
        const std::string file = folder.write("key.pem", "readable by all");
        ASSERT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE_WITH_KEY, file, password), success);
        if (password.empty()) {
            EXPECT_EQ(readFile(file), certificate + key);
            // Any pass phrase will do, because none is asked for.
            EXPECT_EQ(run({"openssl", "rsa", "-traditional", "-in", file, "-passin", "pass:unused"}), key);
        } else {
            EXPECT_THAT(readFile(file), StartsWith(certificate + "-----BEGIN RSA PRIVATE KEY-----\n"
                                                                 "Proc-Type: 4,ENCRYPTED\nDEK-Info: DES-EDE3-CBC,"));
            EXPECT_EQ(run({"openssl", "rsa", "-traditional", "-in", file, "-passin", "pass:" + password}), key);
        }
        EXPECT_EQ(permissionsOf(file), 0600U);

        Host reader(CORVANE_EXPORTS(CertMgr));
        reader.set(CORVANE_CERT_MANAGER_PROP_CERT_STORE_TYPE, CORVANE_CERT_STORE_PEM_FILE);
        reader.set(CORVANE_CERT_MANAGER_PROP_CERT_STORE, file);
        reader.set(CORVANE_CERT_MANAGER_PROP_CERT_STORE_PASSWORD, password);
        reader.set(CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT, "CN=a");
        EXPECT_EQ(reader.text(CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY), key);
    }
}

TEST_F(CertManager, ReportsAnExportThatFails) {
    EXPECT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE, folder / "a"), noCertificate);
    ASSERT_EQ(read(pki.root().pemFile), success);
    EXPECT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE_WITH_KEY, folder / "a", ""), noCertificate);
    EXPECT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE, folder / "no/a"),
              (Outcome{282, "Could not open the file (" + folder / "no/a" + ": No such file or directory)."}));
    EXPECT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE, "/dev/full"),
              (Outcome{287, "Could not write certificate to the file (/dev/full: No space left on device)."}));
}

TEST_F(CertManager, ReadsEveryEncodingOfACertificate) {
    const Identity identity = pki.selfSigned();
    X509* const certificate = identity.certificate.get();
    ASN1_TIME_set_string(X509_getm_notBefore(certificate), "060102150405Z");
    ASN1_TIME_set_string(X509_getm_notAfter(certificate), "20991231235958Z");
    ASN1_STRING_set(X509_get_serialNumber(certificate), "\x01\x23\x45\x67\x89\xAB\xCD\xEF\x01\x02", -1);
    X509_sign(certificate, identity.key.get(), EVP_sha256());
    const std::string der = writtenBy([&](BIO* out) { return i2d_X509_bio(out, certificate); }).value();
    const std::string pem = run({"openssl", "x509", "-inform", "DER"}, der);
    const std::string base64 = run({"openssl", "base64", "-A"}, der);

    for (const std::string& encoded : {der, pem, "caf\xC3\xA9\n" + pem, base64, run({"base64"}, der)}) {
        ASSERT_EQ(read(folder.write("certificate", encoded)), success);
        EXPECT_EQ(manager.bytes(CORVANE_CERT_MANAGER_PROP_CERT_ENCODED), base64);
        manager.set(CORVANE_CERT_MANAGER_PROP_CERT_ENCODED, encoded);
        EXPECT_EQ(manager.bytes(CORVANE_CERT_MANAGER_PROP_CERT_ENCODED), encoded);
        EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_SERIAL_NUMBER), "123456789abcdef0102");
    }
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_EFFECTIVE_DATE), " 2-Jan-2006 15:04:05");
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_EXPIRATION_DATE), "31-Dec-2099 23:59:58");
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_KEY_ALGORITHM), "");
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_SSH_FINGERPRINT), "");

    int length = 0;
    const void* own = DevorevOZO_CertMgr_Get(manager.handle(), CORVANE_CERT_MANAGER_PROP_CERT_ENCODED, 0, &length);
    EXPECT_EQ(DevorevOZO_CertMgr_Set(manager.handle(), CORVANE_CERT_MANAGER_PROP_CERT_ENCODED, 0, own, length), 0);
    EXPECT_EQ(subject(), " CN=localhost");
}

TEST_F(CertManager, AFailedReadLeavesNoCertificate) {
    const auto afterGoodRead = [&](const auto& replace) {
        EXPECT_EQ(read(pki.rootFile()), success);
        const Outcome outcome = replace();
        EXPECT_EQ(subject(), "(null)");
        return firstLineOf(outcome);
    };
    const auto reading = [&](const std::string& file) { return afterGoodRead([&] { return read(file); }); };
    const auto setting = [&](const char* bytes) {
        return afterGoodRead([&] { return manager.trySet(CORVANE_CERT_MANAGER_PROP_CERT_ENCODED, bytes); });
    };
    EXPECT_EQ(reading(folder / "missing"),
              (Outcome{1, "Could not open certificate file (" + folder / "missing" + ": No such file or directory)."}));
    EXPECT_EQ(reading(folder.path()),
              (Outcome{6, "Could not read from certificate file (" + folder.path() + ": Is a directory)."}));
    EXPECT_EQ(ERR_GET_REASON(reading(pki.root().keyFile).code), PEM_R_NO_START_LINE);
    EXPECT_EQ(setting("text"), (Outcome{282, "Could not read from BIO."}));
    EXPECT_EQ(setting("\x30\x82"), (Outcome{282, "Could not decode the certificate."}));
    EXPECT_EQ(setting(""), success);
}

TEST_F(CertManager, ShowsTheStoresKeyOnlyWithItsOwnCertificate) {
    selectFrom(CORVANE_CERT_STORE_PEM_FILE, pki.root().pemFile);
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY),
              run({"openssl", "ec", "-in", pki.root().keyFile}));
    EXPECT_EQ(manager.integer(CORVANE_CERT_MANAGER_PROP_CERT_HAS_PRIVATE_KEY), 0);
    ASSERT_EQ(read(pki.intermediate().certificateFile), success);
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY), "");

    EXPECT_EQ(manager.trySet(CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT, "CN=other").code, 272);
    manager.set(CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT, "");
    EXPECT_EQ(subject(), " CN=Test Intermediate");

    // This algorithm has no traditional form.
    const std::string key = run({"openssl", "genpkey", "-algorithm", "ED25519"});
    selectFrom(CORVANE_CERT_STORE_PEM, key);
    EXPECT_EQ(manager.text(CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY), key);

    EXPECT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_RESET), success);
    EXPECT_EQ(subject(), "(null)");
    EXPECT_EQ(manager.bytes(CORVANE_CERT_MANAGER_PROP_CERT_STORE), "");
    EXPECT_EQ(manager.integer(CORVANE_CERT_MANAGER_PROP_CERT_STORE_TYPE), CORVANE_CERT_STORE_PEM);
}

TEST_F(CertManager, ListsCurrentAndLegacyStores) {
    Identity identity = pki.issue();
    identity.intermediates.push_back(pki.root().certificate);
    identity.pemFile = folder.write("all.pem", readFile(identity.pemFile) + readFile(pki.rootFile()));
    const std::string expected = " CN=localhost\t CN=Test Intermediate\t03\t1\r\n"
                                 " CN=Test Root\t CN=Test Root\t01\t0\r\n"
                                 " CN=Test Intermediate\t CN=Test Root\t02\t0\r\n";
    for (const std::string& file : {identity.pkcs12File("secret"), identity.legacyPkcs12File("secret")}) {
        std::string lines;
        std::string certificates;
        manager.on(CORVANE_CERT_MANAGER_EVENT_CERT_LIST, [&](const HostEvent& event) {
            certificates += event.bytes(0);
            lines += event.text(1) + '\t' + event.text(2) + '\t' + event.text(3) + '\t' +
                     std::to_string(event.integer(4)) + "\r\n";
            manager.call(CORVANE_CERT_MANAGER_METHOD_RESET);
        });
        ASSERT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_OPEN_PFX_STORE, file, "secret", ""), success);
        ASSERT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_LIST_STORE_CERTIFICATES), success);
        EXPECT_EQ(manager.answer(), expected);
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(certificates, readFile(identity.certificateFile) + readFile(pki.rootFile()) +
                                    readFile(pki.intermediate().certificateFile));
    }
}

TEST_F(CertManager, CanBeDestroyedWhileItLists) {
    manager.call(CORVANE_CERT_MANAGER_METHOD_OPEN_PFX_STORE, pki.issue().pkcs12File(""), "", "");
    manager.on(CORVANE_CERT_MANAGER_EVENT_CERT_LIST, [&](const HostEvent&) { manager.destroy(); });
    manager.call(CORVANE_CERT_MANAGER_METHOD_LIST_STORE_CERTIFICATES);
    EXPECT_EQ(manager.count(CORVANE_CERT_MANAGER_EVENT_CERT_LIST), 1);
}

TEST_F(CertManager, SaysWhyAStoreCannotBeListed) {
    EXPECT_EQ(manager.call(CORVANE_CERT_MANAGER_METHOD_LIST_STORE_CERTIFICATES),
              (Outcome{306, "This feature is not available for the selected Certificate Store type."}));
    const std::pair<std::string, std::string> cases[] = {
        {folder / "missing",
         "Cannot open certificate store file (" + folder / "missing" + ": No such file or directory)."},
        {pki.rootFile(), "Could not decode PKCS12 structure."},
        {pki.root().pkcs12File("secret"), "Could not parse PKCS12 structure."},
    };
    for (const auto& [file, text] : cases) {
        manager.call(CORVANE_CERT_MANAGER_METHOD_OPEN_PFX_STORE, file, "wrong", "");
        EXPECT_EQ(firstLineOf(manager.call(CORVANE_CERT_MANAGER_METHOD_LIST_STORE_CERTIFICATES)), (Outcome{271, text}));
    }
}

TEST_F(CertManager, AnswersForEveryNumberWithoutACertificate) {
    for (const int number : {1, 3, 4, 5, 7, 8, 11, 12, 14, 15, 17, 22, 25, 28})
        EXPECT_EQ(manager.text(number), "") << number;
    for (const int number : {6, 16, 18, 19, 20})
        EXPECT_EQ(manager.text(number), "(null)") << number;
    EXPECT_EQ(manager.bytes(27), "MY");
    for (const int number : {4, 7, 12, 20, 21, 23})
        EXPECT_EQ(manager.trySet(number, "ignored"), success) << number;
    for (const int number : {1, 3, 5, 6, 8, 9, 10, 11, 13, 14, 15, 17, 18, 19, 22, 24, 25, 26, 30})
        EXPECT_EQ(manager.trySet(number, "refused").code, -1) << number;

    const std::pair<int, int> answerSlots[] = {{4, -1}, {5, -1}, {6, -1}, {10, -1}, {12, 0},
                                               {13, 0}, {14, 0}, {19, 0}, {8, 2},   {20, 2}};
    for (const auto& [number, answerSlot] : answerSlots) {
        void* params[] = {this, this, this};
        EXPECT_EQ(DevorevOZO_CertMgr_Do(manager.handle(), number, 3, params, nullptr), 306) << number;
        EXPECT_EQ(manager.lastError().text, "This feature is not available on this platform.");
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(params[slot] == nullptr, slot == answerSlot) << number;
    }
}

TEST_F(CertManager, TheExampleWritesAStore) {
    const std::string file = folder / "server.pem";
    EXPECT_THAT(run({buildPath("examples/cert_manager"), "O=Example,CN=example.org", file, "secret"}),
                StartsWith("Subject: CN=example.org,O=Example\n"));
    run({"openssl", "rsa", "-check", "-noout", "-in", file, "-passin", "pass:secret"});
}

} // namespace
} // namespace corvane::test
