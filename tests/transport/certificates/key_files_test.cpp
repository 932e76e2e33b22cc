/*
 * Checks the readers of SSH and PEM key files against keys made by ssh-keygen, puttygen and
 * openssl. The SshKey tests run once for RSA and once for DSA, each with a new key that OpenSSL
 * has also read as the reference. The KeyFiles tests need no such key and feed handmade blobs and
 * text to the decoders.
 */
#include "support/process.h"
#include "support/status.h"
#include "transport/certificates/keys/key_text.h"
#include "transport/certificates/keys/ssh_key_buffer.h"
#include "transport/certificates/keys/ssh_keys.h"
#include "transport/certificates/memory_bio.h"
#include "transport/certificates/text_stores.h"

#include <openssl/pem.h>

namespace corvane::test {
namespace {

using namespace std::string_literals;

const Outcome unreadablePrivateKey{280, "Could not read SSH2 encrypted key"};

/// A key from ssh-keygen, of the type that the parameter names.
class SshKey : public testing::TestWithParam<const char*> {
protected:
    // folder and file are initialised before this body runs. "-m PEM" makes ssh-keygen write a
    // form that OpenSSL can read, and the public key lands beside it with ".pub" added.
    SshKey() {
        run({"ssh-keygen", "-q", "-t", GetParam(), "-b", "1024", "-m", "PEM", "-N", "", "-f", file});
        key.reset(PEM_read_bio_PrivateKey(readerOf(readFile(file)).get(), nullptr, nullptr, nullptr));
    }

    /// puttygen keeps a random seed in the user's home folder unless it is told where; here it goes into the test's.
    std::string ssh2PrivateKey(const std::string& password) const {
        // puttygen takes the new passphrase from a file; an empty line leaves the key unencrypted.
        run({"env", "PUTTYRANDOMSEED=" + (folder / "randomseed"), "puttygen", file, "-O", "private-sshcom", "-o",
             folder / "ssh2", "-P", "--new-passphrase", folder.write("password", password + "\n")});
        return readFile(folder / "ssh2");
    }

