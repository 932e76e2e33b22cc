// The XML and JSON parsers with their trees. Each round makes a new object or parser, and frees it.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/curl.h"
#include "peers/expat.h"
#include "peers/web_server.h"
#include "support/files.h"

#include <corvane/json.h>
#include <corvane/rest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace corvane::bench {
namespace {

// Measures how fast the parsers read a document and how much memory their trees take. XML comes
// over http, and expat, which builds no tree, is the peer; JSON is parsed from memory, with
// RapidJSON's document as the peer. Both of our readers look up the last item afterwards, which
// proves that the tree reaches the end. The memory cases divide the growth by the document's size,
// so their figure is a multiple of the document.
constexpr int itemCount = 100'000;
constexpr std::int64_t hugeXmlSize = 100 * mebibyte;
constexpr int itemsInBlock = 10'000;
constexpr std::size_t jsonPoolSize = 32 * mebibyte;
constexpr std::size_t largeJsonSize = 100 * mebibyte;

std::string nameOf(int item) {
    return "Article number " + std::to_string(item);
}

constexpr std::string_view xmlStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<items>\n";
constexpr std::string_view xmlEnd = "</items>\n";

/// The elements from one number up to, but not including, another.
std::string xmlItems(int first, int end) {
    std::string text;
    for (int item = first; item < end; ++item)
        text += "  <item id=\"" + std::to_string(item) + "\" unit=\"piece\">" + nameOf(item) + "</item>\n";
    return text;
}

std::string xmlDocument() {
    // Items 1 to itemCount, since the end is exclusive. The root makes one element more, hence the
    // itemCount + 1 that xmlTree expects.
    return std::string(xmlStart).append(xmlItems(1, itemCount + 1)).append(xmlEnd);
}

/// Written a block at a time, so that the document is never in this process's memory as a whole. Gives its items.
int writeHugeXml(const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    file << xmlStart;
    int items = 0;
    // Only the blocks count towards the size, and the last one may run past it. The first round
    // writes items 1 to 10,000 and the next starts at 10,001, so the count is a multiple of
    // itemsInBlock.
    for (std::int64_t size = 0; size < hugeXmlSize; items += itemsInBlock) {
        const std::string block = xmlItems(items + 1, items + itemsInBlock + 1);
        file << block;
        size += std::ssize(block);
    }
    file << xmlEnd;
    // A stream that has failed stays failed, so this one test covers the earlier writes as well.
    if (!file.flush())
        throw std::runtime_error("cannot write the XML document");
    return items;
}

std::string ourXml(const std::string& url, int items) {
    Object rest(CORVANE_EXPORTS(RADAZ), CORVANE_REST_METHOD_CONFIG);
    int started = 0;
    rest.on(CORVANE_REST_EVENT_START_ELEMENT, [&](const test::HostEvent&) { ++started; });
    rest.call(CORVANE_REST_METHOD_GET, url);

    // The position counts from 1, so this picks the last child of the root.
    rest.set(CORVANE_REST_PROP_XPATH, "/items/[" + std::to_string(items) + ']');
    if (rest.text(CORVANE_REST_PROP_XTEXT) != nameOf(items))
        throw std::runtime_error("the tree lacks the last item");
    return counted(started, "elements");
}

std::string peerXml(const std::string& url) {
    const ExpatParser parser = namespaceParser();
    int started = 0;
    XML_SetUserData(parser.get(), &started);
    XML_SetStartElementHandler(parser.get(),
                               [](void* count, const char*, const char**) { ++*static_cast<int*>(count); });
    // Empty handlers, so that expat still makes a call for each end tag and text, as our parser
    // has to deal with them too.
    XML_SetEndElementHandler(parser.get(), [](void*, const char*) {});
    XML_SetCharacterDataHandler(parser.get(), [](void*, const char*, int) {});

    Curl curl;
    curl.useLargeBuffer();
    parseTransfer(parser.get(), [&](const auto& receive) { curl.get(url, receive); });
    return counted(started, "elements");
}

// Ends in a comma, the last of which the callers overwrite with the closing bracket. This needs at
// least one object, or the opening bracket would be overwritten.
std::string jsonObject(int item) {
    return R"({"id":)" + std::to_string(item) + R"(,"name":")" + nameOf(item) + R"(","price":12.5,"sold":true},)";
}

std::string jsonDocument() {
    std::string text = "[";
    for (int item = 1; item <= itemCount; ++item)
        text += jsonObject(item);
    text.back() = ']';
    return text;
}

/// The objects of jsonDocument() up to the size given; the count goes to `items`.
std::string largeJsonDocument(std::size_t size, int& items) {
    std::string text;
    // The loop stops at the first object that reaches the size, so room for two more spares the
    // text a reallocation, which would hold two copies for a moment.
    text.reserve(size + jsonObject(0).size() * 2);
    text = "[";
    // The ids start at 1, so on leaving the loop items is both the count and the id of the last
    // object.
    for (items = 0; text.size() < size;)
        text += jsonObject(++items);
    text.back() = ']';
    return text;
}

std::string jsonAccount(std::int64_t objects, std::string_view lastId) {
    return counted(objects, "objects, the last with id ").append(lastId);
}

std::string ourJson(const std::string& text) {
    Object json(CORVANE_EXPORTS(RAROZ), CORVANE_JSON_METHOD_CONFIG);
    json.call(CORVANE_JSON_METHOD_INPUT, text);
    json.set(CORVANE_JSON_PROP_XPATH, "/json");
    const int objects = json.integer(CORVANE_JSON_PROP_XCHILD_COUNT);
    // XPath positions count from 1, so the child count is also the position of the last object.
    json.set(CORVANE_JSON_PROP_XPATH, "/json/[" + std::to_string(objects) + "]/id");
    return jsonAccount(objects, json.text(CORVANE_JSON_PROP_XTEXT));
}

/// With a pool that outlives the document, as its manual advises, RapidJSON spends no time on fresh memory.
std::string peerJson(const std::string& text, std::string& pool) {
    // The allocator takes its memory from the pool first and turns to the heap only once that is
    // full.
    rapidjson::MemoryPoolAllocator<> allocator(pool.data(), pool.size());
    rapidjson::Document document(&allocator);
    if (document.Parse(text.c_str()).HasParseError())
        throw std::runtime_error("RapidJSON refuses the document");
    // Indexes count from 0 here, unlike the XPath in ourJson.
    return jsonAccount(document.Size(), std::to_string(document[document.Size() - 1]["id"].GetInt()));
}

} // namespace

