// The FTP client, against vsftpd, and against proftpd for compressed transfers.
#include "cases/cases.h"
#include "harness/fingerprint.h"
#include "harness/object.h"
#include "peers/compressed_ftp_sink.h"
#include "peers/curl.h"
#include "support/peers/proftpd.h"
#include "support/peers/vsftpd.h"

#include <corvane/ftp.h>

#include <filesystem>

namespace corvane::bench {
namespace {

// Times a 256 MiB FTP download and upload against curl, and measures the memory growth of a 1 GiB
// round trip with and without compression. A benchmark starts its server first, then builds the
// clients from the server's port and trust file. The timed work is passed on as one callable per
// side, and each callable returns an account of the bytes that arrived, in the same form as the
// expected account passed beside them. The memory benchmarks share one round trip and supply only
// the way to make a client and the way to account for the upload.
constexpr std::int64_t transferSize = 256 * mebibyte;

enum class Security { Clear, Tls };

/// vsftpd, with TLS demanded for everything or offered for nothing.
class FtpSite {
public:
    /// Its files go inside `parent`, or else where temporary files go.
    explicit FtpSite(Security security, const std::filesystem::path& parent = {})
        : security_(security),
          vsftpd_(security == Security::Tls ? test::VsftpdTls::Explicit : test::VsftpdTls::None, identity_, parent) {}

    int port() const { return vsftpd_.port(); }
    int startMode() const { return security_ == Security::Tls ? CORVANE_SSL_EXPLICIT : CORVANE_SSL_NONE; }
    const std::string& trustFile() const { return pki_.rootFile(); }
    /// By address, so that no client spends time on a name.
    std::string url(const std::string& name) const {
        // The name goes in unescaped, so it has to be valid in a URL as it stands.
        return "ftp://127.0.0.1:" + std::to_string(vsftpd_.port()) + '/' + name;
    }
    // The place on the local disk behind a served name, so that a benchmark can fingerprint,
    // measure or delete a file without a transfer.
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
    // Members are initialized in the order of declaration, whatever the constructor lists: the
    // identity is issued by `pki_`, and the server is started with the identity, so these three
    // must keep their order.
    test::Pki pki_;
    test::Identity identity_ = pki_.issue();
    test::Vsftpd vsftpd_;
};

/// Logs on at its first transfer, and stays logged on.
class OurClient : public Object {
public:
    // Sets no user, so whoever calls this constructor directly has to call logInAs before the
    // first transfer.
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

// The handler holds a reference to this call's `received`, so it is good only until the function
// returns, and each run installs its own before it downloads.
std::string streamDownload(OurClient& client, const std::string& remote) {
    constexpr int dataSlot = 3;
    Fingerprint received;
    client.on(CORVANE_FTP_EVENT_TRANSFER, [&](const test::HostEvent& event) {
        // The block is binary and may contain zeros, so its end comes from the length in the same
        // slot and not from a terminator.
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
    // The expected value comes from a single add of the whole body, while the clients add block by
    // block, so a fingerprint must not depend on where the bytes are split.
    Fingerprint expected;
    expected.add(body);

    // Both clients live outside the callables, so a logon made in one run can serve the next one.
    OurClient ours(site);
    Curl peer = site.peer();
    peer.useLargeBuffer();
    return timeRatio(
        expected.account(), [&] { return streamDownload(ours, "large"); },
        [&] { return streamDownload(peer, site.url("large")); });
}

/// The server keeps the uploads in memory where it can, so that the disk does not set the pace for both sides.
Figure upload(Security security) {
    const std::filesystem::path memory = "/dev/shm";
    // Without that directory the path is empty, which FtpSite takes as the usual place for
    // temporary files.
    const FtpSite site(security, std::filesystem::is_directory(memory) ? memory : std::filesystem::path());
    const test::TempDir folder;
    const std::string local = folder.write("large", test::noise(transferSize));
    const std::string expected = fingerprintOfFile(local);
    const std::string remote = site.path("up");

    OurClient ours(site);
    Curl peer = site.peer();
    const auto uploadWith = [&](auto send) {
        // Removes the result of the run before, or else an upload that wrote nothing would be
        // credited with the old file. On the first run there is nothing to remove, which is no
        // error.
        std::filesystem::remove(remote);
        send();
        return fingerprintOfFile(remote);
    };
    return timeRatio(
        expected, [&] { return uploadWith([&] { ours.upload(local, "up"); }); },
        [&] { return uploadWith([&] { peer.upload(site.url("up"), local); }); });
}

// A missing file throws here instead of counting as zero bytes.
std::string sizeOf(const std::string& path) {
    return counted(static_cast<std::int64_t>(std::filesystem::file_size(path)), "bytes");
}

/// A huge file of zeros from a local file and another into one, one after the other, so that no more than one of them
/// takes room on the disk at a time.
Figure roundTripMemory(const std::function<std::unique_ptr<OurClient>()>& uploader,
                       const std::function<std::string()>& takeUploadAccount,
                       const std::function<std::unique_ptr<OurClient>()>& downloader, const std::string& remoteSource) {
    const test::TempDir folder;
    const std::string sent = folder / "sent";
    const std::string received = folder / "received";
    // Sparse files have their full length but take hardly any room, so only the copies made by the
    // transfers cost disk space.
    writeSparseFile(sent, gibibyte);
    writeSparseFile(remoteSource, gibibyte);

    const std::string whole = counted(gibibyte, "bytes");
    Figure figure = memoryGrowth(whole + " up, " + whole + " down", [&] {
        // The client is a temporary and is destroyed at the end of this statement, so the
        // uploading object is gone before the downloading one is made.
        uploader()->upload(sent, "up");
        // Has to come before the download, since taking the account may also delete the uploaded
        // copy, as it does in ftpMemory.
        std::string account = takeUploadAccount() + " up, ";
        downloader()->download("huge", received);
        account += sizeOf(received) + " down";
        std::filesystem::remove(received);
        return account;
    });
    // This file lies in the server's folder and not in `folder`, so it is removed by hand.
    std::filesystem::remove(remoteSource);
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
    const auto connect = [&] { return std::make_unique<OurClient>(site); };
    return roundTripMemory(
        connect,
        [&] {
            // The size is read first, because the next line deletes the file.
            std::string account = sizeOf(site.path("up"));
            std::filesystem::remove(site.path("up"));
            return account;
        },
        connect, site.path("huge"));
}

/// The download comes from proftpd, and the upload goes to a sink.
Figure ftpCompressedMemory() {
    const test::Pki pki;
    const test::Proftpd proftpd(pki.issue());
    CompressedFtpSink sink;
    // Takes over the client, sets the user and the compression before its first transfer, and
    // hands it back.
    const auto compressing = [](std::unique_ptr<OurClient> client) {
        client->logInAs(test::Proftpd::user, test::Proftpd::password);
        client->config("UseModeZ=true");
        return client;
    };
    // The expected account says 1 GiB up, so the sink's count has to be of the bytes after
    // decompression, not of the few that zeros need on the wire. The upload runs without TLS, the
    // download with it.
    return roundTripMemory(
        [&] { return compressing(std::make_unique<OurClient>(sink.port(), CORVANE_SSL_NONE, pki.rootFile())); },
        [&] { return counted(sink.takeStoredBytes(), "bytes"); },
        [&] { return compressing(std::make_unique<OurClient>(proftpd.port(), CORVANE_SSL_EXPLICIT, pki.rootFile())); },
        proftpd.path("huge"));
}

} // namespace corvane::bench
