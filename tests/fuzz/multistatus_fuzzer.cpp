// A multistatus answer reads the same however it is cut into pieces: the same outcome, responses, resource entries,
// property records and namespaces.
#include "fuzz/fuzz.h"

#include "formats/xml/multistatus/multistatus_reader.h"
#include "foundation/text/ascii.h"

#include <string>

namespace {

using namespace corvane;

// Writes every report as a line of text in order of arrival, so that two runs can be compared as
// strings.
class Collector final : public MultistatusListener {
public:
    Status onResponse(std::string_view href, std::string_view xml) override {
        append(log, {"response ", href, " ", xml, "\n"});
        return {};
    }
    Status onResource(const DavResource& resource) override {
        append(log, {"resource ", resource.href, " ", resource.displayName, " ", resource.contentLanguage, " ",
                     resource.contentLength, " ", resource.contentType, " ", resource.lastModified, "\n"});
        return {};
    }

    std::string log;
};

// Turns one whole reading into text: the final status code, then the log, the property records and
// the namespaces. Reports made before a failure stay in the log, so a failure must also come at
// the same point.
std::string readInPieces(std::string_view input, MultistatusMode mode, std::size_t pieceSize) {
    MultistatusLists lists;
    Collector collector;
    MultistatusReader reader(lists, collector);
    reader.begin(mode);
    Status status;
    // Each piece is a temporary string that dies after the call, so text that the reader carries
    // over a cut must be its own.
    while (!input.empty() && status.ok())
        status = reader.feed(std::string(takeFront(input, pieceSize)));
    // A failed feed keeps its status, which finish() would otherwise replace.
    if (status.ok())
        status = reader.finish();
    std::string outcome = concat({std::to_string(static_cast<int>(status.code())), "\n", collector.log});
    for (const DavProperty& property : lists.properties)
        append(outcome, {property.namespaceUri, " ", property.name, " ", property.attributes, " ", property.status, " ",
                         property.value, "\n"});
    for (const DavNamespace& pair : lists.namespaces)
        append(outcome, {pair.prefix, "=", pair.uri, "\n"});
    return outcome;
}

} // namespace

CORVANE_FUZZ(input) {
    const MultistatusMode mode = fuzz::takeByte(input) % 2 ? MultistatusMode::Listing : MultistatusMode::Properties;
    // Gives 1 to 13, never 0, which would take nothing off the input: a byte of 12 gives 13, and
    // 13 gives 1.
    const std::size_t pieceSize = fuzz::takeByte(input) % 13 + 1;
    const std::string whole = readInPieces(input, mode, input.size() + 1);
    fuzz::require(readInPieces(input, mode, pieceSize) == whole, "the pieces do not change what is read");
}
