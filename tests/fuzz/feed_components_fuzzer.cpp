// The input is a byte each for the component and the HTTP settings, and the script of a web server. An RSS client
// fetches a feed, reads it, adds an item and puts the feed back; an Atom client fetches a feed and a resource, posts
// and puts an entry, and deletes it.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/feeds.h"

#include <array>

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

const std::string site = "http://news.example";

void useRss(unsigned switches) {
    test::RssHost rss;
    fuzz::setHttpSwitches(rss, switches);
    if (succeeded(rss, rss.call(CORVANE_RSS_METHOD_GET_FEED, site + "/feed.rss"))) {
        const std::vector<std::string> titles = rss.itemTitles();
        for (const char* path : {"channel/title", "/rss/channel/item[1]/guid@isPermaLink", "item[2]/enclosure@url"})
            rss.call(CORVANE_RSS_METHOD_GET_PROPERTY, path);
        require(rss.read(rss.data()) == test::success && rss.itemTitles() == titles, "a fetched feed reads back");
    }
    rss.call(CORVANE_RSS_METHOD_ADD_ITEM, "New & <shiny>", "More", site + "/new");
    succeeded(rss, rss.call(CORVANE_RSS_METHOD_PUT, site + "/feed.rss"));
    require(rss.integer(CORVANE_RSS_PROP_IDLE) != 0, "the component is idle again");
}

void useAtom(unsigned switches) {
    test::AtomHost atom;
    fuzz::setHttpSwitches(atom, switches);
    if (succeeded(atom, atom.call(CORVANE_ATOM_METHOD_GET_FEED, site + "/feed.atom"))) {
        const std::vector<std::string> titles = atom.entryTitles();
        for (const char* path : {"title", "feed/author/name", "/feed/entry[1]/link@href"})
            atom.call(CORVANE_ATOM_METHOD_GET_PROPERTY, path);
        require(atom.read(atom.data()) == test::success && atom.entryTitles() == titles, "a fetched feed reads back");
    }
    succeeded(atom, atom.call(CORVANE_ATOM_METHOD_GET_RESOURCE, site + "/entries/1"));
    atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE, "Fish & <chips>");
    atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTENT, "Tasty");
    succeeded(atom, atom.call(CORVANE_ATOM_METHOD_POST_RESOURCE, site + "/entries"));
    succeeded(atom, atom.call(CORVANE_ATOM_METHOD_PUT_RESOURCE, site + "/entries/2"));
    succeeded(atom, atom.call(CORVANE_ATOM_METHOD_DELETE_RESOURCE, site + "/entries/2"));
    require(atom.integer(CORVANE_ATOM_PROP_IDLE) != 0, "the component is idle again");
}

constexpr std::array<fuzz::HttpUse, 2> components = {useRss, useAtom};

} // namespace

CORVANE_FUZZ(input) {
    fuzz::playToOneOf(input, components);
}
