// A server's connections by their ids. A new one gets the lowest id that is free. One that has ended keeps its id until
// a sweep finds it at rest, so that no id changes its meaning under a running event.
#pragma once

#include "foundation/status.h"

#include <memory>
#include <vector>

namespace corvane {

class ServerConnection;

class ConnectionTable {
public:
    using Slots = std::vector<std::shared_ptr<ServerConnection>>;

    int capacity() const { return capacity_; }
    /// For a table that has never held a connection.
    Status setCapacity(int capacity);

    /// Null for an id that is not in use.
    std::shared_ptr<ServerConnection> find(int id) const { return contains(id) ? slots_[id - 1] : nullptr; }
    bool contains(int id) const { return id >= 1 && std::cmp_less_equal(id, slots_.size()) && slots_[id - 1]; }
    /// In the order of their ids; a free one is null.
    const Slots& slots() const { return slots_; }

    bool isFull() const { return nextId() > capacity_; }
    int nextId() const { return freeIds_.empty() ? static_cast<int>(slots_.size()) + 1 : freeIds_.front(); }
    /// Gives the connection the slot of nextId().
    void add(std::shared_ptr<ServerConnection> connection);
    void markEnded(int id) noexcept { endedIds_.push_back(id); }
    void sweep() noexcept;

    /// How many connections the host has taken and not yet seen end.
    int connectedCount = 0;

private:
    int capacity_ = 1000;
    Slots slots_;
    // Both have room for every slot, so that the end of a connection needs no memory.
    /// A heap with the lowest in front.
    std::vector<int> freeIds_;
    std::vector<int> endedIds_;
};

} // namespace corvane
