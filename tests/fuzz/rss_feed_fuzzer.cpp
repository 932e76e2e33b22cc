// The input is an RSS document. One that reads is changed and built, and what is built must read back.
#include "components/feeds/rss/rss_feed.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    RssFeed feed;
    if (!feed.parse(std::string(input)).ok())
        return;
    fuzz::require(input.empty() || feed.text() == input, "an unchanged feed is handed back as it was read");
    feed.channel().title += " & <changed>";
    if (!feed.items().empty()) {
        RssItem& item = feed.items().front();
        item.rare.write().source += "]]>";
        feed.markItemChanged(0);
    }
    feed.markChanged();
    const std::string built = feed.text();
    (void)feed.readPath("item[1]/title");
    RssFeed again;
    fuzz::require(again.parse(built).ok(), "a changed feed is built well-formed");
}
