/*
 * Checks the conversion of an HTML page for mail, which yields plain text, HTML with its local
 * references turned into cid: links, and lists of the files to embed. The helper listed() turns
 * such a list into one string. The rest of the page must come back unchanged, so input and
 * expected page are built from the same pieces, and html5lib confirms the result as a parser sees
 * it.
 */
#include "formats/mime/html_converter.h"

#include "foundation/text/ascii.h"
#include "support/process.h"
#include "support/status.h"

namespace corvane::test {
namespace {

ConvertedHtml converted(std::string_view html) {
    return convertHtml(html, CharsetMode::Plain);
}

std::string listed(const std::vector<EmbeddedFile>& files) {
    std::string list;
    for (const EmbeddedFile& file : files)
        append(list, {"[", file.path, "|", file.contentId, "|", file.contentType, "]"});
    return list;
}

TEST(HtmlConverter, RendersPlainText) {
    // Entities are decoded once, so &amp;lt; gives &lt; and is not decoded again. None of these
    // pages has a local reference, hence htmlText equals the input.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\n <b>a</b> \r\n <i>b</i>c \t\n d", "a bc d"},
        {"a<P>\n b<br/>c<h2>d<div>e<hr>", "a\r\n\r\nb\r\nc\r\nd\r\ne"},
        {"<ul><li>a</ul><table><tr><th>b<td>c</table>", "\r\n\r\n  a\r\n  b  c"},
        {"<pre> <b>a</b>  b\r\n\tc </pre>d  e", " a  b\r\n\tc d e"},
        {"&LT;&gt;&amp;lt;&quot;&nbsp;&nbsp; &copy;&#65;\x01", "<>&lt;\"  &copy;&#65;\x01"},
        {"1 < 2, AT&T", "1 < 2, AT&T"},
        {"<!DOCTYPE html><?pi?><![if x]><!-- a -- b -->c", "c"},
        {"<style>p > b {}</STYLE>a<script>if (a<b) x('<p></p>')</script>b", "ab"},
    };
    for (const auto& [html, expected] : cases) {
        const ConvertedHtml result = converted(html);
        EXPECT_EQ(result.plainText, expected);
        EXPECT_EQ(result.htmlText, html);
    }
}

TEST(HtmlConverter, ChangesNothingButLocalReferences) {
    // The four arguments are the references to be replaced. Those fixed in the text must stay:
    // links to other pages, cid: and remote addresses, an empty src, and whatever stands in a
    // comment, a script or a tag cut off at the end.
    const auto page = [](std::string_view sheet, std::string_view ground, std::string_view image,
                         std::string_view odd) {
        return concat({"\xEF\xBB\xBF<?xml version='1.0'?><html xml:lang=en><LINK rel=stylesheet HREF=", sheet,
                       "><link href='/site.css'><body background = '", ground, "'><br/><a href='b.html?a=1&gt=2'>é</a>",
                       "<img alt src=\"", image, "\"/><IMG SRC='", image, "'><img src=\"", odd, "\">",
                       "<img src='cid:x'><img src='//host/a.png'><img src='HTTPS://host/a.png'><img src=''>",
                       "<img src='cid&#58;y'><img src='http&#x3A;//host/b.png'>",
                       "<td background='DATA:image/png,x'><!-- <img src=no.png> --><script>'<img "
                       "src=no.png>'</script><img src=cut"});
    };
    const std::string html = page("s.css", "/bg", "img/a b.GIF", "a&amp;b.xyz");
    const ConvertedHtml result = converted(html);
    EXPECT_OK(result.outcome);
    // A character that is neither letter nor digit becomes its decimal code in the id: 46 for a
    // dot, 47 for a slash, 32 for a blank. The &amp; is decoded first and so gives 38.
    EXPECT_EQ(result.htmlText, page("cid:s46css", "cid:47bg", "cid:img47a32b46GIF", "cid:a38b46xyz"));
    // The page uses the first image twice, but it is listed once.
    EXPECT_EQ(listed(result.images), "[img/a b.GIF|img47a32b46GIF|image/gif][a&b.xyz|a38b46xyz|application/binary]");
    EXPECT_EQ(listed(result.linkedFiles), "[s.css|s46css|][/bg|47bg|]");

    EXPECT_EQ(python(R"(
import html5lib, sys
before, after = (list(html5lib.parse(text.encode(), transport_encoding='utf-8').iter()) for text in sys.argv[1:])
assert [(each.tag, each.text, each.tail, each.keys()) for each in before] == [(each.tag, each.text, each.tail, each.keys()) for each in after]
for old, new in zip(before, after):
    print(*(f'{value}={new.get(name)};' for name, value in old.items() if value != new.get(name)), end='')
)",
                     "", {html, result.htmlText}),
              "s.css=cid:s46css;/bg=cid:47bg;img/a b.GIF=cid:img47a32b46GIF;img/a "
              "b.GIF=cid:img47a32b46GIF;a&b.xyz=cid:a38b46xyz;");
}

TEST(HtmlConverter, EveryFileGetsAnIdOfItsOwn) {
    // a.b becomes a46b, which is also the third file's own name; a46b1 is taken as well, so that
    // file gets a46b2. The link has the path of the first image but counts as another file and
    // gets a46b3.
    const ConvertedHtml clashing = converted("<img src=a.b><img src=a46b1><img src=a46b><link href=a.b>");
    EXPECT_EQ(clashing.htmlText, "<img src=cid:a46b><img src=cid:a46b1><img src=cid:a46b2><link href=cid:a46b3>");

    std::string many;
    for (int number = 0; number < 300; ++number)
        append(many, {"<img src=", std::to_string(number), ">"});
    EXPECT_EQ(converted(many).images.size(), 300U);
}

TEST(HtmlConverter, KeepsWhatFollowsAFault) {
    std::string rest = "<p";
    for (int number = 0; number < 300; ++number)
        append(rest, {" a", std::to_string(number)});
    rest += ">text<img src=b>";
    // The tag with 300 attributes is the fault. The image before it keeps its new reference, and
    // from the tag on the page is copied as it was, src=b included.
    const ConvertedHtml result = converted("<img src=a>" + rest);
    EXPECT_EQ(result.outcome.code(), 200);
    EXPECT_EQ(result.htmlText, "<img src=cid:a>" + rest);
}

} // namespace
} // namespace corvane::test
