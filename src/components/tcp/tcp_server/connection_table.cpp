#include "components/tcp/tcp_server/connection_table.h"

#include "components/tcp/tcp_server/server_connection.h"

#include <algorithm>
#include <bit>

namespace corvane {

Status ConnectionTable::setCapacity(int capacity) {
    constexpr int maxCapacity = 100'000;
    if (capacity < 1 || capacity > maxCapacity)
        return fail(CORVANE_ERR_MAX_CONNECTIONS, "MaxConnections must be between 1 and 100,000.");
    capacity_ = capacity;
    return {};
}

void ConnectionTable::add(std::shared_ptr<ServerConnection> connection) {
    if (freeIds_.empty()) {
        const std::size_t room = std::bit_ceil(slots_.size() + 1);
        freeIds_.reserve(room);
        endedIds_.reserve(room);
        slots_.push_back(std::move(connection));
        return;
    }
    slots_[nextId() - 1] = std::move(connection);
    std::ranges::pop_heap(freeIds_, std::greater());
    freeIds_.pop_back();
}

void ConnectionTable::sweep() noexcept {
    std::erase_if(endedIds_, [this](int id) {
        if (slots_[id - 1]->isBusy())
            return false;
        slots_[id - 1].reset();
        freeIds_.push_back(id);
        std::ranges::push_heap(freeIds_, std::greater());
        return true;
    });
}

} // namespace corvane
