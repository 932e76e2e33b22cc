// Any bytes as HTML: each file that is listed is referred to, and without files the text stays as it was.
#include "formats/mime/html_converter.h"
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"

#include <set>

using namespace corvane;

CORVANE_FUZZ(input) {
    const CharsetMode mode = fuzz::takeByte(input) % 2 == 0 ? CharsetMode::Plain : CharsetMode::Japanese;
    const ConvertedHtml result = convertHtml(input, mode);

    std::set<std::string> ids;
    for (const auto* files : {&result.images, &result.linkedFiles}) {
        for (const EmbeddedFile& file : *files) {
            fuzz::require(ids.insert(file.contentId).second, "ids differ");
            fuzz::require(contains(result.htmlText, "cid:" + file.contentId), "a file is referred to");
        }
    }
    std::string source(input);
    std::erase(source, '\0');
    fuzz::require(!ids.empty() || result.htmlText == source, "only references change");
}
