// The file upload component: its bytes on the wire, its progress, its temporary file and its failures.
#include "support/hosts/forms.h"
#include "support/hosts/http.h"
#include "support/resource_limits.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

// Members are destroyed in reverse order, so the component goes before the folder and the port it
// may still be using.
class FileUpload : public testing::Test {
protected:
    // The peer writes through the pointer, so it is finished before the string is returned. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    std::string sentRequest() {
        std::string request;
        ScriptedPeer server(answerWith(httpResponse("200 OK", "stored"), &request));
        EXPECT_EQ(upload.sendTo(urlOf(server)), success);
        server.finish();
        return request;
    }

    /// Any other failure than that of the connection shows that none was tried.
    Outcome sendNowhere() { return upload.sendTo(closedPort.url()); }

    const ReservedPort closedPort;
    const TempDir folder;
    UploadHost upload;
};

TEST_F(FileUpload, TheBodyHasTheVariablesAndThenTheFiles) {
    // The explicit length keeps the leading NUL. The bytes would also show any conversion of line
    // ends or a stop at the 0x1A.
    const std::string binary("\0\r\n\x1A", 4);
    upload.addFile("doc", folder.write("r.PDF", binary));
    // The content comes from memory, so no such file needs to exist. Both kinds of slash separate
    // folders, and only "missing.txt" is sent as the name.
    upload.addFile("note", "dir/sub\\missing.txt", binary);
    // Raising the count adds an empty third entry. It is sent as a part without a filename and
    // without content.
    upload.set(CORVANE_FILE_UPLOAD_PROP_FILE_COUNT, 3);
    upload.set(CORVANE_FILE_UPLOAD_PROP_FILE_VAR_NAME, "none", 2);
    upload.addField("user", "ann");
    // Text outside ASCII changes the default type of a field from text/plain to
    // application/octet-stream.
    upload.addField("city", "é");
    upload.addField("json", "{}");
    upload.addField("bare", "1");
    // The fifth field is never filled in, and it is still sent, with an empty name and value.
    upload.set(CORVANE_FILE_UPLOAD_PROP_FORM_VAR_COUNT, 5);
    upload.config("FormVarContentType[2]=application/json; charset=\"utf-8\"");
    // Parentheses work like brackets for the index. An empty type removes the header line from the
    // part instead of restoring the default.
    upload.config("FormVarContentType(3)=");
    const std::string request = sentRequest();

    // Read after the upload, because the boundary in it is the one generated for that request.
    const std::string type = upload.text(CORVANE_FILE_UPLOAD_PROP_CONTENT_TYPE);
    EXPECT_THAT(type, testing::MatchesRegex(R"(multipart/form-data; boundary=-{27}boundary\.crv\.[0-9]+\.[0-9]+\.0)"));
    EXPECT_THAT(request, HasSubstr("\r\nContent-Type: " + type + "\r\n"));
    // The delimiter includes the line end before it, which belongs to the boundary and not to the
    // content of the previous part.
    const std::string delimiter = "\r\n--" + type.substr(type.find('=') + 1);
    const std::string parts[] = {
        "\"user\"\r\nContent-Type: text/plain\r\n\r\nann",
        "\"city\"\r\nContent-Type: application/octet-stream\r\n\r\né",
        "\"json\"\r\nContent-Type: application/json; charset=\"utf-8\"\r\n\r\n{}",
        "\"bare\"\r\n\r\n1",
        "\"\"\r\nContent-Type: text/plain\r\n\r\n",
        "\"doc\"; filename=\"r.PDF\"\r\nContent-Type: application/pdf\r\n\r\n" + binary,
        "\"note\"; filename=\"missing.txt\"\r\nContent-Type: text/plain\r\n\r\n" + binary,
        "\"none\";\r\nContent-Type: application/octet-stream\r\n\r\n",
    };
    // Ends the last header line. The line end that opens the first delimiter then forms the blank
    // line, so nothing can stand between the headers and the first part.
    std::string expected = "\r\n";
    for (const std::string& part : parts)
        expected.append(delimiter).append("\r\nContent-Disposition: form-data; name=").append(part);
    EXPECT_THAT(request, EndsWith(expected + delimiter + "--\r\n"));
}

