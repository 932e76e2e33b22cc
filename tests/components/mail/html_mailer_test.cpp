// What HTMLMailerS does without a server.
#include "support/hosts/mailers.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HtmlMailer : public testing::Test {
protected:
    std::string html() const { return mailer.text(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML); }
    std::string plainText() const { return mailer.text(CORVANE_HTML_MAILER_PROP_MESSAGE_TEXT); }
    int imageCount() const { return mailer.integer(CORVANE_HTML_MAILER_PROP_IMAGE_COUNT); }

    // The mailer is declared later and so destroyed first, while the files it refers to still
    // exist.
    TempDir files;
    HtmlMailerHost mailer;
};

TEST_F(HtmlMailer, ListsTheImagesOfItsHtml) {
    // An empty list gives its own message, unlike an index beyond the end of a filled one, which
    // is tried below.
    EXPECT_EQ(mailer.text(CORVANE_HTML_MAILER_PROP_IMAGE_FILE), "");
    EXPECT_EQ(mailer.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "No images available."}));

    // Each image source is replaced by a cid reference. In the ID, characters other than letters
    // and digits become their decimal codes: "/" is 47, the blank 32 and the dot 46, so "img/a
    // b.gif" turns into "img47a32b46gif". The list keeps the original path.
    mailer.set(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, R"(A &amp; <b>B</b><img src="a.png"><img src="img/a b.gif">)");
    EXPECT_EQ(html(), R"(A &amp; <b>B</b><img src="cid:a46png"><img src="cid:img47a32b46gif">)");
    EXPECT_EQ(plainText(), "A & B");
    EXPECT_EQ(imageCount(), 2);
    EXPECT_EQ(mailer.text(CORVANE_HTML_MAILER_PROP_IMAGE_FILE, 1), "img/a b.gif");
    EXPECT_EQ(mailer.text(CORVANE_HTML_MAILER_PROP_IMAGE_ID, 1), "img47a32b46gif");
    EXPECT_EQ(mailer.text(CORVANE_HTML_MAILER_PROP_IMAGE_TYPE, 1), "image/gif");
    EXPECT_EQ(mailer.trySet(CORVANE_HTML_MAILER_PROP_IMAGE_ID, "x", 2),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid image index."}));
}

TEST_F(HtmlMailer, LimitsOnlyTheImagesThatAHostAdds) {
    // A host may set 0 to 256 images. A negative count is refused with the same error as one that
    // is too large.
    for (const int count : {-1, 257})
        EXPECT_EQ(mailer.trySet(CORVANE_HTML_MAILER_PROP_IMAGE_COUNT, count),
                  (Outcome{CORVANE_ERR_OUT_OF_MEMORY, "Out of memory."}));
    mailer.set(CORVANE_HTML_MAILER_PROP_IMAGE_COUNT, 256);

    std::string gallery;
    for (int i = 0; i < 300; ++i)
        gallery += "<img src='" + std::to_string(i) + ".png'>";
    // The images of the HTML replace the 256 entries set before, as the count is 300 and not 556.
    mailer.set(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, gallery);
    EXPECT_EQ(imageCount(), 300);
    // 299 is still above the limit for a host, but it takes an image away and adds none.
    mailer.set(CORVANE_HTML_MAILER_PROP_IMAGE_COUNT, 299);
}

TEST_F(HtmlMailer, PutsTheFileBehindTheText) {
    mailer.set(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, "<i>One</i> ");
    mailer.set(CORVANE_HTML_MAILER_PROP_HTML_FILE, files.write("page.html", "two<img src='a.png'>"));
    EXPECT_EQ(plainText(), "One two");

    // With parsing off the markup is kept as it is, and neither a plain text nor a list of images
    // is derived from it.
    mailer.set(CORVANE_HTML_MAILER_PROP_PARSE_HTML, false);
    mailer.set(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, "<p>");
    EXPECT_EQ(html(), "<p>two<img src='a.png'>");
    EXPECT_EQ(plainText(), "");
    EXPECT_EQ(imageCount(), 0);

    // Clearing the file name leaves the content of the file in the HTML.
    mailer.set(CORVANE_HTML_MAILER_PROP_HTML_FILE, "");
    EXPECT_EQ(html(), "<p>two<img src='a.png'>");

    // A file that can't be opened does take the earlier content away, so only the message text
    // "<p>" is left.
    EXPECT_EQ(mailer.trySet(CORVANE_HTML_MAILER_PROP_HTML_FILE, files / "nowhere/page.html"),
              (Outcome{CORVANE_ERR_MAIL_HTML_FILE,
                       "Can't open HTMLFile (" + files / "nowhere/page.html" + ": No such file or directory)."}));
    EXPECT_EQ(html(), "<p>");
    // Naming a folder gives the code for a failed read instead of the one for a failed open.
    EXPECT_EQ(mailer.trySet(CORVANE_HTML_MAILER_PROP_HTML_FILE, files.path()).code, CORVANE_ERR_FILE_READ);
}

