// The input is a byte of switches, and the script of an FTP server, which is asked for a long listing, a download to
// memory and one to a file, an upload, a rename and a deletion. The player serves each data connection that a
// passive reply names.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/files.h"
#include "support/hosts/ftp.h"

#include <array>

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

const test::TempDir folder;
const std::string source = folder.write("source", "Hello\r\nworld\r\n");
const std::string download = folder / "download";

void setSwitches(test::FtpHost& ftp, unsigned switches) {
    const std::array<std::string_view, 5> settings = {"UseEPSV=true", "UseModeZ=true", "UseMLSD=true",
                                                      "CalculatePercentDone=1", "SingleLineCommandResponse=true"};
    for (std::size_t bit = 0; bit < settings.size(); ++bit)
        if ((switches >> bit & 1U) != 0)
            ftp.config(settings[bit]);
    if ((switches & 0x20U) != 0)
        ftp.set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_ASCII);
}

void work(test::FtpHost& ftp) {
    ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "/pub");
    succeeded(ftp, ftp.call(CORVANE_FTP_METHOD_LIST_DIRECTORY_LONG));
    succeeded(ftp, ftp.download("/pub/a.txt"));
    succeeded(ftp, ftp.download("/pub/b.txt", download));
    succeeded(ftp, ftp.upload(source, "/pub/c.txt"));
    ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "/pub/c.txt");
    succeeded(ftp, ftp.call(CORVANE_FTP_METHOD_RENAME_FILE, "/pub/d.txt"));
    succeeded(ftp, ftp.call(CORVANE_FTP_METHOD_DELETE_FILE, "/pub/a.txt"));
}

} // namespace

CORVANE_FUZZ(input) {
    const unsigned switches = fuzz::takeByte(input);

    fuzz::Player server(input);
    {
        test::FtpHost ftp;
        ftp.set(CORVANE_FTP_PROP_OVERWRITE, true);
        setSwitches(ftp, switches);
        fuzz::holdSession(ftp, {CORVANE_FTP_METHOD_LOGON, CORVANE_FTP_METHOD_LOGOFF, CORVANE_FTP_PROP_IDLE},
                          [&] { work(ftp); });
    }
    std::remove(download.c_str());
    require(folder.list() == std::vector<std::string>{"source"}, "no other file is left behind");
    require(test::readFile(source) == "Hello\r\nworld\r\n", "the upload leaves its source alone");
}
