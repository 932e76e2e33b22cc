/*
 * Joins the text and the file that make up a message's HTML, and resolves names found in it.
 * read() puts the file's bytes behind the text; convert() passes the sum to the converter and
 * works out whether the file is to blame for a failure. Setting the name fixes the absolute path
 * from which both the bytes and the folder are taken later.
 */
#include "components/mail/mailers/html_source.h"

#include "foundation/escapes/percent_encoding.h"
#include "foundation/files/file_handle.h"

#include <filesystem>

namespace corvane {
namespace {

/// Without a current directory, which can be deleted, the path stays as it is.
std::string absolutePathOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

} // namespace

std::string LoadedHtml::pathOf(std::string_view reference) const {
    const std::string decoded = urlDecode(reference);
    // A decoded NUL ends the name: "a.png%00x" gives "a.png".
    const std::string name = decoded.substr(0, decoded.find('\0'));
    // An empty name stays empty, as the folder alone would name a directory.
    return name.empty() || name.starts_with('/') ? name : folder + name;
}

void HtmlSource::setFileName(std::string name) {
    absolutePath_ = absolutePathOf(name);
    fileName_ = std::move(name);
}

LoadedHtml HtmlSource::convert(CharsetMode mode) const {
    LoadedHtml html = read();
    html.content = convertHtml(html.content.htmlText, mode);
    // The text is converted once more without the file: only if it passes alone does the failure
    // count as the file's.
    if (!fileName_.empty() && html.content.outcome.failed() && convertHtml(text_, mode).outcome.ok())
        html.fileOutcome = html.content.outcome;
    return html;
}

LoadedHtml HtmlSource::read() const {
    LoadedHtml html;
    html.content.htmlText = text_;
    if (fileName_.empty())
        return html;

    // "/srv/a/mail.html" gives "/srv/a/". Without a slash, npos + 1 wraps to 0 and the folder is
    // empty.
    html.folder = absolutePath_.substr(0, absolutePath_.rfind('/') + 1);
    const Result<std::string> bytes = readFile();
    if (bytes.ok())
        html.content.htmlText += *bytes;
    html.fileOutcome = bytes.status();
    return html;
}

Result<std::string> HtmlSource::readFile() const {
    Result<std::string> bytes = readWholeFile(absolutePath_);
    if (bytes.status().code() == CORVANE_ERR_FILE_OPEN)
        return fileFailure(CORVANE_ERR_MAIL_HTML_FILE, "Can't open HTMLFile.", bytes.status().text());
    return bytes;
}

} // namespace corvane
