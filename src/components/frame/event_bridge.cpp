#include "components/frame/event_bridge.h"

#include "components/frame/slot.h"
#include "foundation/scope.h"

#include <cstring>

namespace corvane {
namespace {

constexpr EventRow hostLoopEvents[] = {
    {CORVANE_EVENT_IDLE, Event::HostIdle},
    {CORVANE_EVENT_WATCH_SOCKET, Event::HostWatchSocket},
    {CORVANE_EVENT_UNWATCH_SOCKET, Event::HostUnwatchSocket},
};

/// What the host must see in a copy: a view has no NUL, and a call from the event could change what it points to.
std::optional<std::string_view> textToCopy(const EventArgument& argument) {
    if (const auto* text = std::get_if<std::string_view>(&argument))
        return *text;
    if (const auto* bytes = std::get_if<Bytes>(&argument))
        return bytes->data;
    if (const auto* inOut = std::get_if<InOut<std::string>>(&argument))
        return *inOut->variable;
    return std::nullopt;
}

/// Copies from N to 2N bytes as a run of N at the start and a run of N at the end, which may overlap.
template <std::size_t N>
void copyEnds(char* to, const char* from, std::size_t size) {
    std::array<char, N> head;
    std::array<char, N> tail;
    std::memcpy(head.data(), from, N);
    std::memcpy(tail.data(), from + size - N, N);
    std::memcpy(to, head.data(), N);
    std::memcpy(to + size - N, tail.data(), N);
}

/// Copies a text and adds its NUL. Most texts of a document are shorter than what a call to memcpy costs to set up.
void copyWithNul(char* to, std::string_view text) {
    const char* const from = text.data();
    const std::size_t size = text.size();
    if (size < 4) {
        if (size > 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    } else if (size < 8) {
        copyEnds<4>(to, from, size);
    } else if (size <= 16) {
        copyEnds<8>(to, from, size);
    } else if (size <= 32) {
        copyEnds<16>(to, from, size);
    } else {
        std::memcpy(to, from, size);
    }
    to[size] = '\0';
}

std::size_t roomToCopy(std::span<const EventArgument> arguments) {
    std::size_t room = 0;
    for (const EventArgument& argument : arguments)
        if (const auto text = textToCopy(argument))
            room += text->size() + 1;
    return room;
}

/// Fills one slot and its length. `room` is where the copy of the next text goes.
struct SlotWriter {
    void* operator()(bool flag) const { return slot::fromNumber(flag); }
    void* operator()(int number) const { return slot::fromNumber(number); }
    void* operator()(const std::int64_t& number) const { return slot::fromPointer(&number); }
    void* operator()(HostHandle handle) const { return slot::fromNumber(handle.value); }

    void* operator()(std::string_view text) const {
        char* const copy = room;
        room = std::copy(text.begin(), text.end(), copy);
        *room++ = '\0';
        return copy;
    }

    void* operator()(Bytes bytes) const {
        length = slot::lengthOf(bytes.data);
        return (*this)(bytes.data);
    }

    void* operator()(PinnedBytes bytes) const {
        length = slot::lengthOf(bytes.data);
        return slot::fromPointer(bytes.data.empty() ? "" : bytes.data.data());
    }

    void* operator()(InOut<std::string> text) const { return (*this)(std::string_view(*text.variable)); }

    template <typename Number>
    void* operator()(InOut<Number> number) const {
        return slot::fromNumber(*number.variable);
    }

    char*& room;
    int& length;
};

struct AnswerReader {
    void operator()(InOut<bool> flag) const { *flag.variable = slot::toNumber<bool>(answer); }
    void operator()(InOut<int> number) const { *number.variable = slot::toNumber<int>(answer); }
    void operator()(InOut<std::intptr_t> handle) const { *handle.variable = reinterpret_cast<std::intptr_t>(answer); }
    void operator()(InOut<std::string> text) const { *text.variable = slot::toText(answer); }
    void operator()(const auto& /*inputOnly*/) const {}

    const void* answer;
};

} // namespace

EventBridge::EventBridge(EngineBase& engine, std::span<const EventRow> rows, corvane_callback callback, void* context)
    : engine_(engine), callback_(callback), context_(context) {
    if (!callback_)
        return;
    EventChannel::EventSet wanted;
    for (const std::span<const EventRow> table : {rows, std::span<const EventRow>(hostLoopEvents)}) {
        for (const EventRow& row : table) {
            rows_[static_cast<std::size_t>(row.event)] = &row;
            wanted.set(static_cast<std::size_t>(row.event));
        }
    }
    engine_.events().connect(*this, wanted);
}

void EventBridge::deliver(Event event, std::span<const EventArgument> arguments) {
    const EventRow& row = *rows_[static_cast<std::size_t>(event)];
    arguments = arguments.first(std::min(arguments.size(), row.argumentLimit));
    if (outerError_) {
        Slots nestedSlots;
        deliverIn(nestedSlots, row.number, arguments);
    } else {
        deliverIn(outermostSlots_, row.number, arguments);
    }
}

/// What deliverIn() does for the kinds of event that a document raises by the million, when no other event runs.
void EventBridge::deliverText(Event event, std::string_view text, bool asBytes) {
    const EventRow& row = *rows_[static_cast<std::size_t>(event)];
    if (outerError_ || row.argumentLimit == 0) [[unlikely]] {
        EventSink::deliverText(event, text, asBytes);
        return;
    }
    Slots& slots = outermostSlots_;
    const ScopeExit clear([&] { slots.clear(0); });
    char* const copy = slots.makeRoom(text.size() + 1);
    copyWithNul(copy, text);
    slots.params[0] = copy;
    if (asBytes)
        slots.lengths[0] = slot::lengthOf(text);
    callHost(slots, row.number, 1);
}

void EventBridge::deliverIn(Slots& slots, int number, std::span<const EventArgument> arguments) {
    const ScopeExit clear([&] {
        for (std::size_t i = 0; i < arguments.size(); ++i)
            slots.clear(i);
    });
    char* room = slots.makeRoom(roomToCopy(arguments));
    for (std::size_t i = 0; i < arguments.size(); ++i)
        slots.params[i] = std::visit(SlotWriter{room, slots.lengths[i]}, arguments[i]);

    callHost(slots, number, static_cast<int>(arguments.size()));

    for (std::size_t i = 0; i < arguments.size(); ++i)
        std::visit(AnswerReader{slots.params[i]}, arguments[i]);
}

inline void EventBridge::callHost(Slots& slots, int number, int count) {
    std::optional<LastError> outerError;
    const ScopedValue eventScope(outerError_, &outerError);
    callback_(context_, number, count, slots.params.data(), slots.lengths.data());
    if (outerError)
        engine_.lastError() = std::move(*outerError);
}

void EventBridge::protectOuterError() {
    if (outerError_ && !*outerError_)
        *outerError_ = engine_.lastError();
}

} // namespace corvane
