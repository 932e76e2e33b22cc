// The input is an OPML document, whose outlines are told with their attributes.
#include "components/feeds/rss/opml_reader.h"
#include "fuzz/fuzz.h"

using namespace corvane;

namespace {

// Calls back into the reader while that is still delivering an event, as an application's handler
// might.
class Listener final : public EventSink {
public:
    explicit Listener(OpmlReader& reader) : reader_(reader) {}

    void deliver(Event event, std::span<const EventArgument> arguments) override {
        if (event == Event::OpmlOutline) {
            fuzz::require(arguments.size() == 10, "an outline is told with ten arguments");
            (void)reader_.attribute("text");
            // The outer read is still under way here, so a nested one must be refused as busy.
            fuzz::require(reader_.read("<opml/>").code() == CORVANE_ERR_BUSY, "no list is read from an outline");
        }
    }

private:
    // Not owned: the reader is made before the listener and so outlives it.
    OpmlReader& reader_;
};

} // namespace

CORVANE_FUZZ(input) {
    EventChannel channel;
    OpmlReader reader(channel);
    Listener listener(reader);
    EventChannel::EventSet wanted;
    // Headers are delivered too, though the listener checks outlines only.
    wanted.set(static_cast<std::size_t>(Event::OpmlHeader));
    wanted.set(static_cast<std::size_t>(Event::OpmlOutline));
    channel.connect(listener, wanted);
    (void)reader.read(input);
}
