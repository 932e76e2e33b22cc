// The FTP client, against vsftpd, and against proftpd for compressed transfers.
#include "cases/cases.h"
#include "harness/fingerprint.h"
#include "harness/object.h"
#include "peers/curl.h"
#include "support/peers/proftpd.h"
#include "support/peers/vsftpd.h"

#include <corvane/ftp.h>

#include <filesystem>

namespace corvane::bench {
namespace {

constexpr std::int64_t transferSize = 256 * mebibyte;
/// proftpd answers a compressed upload only some seconds after its last byte.
constexpr int patientTimeout = 300;

enum class Security { Clear, Tls };

/// vsftpd, with TLS demanded for everything or offered for nothing.
class FtpSite {
public:
    explicit FtpSite(Security security)
        : security_(security),
          vsftpd_(security == Security::Tls ? test::VsftpdTls::Explicit : test::VsftpdTls::None, identity_) {}

    int port() const { return vsftpd_.port(); }
    int startMode() const { return security_ == Security::Tls ? CORVANE_SSL_EXPLICIT : CORVANE_SSL_NONE; }
    const std::string& trustFile() const { return pki_.rootFile(); }
    /// By address, so that no client spends time on a name.
    std::string url(const std::string& name) const {
        return "ftp://127.0.0.1:" + std::to_string(vsftpd_.port()) + '/' + name;
    }
    std::string path(const std::string& name) const { return vsftpd_.path(name); }
    void publish(const std::string& name, std::string_view bytes) const { vsftpd_.write(name, bytes); }

    Curl peer() const {
        Curl curl;
        curl.trust(trustFile());
        if (security_ == Security::Tls)
            curl.requireTls();
        return curl;
    }

private:
    Security security_;
    test::Pki pki_;
    test::Identity identity_ = pki_.issue();
    test::Vsftpd vsftpd_;
};

/// Logs on at its first transfer, and stays logged on.
class OurClient : public Object {
public:
    OurClient(int port, int startMode, const std::string& trustFile)
        : Object(CORVANE_EXPORTS(FTPS), CORVANE_FTP_METHOD_CONFIG) {
        config("OpenSSLCAFile=" + trustFile);
        set(CORVANE_FTP_PROP_REMOTE_HOST, "127.0.0.1");
        set(CORVANE_FTP_PROP_REMOTE_PORT, port);
        set(CORVANE_FTP_PROP_SSL_START_MODE, startMode);
        set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_BINARY);
        set(CORVANE_FTP_PROP_OVERWRITE, 1);
    }

    explicit OurClient(const FtpSite& site) : OurClient(site.port(), site.startMode(), site.trustFile()) {
        set(CORVANE_FTP_PROP_USER, "anonymous");
    }

    void logInAs(std::string_view user, std::string_view password) {
        set(CORVANE_FTP_PROP_USER, std::string(user));
        set(CORVANE_FTP_PROP_PASSWORD, std::string(password));
    }

    /// Into the TRANSFER events when `local` is empty.
    void download(const std::string& remote, const std::string& local) {
        set(CORVANE_FTP_PROP_REMOTE_FILE, remote);
        set(CORVANE_FTP_PROP_LOCAL_FILE, local);
        call(CORVANE_FTP_METHOD_DOWNLOAD);
    }

    void upload(const std::string& local, const std::string& remote) {
        set(CORVANE_FTP_PROP_REMOTE_FILE, remote);
        set(CORVANE_FTP_PROP_LOCAL_FILE, local);
        call(CORVANE_FTP_METHOD_UPLOAD);
    }
};

std::string streamDownload(OurClient& client, const std::string& remote) {
    constexpr int dataSlot = 3;
    Fingerprint received;
    client.on(CORVANE_FTP_EVENT_TRANSFER, [&](const test::HostEvent& event) {
        received.add({static_cast<char*>(event.params[dataSlot]), static_cast<std::size_t>(event.lengths[dataSlot])});
    });
    client.download(remote, "");
    return received.account();
}

std::string streamDownload(Curl& client, const std::string& url) {
    Fingerprint received;
    client.get(url, [&](std::string_view block) { received.add(block); });
    return received.account();
}

Figure download(Security security) {
    const FtpSite site(security);
    const std::string body = test::noise(transferSize);
    site.publish("large", body);
    Fingerprint expected;
    expected.add(body);

    OurClient ours(site);
    Curl peer = site.peer();
    peer.useLargeBuffer();
    return timeRatio(
        expected.account(), [&] { return streamDownload(ours, "large"); },
        [&] { return streamDownload(peer, site.url("large")); });
}

Figure upload(Security security) {
    const FtpSite site(security);
    const test::TempDir folder;
    const std::string local = folder.write("large", test::noise(transferSize));
    const std::string expected = fingerprintOfFile(local);
    const std::string remote = site.path("up");

    OurClient ours(site);
    Curl peer = site.peer();
    const auto uploadWith = [&](auto send) {
        std::filesystem::remove(remote);
        send();
        return fingerprintOfFile(remote);
    };
    return timeRatio(
        expected, [&] { return uploadWith([&] { ours.upload(local, "up"); }); },
        [&] { return uploadWith([&] { peer.upload(site.url("up"), local); }); });
}

std::string sizeOf(const std::string& path) {
    return counted(static_cast<std::int64_t>(std::filesystem::file_size(path)), "bytes");
}

/// Sends a huge file of zeros from a local file and takes one back into another, one after the other, so that no more
/// than one of them takes room on the disk at a time.
Figure roundTripMemory(const std::function<std::unique_ptr<OurClient>()>& connect,
                       const std::function<std::string(const std::string&)>& remotePath) {
    const test::TempDir folder;
    const std::string sent = folder / "sent";
    const std::string received = folder / "received";
    writeSparseFile(sent, gibibyte);
    writeSparseFile(remotePath("huge"), gibibyte);

    const std::string whole = counted(gibibyte, "bytes");
    Figure figure = memoryGrowth(whole + " up, " + whole + " down", [&] {
        const std::unique_ptr<OurClient> client = connect();
        client->upload(sent, "up");
        std::string account = sizeOf(remotePath("up")) + " up, ";
        std::filesystem::remove(remotePath("up"));
        client->download("huge", received);
        account += sizeOf(received) + " down";
        std::filesystem::remove(received);
        return account;
    });
    std::filesystem::remove(remotePath("huge"));
    return figure;
}

} // namespace

Figure ftpDownload() {
    return download(Security::Clear);
}

Figure ftpUpload() {
    return upload(Security::Clear);
}

Figure ftpTlsDownload() {
    return download(Security::Tls);
}

Figure ftpTlsUpload() {
    return upload(Security::Tls);
}

Figure ftpMemory() {
    const FtpSite site(Security::Tls);
    return roundTripMemory([&] { return std::make_unique<OurClient>(site); },
                           [&](const std::string& name) { return site.path(name); });
}

Figure ftpCompressedMemory() {
    const test::Pki pki;
    const test::Proftpd proftpd(pki.issue());
    return roundTripMemory(
        [&] {
            auto client = std::make_unique<OurClient>(proftpd.port(), CORVANE_SSL_EXPLICIT, pki.rootFile());
            client->logInAs(test::Proftpd::user, test::Proftpd::password);
            client->set(CORVANE_FTP_PROP_TIMEOUT, patientTimeout);
            client->config("UseModeZ=true");
            // proftpd's inflater fails on the many flush points of small blocks of repeated bytes.
            client->config("DIDataBufferSize=65536");
            return client;
        },
        [&](const std::string& name) { return proftpd.path(name); });
}

} // namespace corvane::bench