TEST_F(FileUpload, ProgressComesBeforeEachEventOfTheRequestBodyOnly) {
    constexpr int progress = CORVANE_FILE_UPLOAD_EVENT_UPLOAD_PROGRESS;
    constexpr int start = CORVANE_FILE_UPLOAD_EVENT_START_TRANSFER;
    constexpr int block = CORVANE_FILE_UPLOAD_EVENT_TRANSFER;
    constexpr int end = CORVANE_FILE_UPLOAD_EVENT_END_TRANSFER;
    upload.addFile("f", "f", std::string(39'780, 'x')); // The body is about 40,000 bytes.
    sentRequest();
    // Five percentages for five steps: the start, three blocks and the end. Each is reported
    // before its step, hence the 0 in front.
    EXPECT_THAT(upload.progress, ElementsAre(0, 40, 81, 99, 100));
    // Drops events numbered below a transfer, except start and end. Progress passes because its
    // number is not below that. The final start, block and end belong to the answer, which has no
    // progress.
    std::erase_if(upload.events(), [](int event) { return event != end && event != start && event < block; });
    EXPECT_THAT(upload.events(), ElementsAre(progress, start, progress, block, progress, block, progress, block,
                                             progress, end, start, block, end));
}

TEST_F(FileUpload, AfterARedirectTheNextUploadGoesToTheHostsUrl) {
    const ScriptedPeer stranger(answerWith(httpResponse("200 OK")));
    std::string next;
    ScriptedPeer server({answerWith(httpResponse("303 See Other\r\nLocation: " + urlOf(stranger, "/thanks"))),
                         answerWith(httpResponse("200 OK"), &next)});
    upload.set(CORVANE_FILE_UPLOAD_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    upload.addField("k", "v");
    ASSERT_EQ(upload.sendTo(urlOf(server, "/store")), success);
    // The property shows where the redirect led, but the next send must not use it, or the fields
    // would go to a host that the caller never named.
    EXPECT_EQ(upload.text(CORVANE_FILE_UPLOAD_PROP_URL), urlOf(stranger, "/thanks"));

    ASSERT_EQ(upload.send(), success);
    server.finish();
    EXPECT_THAT(next, testing::StartsWith("POST /store "));
}

TEST_F(FileUpload, ABodyThatCannotBeBuiltFailsBeforeConnecting) {
    // Nothing has been added yet, so there is neither a form nor an attached file to send.
    EXPECT_EQ(sendNowhere(), (Outcome{302, "Can't open AttachedFile."}));
    upload.addFile("f", folder / "missing");
    EXPECT_EQ(sendNowhere(), (Outcome{4, "Can't open the file for read (doesn't exist?) (" + folder / "missing" +
                                             ": No such file or directory)"}));
    // A folder can be opened for reading and fails at the first read, which gives a different code
    // from a missing file.
    upload.set(CORVANE_FILE_UPLOAD_PROP_FILE_NAME, folder.path());
    EXPECT_EQ(sendNowhere(), (Outcome{5, "Can't read from file (" + folder.path() + ": Is a directory)"}));

    upload.set(CORVANE_FILE_UPLOAD_PROP_FILE_DATA, "data");
    // Data replaces the file name as the source, so the body can be built and the failure is now
    // that of the connection.
    EXPECT_EQ(sendNowhere().code, 61);
    // A successful upload leaves the answer "stored", so the empty body at the end shows that a
    // failed one clears it.
    sentRequest();
    upload.config("TempFilePath=" + folder / "missing");
    EXPECT_EQ(sendNowhere(), (Outcome{3, "Can't create the file for write (illegal name ?) (" + folder / "missing" +
                                             "/crvtmpwup.t0: No such file or directory)"}));
    EXPECT_EQ(upload.body(), "");
}

TEST_F(FileUpload, ATemporaryFileThatCannotGrowIsNotSentCut) {
    upload.addFile("f", "f", noise(2000));
    Outcome outcome;
    {
        // The limit is lifted at the end of this block, before the checks, so that it cannot
        // affect anything the test itself writes.
        const FileSizeLimit fullDisk(1000);
        outcome = sendNowhere();
    }
    EXPECT_EQ(outcome.code, 6);
    EXPECT_THAT(outcome.text,
                testing::MatchesRegex("Can't write to file \\(.*/crvtmpwup\\.t[0-9a-f]+: File too large\\)"));
}

TEST_F(FileUpload, TheTemporaryFileIsPrivateAndPassesOverAPlantedLink) {
    // The link takes the first name that the component tries. It has to move on to t1, and the
    // list at the end shows that the link's target was not created.
    ASSERT_EQ(symlink((folder / "victim").c_str(), (folder / "crvtmpwup.t0").c_str()), 0);
    upload.config("TempFilePath=" + folder.path());
    upload.addField("secret", "1");
    struct stat status {};
    upload.on(CORVANE_FILE_UPLOAD_EVENT_CONNECTED,
              [&](const HostEvent&) { lstat((folder / "crvtmpwup.t1").c_str(), &status); });
    sentRequest();
    EXPECT_EQ(status.st_mode, S_IFREG | 0600);
    EXPECT_THAT(folder.list(), ElementsAre("crvtmpwup.t0"));
}

TEST_F(FileUpload, RunningOutOfTemporaryNamesHasItsOwnCode) {
    const std::string first = folder.write("crvtmpwup.t0", "");
    // Takes the names t1 to t270f, which is 9999 in hexadecimal, so with t0 all 10,000 are in use.
    // The last character of the path is cut off and the number put in its place; hard links avoid
    // writing as many files.
    python("import os, sys\nfor i in range(1, 10000): os.link(sys.argv[1], f'{sys.argv[1][:-1]}{i:x}')", "", {first});
    upload.config("TempFilePath=" + folder.path());
    upload.addField("k", "v");
    EXPECT_EQ(sendNowhere(), (Outcome{160, "Can't create temp file."}));
}

TEST_F(FileUpload, ALargeFileIsNeverHeldInMemory) {
    constexpr std::int64_t size = 64 << 20;
    const std::string path = folder.writeSparse("large", size);
    const ReservedPort port;
    // A separate process discards the body, so the received bytes do not count towards the memory
    // measured here. It answers after as many bytes as the file has, which is short of the whole
    // request, and the last cat takes in the rest.
    const Server server({"socat", "TCP-LISTEN:" + port.text() + ",bind=127.0.0.1,reuseaddr",
                         "SYSTEM:head -c " + std::to_string(size) + " >/dev/null; cat " +
                             folder.write("answer", httpResponse("200 OK")) + "; cat >/dev/null"},
                        port);
    upload.addFile("f", path);
    const std::int64_t before = resetPeakMemory();
    ASSERT_EQ(upload.sendTo(port.url()), success);
    // The growth allowed is 8 MiB for a file of 64 MiB. The peak is reset just before sending so
    // that the setup is not counted.
    EXPECT_LT(peakMemory() - before, 8 << 20);
}

TEST_F(FileUpload, WithANegativeTimeoutTheBodyFollowsFromDoEvents) {
    std::string request;
    ScriptedPeer server(answerWith(httpResponse("200 OK", "stored"), &request));
    upload.addField("k", "the value");
    upload.set(CORVANE_FILE_UPLOAD_PROP_TIMEOUT, -1);
    ASSERT_EQ(upload.sendTo(urlOf(server)), success);
    // The call above returned without an answer, so DoEvents has to be repeated until the body has
    // been sent and "stored" has come back.
    EXPECT_TRUE(upload.callUntil(CORVANE_FILE_UPLOAD_METHOD_DO_EVENTS, [&] { return upload.body() == "stored"; }));
    server.finish();
    EXPECT_THAT(request, HasSubstr("the value"));
}

TEST_F(FileUpload, IndexesAreCheckedAndResetEmptiesBothLists) {
    const Outcome noVariable{159, "Invalid form variable index (out of range)."};
    EXPECT_EQ(upload.tryConfig("FormVarContentType[0]=text/csv"), noVariable);
    upload.addField("k", "v");
    // A field exists by now, but a setting without an index is refused all the same.
    EXPECT_EQ(upload.tryConfig("FormVarContentType"), noVariable);
    upload.config("FormVarContentType[0]=text/csv");
    // Setting names are read without regard to letter case.
    EXPECT_EQ(upload.config("formvarcontenttype[0]"), "text/csv");

    upload.addFile("f", "/home/u/Report.PDF", "data");
    // The type follows from the extension, whatever its case, although the content was given as
    // data.
    EXPECT_EQ(upload.text(CORVANE_FILE_UPLOAD_PROP_FILE_CONTENT_TYPE), "application/pdf");
    // Data that was set cannot be read back.
    EXPECT_EQ(upload.text(CORVANE_FILE_UPLOAD_PROP_FILE_DATA), "(null)");
    EXPECT_EQ(upload.trySet(CORVANE_FILE_UPLOAD_PROP_FILE_DATA, "x", 1),
              (Outcome{432, "Invalid file index (out of range)."}));

    ASSERT_EQ(upload.call(CORVANE_FILE_UPLOAD_METHOD_RESET), success);
    // Index 0 is already out of range in both lists, which shows that they are empty.
    EXPECT_EQ(upload.checkIndex(CORVANE_FILE_UPLOAD_PROP_FILE_NAME, 0), 280);
    EXPECT_EQ(upload.checkIndex(CORVANE_FILE_UPLOAD_PROP_FORM_VAR_NAME, 0), 280);
    EXPECT_EQ(upload.config("TempFilePath"), upload.temporary.path());
}

} // namespace
} // namespace corvane::test