    const TempDir folder;
    const std::string file = folder / "key";
    KeyPtr key;
};

INSTANTIATE_TEST_SUITE_P(KeyFiles, SshKey, testing::Values("rsa", "dsa"));

TEST_P(SshKey, PublicKeyIsReadAndHasTheFingerprintThatSshShows) {
    const Result<Credentials> read = readSshPublicKeyStore(run({"ssh-keygen", "-e", "-f", file + ".pub"}));
    ASSERT_OK(read);
    const EVP_PKEY* const publicKey = X509_get0_pubkey(read->certificate.get());
    EXPECT_EQ(EVP_PKEY_eq(publicKey, key.get()), 1);
    // The size in front and the blank behind make this a comparison of the whole fingerprint, not
    // of a part.
    EXPECT_TRUE(run({"ssh-keygen", "-l", "-E", "md5", "-f", file + ".pub"})
                    .starts_with("1024 MD5:" + sshKeyFingerprint(*publicKey) + " "));
}

TEST_P(SshKey, PrivateKeyIsReadWithTheRightPasswordOnly) {
    for (const std::string password : {"", "secret"}) {
        const Result<Credentials> read = readPemStore(ssh2PrivateKey(password), password);
        ASSERT_OK(read);
        // The certificate verifies with the reference key only if the matching private key signed
        // it, so this also proves that the secret part was read correctly.
        EXPECT_EQ(X509_verify(read->certificate.get(), key.get()), 1);
    }
    EXPECT_EQ(outcomeOf(readPemStore(ssh2PrivateKey("secret"), "wrong")), unreadablePrivateKey);
}

TEST_P(SshKey, DamagedPrivateKeyIsRefused) {
    const std::string blob = *decodePemKey(ssh2PrivateKey(""), "SSH2 ENCRYPTED PRIVATE KEY");
    // Cuts the blob at every length from 0 to one byte short; each cut must give an error rather
    // than a read past the end.
    for (std::size_t size = 0; size < blob.size(); ++size)
        ASSERT_EQ(outcomeOf(loadPrivateKey(blob.substr(0, size), "")), unreadablePrivateKey) << size;

    // The magic number, the key type, the cipher, and the last secret number.
    for (const std::size_t at : {std::size_t{0}, blob.find("{sign"), blob.find("none"), blob.size() - 2}) {
        // One flipped bit is enough: "none" becomes "oone", a cipher that does not exist.
        std::string damaged = blob;
        damaged[at] ^= 1;
        EXPECT_EQ(outcomeOf(loadPrivateKey(damaged, "")), unreadablePrivateKey) << at;
    }
}

TEST(KeyFiles, BadPublicKeyBlobsAreRefused) {
    // Builds a blob from length-prefixed fields; for "ssh-rsa" these are the type, the exponent
    // and the modulus.
    const auto blobOf = [](std::initializer_list<std::string> fields) {
        std::string blob;
        for (const std::string& field : fields)
            appendSshString(blob, field);
        return blob;
    };
    // The length field claims 4,294,967,295 bytes where 7 follow.
    EXPECT_EQ(loadPublicKey("\xFF\xFF\xFF\xFFssh-rsa").status().code(), 1080);
    // In turn: another key type, no modulus, a zero modulus and one of 3000 bytes. The "s" suffix
    // keeps the zero byte, which a plain literal would lose as its terminator.
    for (const std::string& blob : {blobOf({"ssh-ed25519", noise(32)}), blobOf({"ssh-rsa", "\3"}),
                                    blobOf({"ssh-rsa", "\3", "\0"s}), blobOf({"ssh-rsa", "\3", noise(3000)})})
        EXPECT_EQ(outcomeOf(loadPublicKey(blob)), (Outcome{280, "Unknown SSH2 public key type"}));
}

TEST(KeyFiles, HeadersAndLineEndsDoNotReachTheKey) {
    // Each text carries the Base64 of "key!". They vary the line ends, split the data, continue a
    // header with a backslash, and put the label inside a comment. In the last one the DEK-Info
    // block is handed back undeciphered, as no password is given.
    for (const char* text : {
             "a2V5IQ==",
             "before\n---- BEGIN A KEY ----\r\na2V5\r\nIQ==\r\n---- END A KEY ----\r\nafter",
             "---- BEGIN A KEY ----\rSubject: me\ra2V5IQ==\r---- END A KEY ----",
             "---- BEGIN A KEY ----\nComment: \"over \\\ntwo lines\"\na2V5IQ==\n---- END A KEY ----\n",
             "---- BEGIN A KEY ----\nComment: A KEY --- CORP\\Ren\xC3\xA9\na2V5IQ==\n---- END A KEY ----\n",
             "-----BEGIN A KEY-----\nDEK-Info: AES-128-CBC,00\n\na2V5IQ==\n-----END A KEY-----\n",
         }) {
        const Result<std::string> bytes = decodePemKey(text, "A KEY");
        ASSERT_OK(bytes) << text;
        EXPECT_EQ(*bytes, "key!") << text;
    }
}

TEST(KeyFiles, TripleDesBlockOfOpenSslIsDecrypted) {
    const std::string key = run({"openssl", "ecparam", "-genkey", "-noout", "-name", "prime256v1"});
    const std::string encrypted = run({"openssl", "ec", "-des3", "-passout", "pass:secret"}, key);
    const Result<std::string> bytes = decodePemKey(encrypted, "EC PRIVATE KEY", "secret");
    ASSERT_OK(bytes);
    // Only the start is compared, because the cipher's padding, 1 to 8 bytes, may remain at the
    // end.
    EXPECT_TRUE(bytes->starts_with(run({"openssl", "ec", "-outform", "DER"}, key)));
}

} // namespace
} // namespace corvane::test
