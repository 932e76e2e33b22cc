// How an engine speaks to its host. It raises events by name; the component's table gives them their numbers.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

namespace corvane {

enum class Event {
    // The host's own event loop
    HostIdle,
    HostWatchSocket,
    HostUnwatchSocket,

    // Connections
    Connected,
    ConnectionRequest,
    ConnectionStatus,
    DataIn,
    Disconnected,
    Error,
    ReadyToSend,
    SslClientAuthentication,
    SslServerAuthentication,
    SslStatus,

    // Certificates
    CertList,

    // Transfers
    StartTransfer,
    Transfer,
    EndTransfer,

    // HTTP
    Header,
    Redirect,
    SetCookie,
    Status,

    // Documents
    Characters,
    Comment,
    EndElement,
    EndPrefixMapping,
    EvalEntity,
    IgnorableWhitespace,
    Meta,
    ProcessingInstruction,
    SpecialSection,
    StartElement,
    StartPrefixMapping,

    // Outline lists
    OpmlHeader,
    OpmlOutline,

    // OAuth
    LaunchBrowser,
    ReturnUrl,

    // Uploads
    UploadProgress,

    // Data services
    Entity,
    Entry,
    Property,

    // WebDAV
    ResourceEntry,
    ResourceProperty,

    // Line protocols
    ExpandReply,
    MessageList,
    ProtocolTrace,

    // Mailboxes
    MailboxAclEntry,
    MailboxListEntry,
    MessageInfo,
    MessagePart,

    // Directories
    ExtendedResponse,
    Result,
    SearchComplete,
    SearchPage,
    SearchResult,
    SearchResultReference,

    // Calendars
    EventDetails,
    FreeBusy,

    // Short messages
    MessageIn,
    MessageStatus,
    PduTrace,

    // File transfer
    DirEntry,

    // News
    GroupList,
    GroupOverview,
    GroupSearch,

    // Instant messages
    BuddyUpdate,
    Iq,
    PacketTrace,
    Presence,
    SubscriptionRequest,
    Sync,

    // Terminals
    Command,
    DoOption,
    DontOption,
    SubOption,
    WillOption,
    WontOption,

    Count
};

inline constexpr std::size_t eventCount = static_cast<std::size_t>(Event::Count);

/// Binary data, which crosses the C interface with its length. A plain string crosses it as a text.
struct Bytes {
    std::string_view data;
};

/// Bytes that the host may see in place, which saves bulk data a copy. They must be followed by a NUL, and nothing
/// that the host can do during the event may change or free them.
struct PinnedBytes {
    std::string_view data;
};

/// A parameter that the host may change: bool, int, std::intptr_t (a handle of the host's) or std::string.
template <typename T>
struct InOut {
    explicit InOut(T& answer) : variable(&answer) {}
    T* variable;
};

/// An opaque value of the host's, handed back as it came.
struct HostHandle {
    std::intptr_t value;
};

using EventArgument = std::variant<bool, int, std::int64_t, std::string_view, Bytes, PinnedBytes, HostHandle,
                                   InOut<bool>, InOut<int>, InOut<std::intptr_t>, InOut<std::string>>;

inline constexpr std::size_t maxEventArguments = 15;

class EventSink {
public:
    virtual void deliver(Event event, std::span<const EventArgument> arguments) = 0;
    /// The same for an event whose one argument is a text, or bytes, the kind that a document raises by the million.
    virtual void deliverText(Event event, std::string_view text, bool asBytes) {
        const std::array<EventArgument, 1> argument{asBytes ? EventArgument(Bytes{text}) : EventArgument(text)};
        deliver(event, argument);
    }

protected:
    ~EventSink() = default;
};

/// An engine's line to its host, which it lends to the collaborators that raise events for it.
class EventChannel {
public:
    using EventSet = std::bitset<eventCount>;

    void connect(EventSink& sink, EventSet wanted) {
        sink_ = &sink;
        wanted_ = wanted;
    }

    /// Whether anybody receives the event. Ask before preparing arguments that cost something.
    bool wants(Event event) const { return wanted_[static_cast<std::size_t>(event)]; }

    /// The host may do anything from here, so state read before the call is stale after it. The engine itself always
    /// outlives the call: destroying the object only abandons the channel.
    template <typename... Arguments>
    void fire(Event event, const Arguments&... arguments) const {
        static_assert(sizeof...(Arguments) <= maxEventArguments);
        if (!wants(event))
            return;
        if constexpr (std::is_same_v<std::tuple<Arguments...>, std::tuple<std::string_view>>)
            sink_->deliverText(event, arguments..., false);
        else if constexpr (std::is_same_v<std::tuple<Arguments...>, std::tuple<Bytes>>)
            sink_->deliverText(event, arguments.data..., true);
        else
            sink_->deliver(event, std::array<EventArgument, sizeof...(Arguments)>{EventArgument(arguments)...});
    }

    /// The host has destroyed the object: no event is raised any more, and every wait must end as interrupted.
    void abandon() {
        wanted_.reset();
        abandoned_ = true;
    }
    bool abandoned() const { return abandoned_; }

private:
    EventSink* sink_ = nullptr;
    EventSet wanted_;
    bool abandoned_ = false;
};

} // namespace corvane
