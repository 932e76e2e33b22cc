// Carries an engine's events to the host's callback: gives each its number, lays its arguments out in slots, and brings
// the host's answers back.
#pragma once

#include "foundation/engine/engine_base.h"

#include <corvane/common.h>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

struct EventRow {
    int number;
    Event event;
    /// For a component that shows fewer of the event's arguments than its engine raises.
    std::size_t argumentLimit = maxEventArguments;
};

class EventBridge final : public EventSink {
public:
    EventBridge(EngineBase& engine, std::span<const EventRow> rows, corvane_callback callback, void* context);

    /// An event without texts needs no memory, so a guard that closes a socket can tell the host.
    void deliver(Event event, std::span<const EventArgument> arguments) override;
    void deliverText(Event event, std::string_view text, bool asBytes) override;

    /// Announces a call from the host. One made from an event has a last error of its own until that event returns.
    void protectOuterError();

private:
    /// What the callback sees. Between events every slot and length is 0.
    struct Slots {
        char* makeRoom(std::size_t size) {
            if (copies.size() < size)
                copies.resize(size);
            return copies.data();
        }

        void clear(std::size_t position) {
            params[position] = nullptr;
            lengths[position] = 0;
        }

        std::array<void*, maxEventArguments + 1> params{};
        std::array<int, maxEventArguments + 1> lengths{};
        std::vector<char> copies;
    };

    void deliverIn(Slots& slots, int number, std::span<const EventArgument> arguments);
    void callHost(Slots& slots, int number, int count);

    EngineBase& engine_;
    corvane_callback callback_;
    void* context_;
    std::array<const EventRow*, eventCount> rows_{};
    /// Kept from one event to the next, since a document raises millions. An event within an event has its own.
    Slots outermostSlots_;
    /// Where the running event keeps the last error of the call that raised it.
    std::optional<LastError>* outerError_ = nullptr;
};

} // namespace corvane
