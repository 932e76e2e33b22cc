// The input is an Atom document. One that reads is changed and built, and what is built must read back.
#include "components/feeds/atom/atom_feed.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    AtomFeed feed;
    if (!feed.parse(std::string(input)).ok())
        return;
    fuzz::require(feed.text() == input, "an unchanged feed is handed back as it was read");
    // Text, which is escaped; xhtml is markup, and stays as it is.
    feed.header().title = {feed.header().title.value + " & <changed>", 0};
    if (!feed.entries().empty()) {
        feed.entries().front().summary = {concat({feed.entries().front().summary.value, "]]>"}), 1};
        feed.markEntryChanged(0);
    }
    feed.markChanged();
    const std::string built = feed.text();
    (void)feed.readPath("entry[1]/title");
    AtomFeed again;
    fuzz::require(again.parse(built).ok(), "a changed feed is built well-formed");
    fuzz::require(feed.setUpdateXml(feed.updateXml()).ok(), "the update entry reads back");
}
