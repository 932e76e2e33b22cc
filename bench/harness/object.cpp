/*
 * Forwards calls to a component through its table of C functions and hands its events to C++
 * handlers. The constructor registers receive with the object itself as context, which is why an
 * Object can't be copied: the component holds its address.
 */
#include "harness/object.h"

#include <stdexcept>

namespace corvane::bench {

// handle_ is the last member, so the handlers' list already exists if an event arrives during
// create.
Object::Object(const test::Exports& exports, int configMethod)
    : exports_(exports), configMethod_(configMethod), handle_(exports.create(receive, this)) {}

void Object::on(int event, Handler handler) {
    for (auto& [number, held] : handlers_) {
        // Replacing in place keeps one handler per event at most, so receive calls no stale one.
        if (number == event) {
            held = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(event, std::move(handler));
}

std::string_view Object::text(int property, int index) const {
    const void* value = exports_.get(handle_, property, index, nullptr);
    return value ? static_cast<const char*>(value) : "";
}

std::string_view Object::bytes(int property, int index) const {
    int length = 0;
    // The length tells where the value ends, so it may contain zero bytes, unlike that of text.
    const void* value = exports_.get(handle_, property, index, &length);
    return {static_cast<const char*>(value), static_cast<std::size_t>(length)};
}

int Object::receive(void* context, int event, int count, void** params, int* lengths) {
    const auto& object = *static_cast<Object*>(context);
    for (const auto& [number, handler] : object.handlers_)
        if (number == event)
            handler({event, count, params, lengths});
    return 0;
}

void Object::check(int code) const {
    if (code != CORVANE_OK)
        throw std::runtime_error("error " + std::to_string(code) + ": " + exports_.lastError(handle_));
}

} // namespace corvane::bench