/// A P tag with that many attributes, and a text behind it.
std::string paragraphWithAttributes(int count) {
    // A count of 2 gives "<p a0 a1>rest".
    std::string tag = "<p";
    for (int i = 0; i < count; ++i)
        tag += " a" + std::to_string(i);
    return tag + ">rest";
}

TEST_F(HtmlMailer, TakesFaultyMarkupAsItComesWithoutAnError) {
    int errors = 0;
    mailer.on(CORVANE_HTML_MAILER_EVENT_ERROR, [&](const HostEvent&) { ++errors; });
    // Each markup is paired with its expected plain text. Tags that don't match are dropped, while
    // an unknown entity and an unfinished tag or comment stay as text. The image in the cut tag is
    // not listed. The last case has the highest number of attributes that still parses.
    const std::pair<std::string, std::string> cases[] = {
        {"<p><b>Open</i></x>", "\r\n\r\nOpen"},
        {"a < b &c; </ b>", "a < b &c; </ b>"},
        {"Cut <img src='a.png' x", "Cut <img src='a.png' x"},
        {"Cut<!-- off", "Cut<!-- off"},
        {paragraphWithAttributes(256), "\r\n\r\nrest"},
    };
    for (const auto& [markup, text] : cases) {
        EXPECT_EQ(mailer.trySet(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, markup), success);
        EXPECT_EQ(html(), markup);
        EXPECT_EQ(plainText(), text);
        EXPECT_EQ(imageCount(), 0);
    }
    EXPECT_EQ(errors, 0);
}

TEST_F(HtmlMailer, KeepsFaultyMarkupAndFailsOnlyForThatOfTheFile) {
    // Too many attributes are all that stops the parser in HTML.
    const std::string faulty = paragraphWithAttributes(257);

    // The faulty paragraph is put once in the message text and once in the file. Only the second
    // makes setting the file fail.
    const struct {
        std::string text, file;
        int returned;
    } cases[] = {{faulty, "file", CORVANE_OK}, {"text", faulty, CORVANE_ERR_OUT_OF_MEMORY}};
    for (const auto& [text, file, returned] : cases) {
        // A new host for each case keeps the markup and errors of one out of the other.
        HtmlMailerHost host;
        host.set(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, text);
        std::vector<int> errors;
        // Attached after the text was set, so the list holds only what setting the file raises:
        // one error in both cases, even where the call returns OK.
        host.on(CORVANE_HTML_MAILER_EVENT_ERROR, [&](const HostEvent& event) { errors.push_back(event.integer(0)); });
        EXPECT_EQ(host.trySet(CORVANE_HTML_MAILER_PROP_HTML_FILE, files.write("page.html", file)).code, returned);
        // The content of the file is kept even when the call reports a failure.
        EXPECT_EQ(host.text(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML), text + file);
        EXPECT_THAT(errors, ElementsAre(CORVANE_ERR_OUT_OF_MEMORY));
    }
}

TEST_F(HtmlMailer, QueuesNothingWhenAnImageIsMissing) {
    mailer.set(CORVANE_HTML_MAILER_PROP_HTML_FILE, files.write("page.html", "<img src='a.png'>"));
    // The relative image path is looked up in the folder of the HTML file.
    EXPECT_EQ(mailer.queue(), (Outcome{CORVANE_ERR_MIME_FILE_NOT_FOUND,
                                       "File not found (" + files / "a.png" + ": No such file or directory)"}));
    EXPECT_THAT(mailer.queueFolder.list(), IsEmpty());
}

TEST_F(HtmlMailer, ResetKeepsTheHtmlButNotTheOtherHeaders) {
    mailer.set(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, "Hello<img src='a.png'>");
    mailer.set(CORVANE_HTML_MAILER_PROP_OTHER_HEADERS, "X-A: 1");
    mailer.attach("one");
    EXPECT_EQ(mailer.call(CORVANE_HTML_MAILER_METHOD_RESET), success);
    // Here the other headers are cleared, unlike in the file mailer, while the HTML stays together
    // with its plain text and image.
    EXPECT_EQ(mailer.text(CORVANE_HTML_MAILER_PROP_OTHER_HEADERS), "");
    EXPECT_EQ(mailer.text(CORVANE_HTML_MAILER_PROP_FROM), "");
    EXPECT_EQ(mailer.integer(CORVANE_HTML_MAILER_PROP_ATTACHMENT_COUNT), 0);
    EXPECT_EQ(plainText(), "Hello");
    EXPECT_EQ(imageCount(), 1);
}

} // namespace
} // namespace corvane::test