Figure xmlTree() {
    const WebServer server(Scheme::Http);
    const std::string url = server.publish("items.xml", xmlDocument());
    return timeRatio(
        counted(itemCount + 1, "elements"), [&] { return ourXml(url, itemCount); }, [&] { return peerXml(url); });
}

/// The peak growth over the document's size.
Figure xmlMemory() {
    const WebServer server(Scheme::Http);
    const std::string path = server.path("huge.xml");
    const int items = writeHugeXml(path);
    const auto documentSize = static_cast<double>(std::filesystem::file_size(path));
    const Figure growth =
        memoryGrowth(counted(items + 1, "elements"), [&] { return ourXml(server.url("huge.xml"), items); });
    std::filesystem::remove(path);
    // The growth is in MiB and the size in bytes, so the growth is turned into bytes first: 250
    // MiB for a document of 100 MiB gives 2.5.
    const double times = growth.value * mebibyte / documentSize;
    return {times, std::to_string(static_cast<int>(growth.value)) + " MiB for a document of " +
                       std::to_string(static_cast<int>(documentSize / mebibyte)) + " MiB"};
}

Figure jsonMemory() {
    int items = 0;
    const std::string text = largeJsonDocument(largeJsonSize, items);
    // Building the text may have reached a higher peak than the text itself, and that must not
    // hide the parser's growth.
    test::resetPeakMemory();
    Figure figure = memoryGrowth(jsonAccount(items, std::to_string(items)), [&] { return ourJson(text); });
    const double documentMebibytes = static_cast<double>(text.size()) / mebibyte;
    std::ostringstream details;
    details << std::fixed << std::setprecision(1) << figure.value << " MiB for a document of " << documentMebibytes
            << " MiB";
    return {figure.value / documentMebibytes, details.str()};
}

Figure jsonTree() {
    const std::string text = jsonDocument();
    // Made once, outside the timed function, so that the rounds reuse the same memory.
    std::string pool(jsonPoolSize, '\0');
    return timeRatio(
        jsonAccount(itemCount, std::to_string(itemCount)), [&] { return ourJson(text); },
        [&] { return peerJson(text, pool); });
}

} // namespace corvane::bench
