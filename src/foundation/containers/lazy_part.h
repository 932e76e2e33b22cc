// A part of a record that most records leave empty, held out of line and made on its first write: a large list of
// records then pays one pointer each for it. Reading a part that was never written gives an empty one.
#pragma once

#include <memory>

namespace corvane {

template <typename Part>
class LazyPart {
public:
    LazyPart() = default;
    LazyPart(const LazyPart& other) : part_(copyOf(other)) {}
    LazyPart(LazyPart&&) noexcept = default;
    LazyPart& operator=(const LazyPart& other) {
        if (this != &other)
            part_ = copyOf(other);
        return *this;
    }
    LazyPart& operator=(LazyPart&&) noexcept = default;
    ~LazyPart() = default;

    const Part& read() const {
        static const Part empty{};
        return part_ ? *part_ : empty;
    }
    Part& write() {
        if (!part_)
            part_ = std::make_unique<Part>();
        return *part_;
    }

private:
    static std::unique_ptr<Part> copyOf(const LazyPart& other) {
        return other.part_ ? std::make_unique<Part>(*other.part_) : nullptr;
    }

    std::unique_ptr<Part> part_;
};

/// How fieldOf() passes through a part: a read leaves it as it is, a write makes it.
template <typename Part>
const Part& reachMember(const LazyPart<Part>& part) {
    return part.read();
}
template <typename Part>
Part& reachMember(LazyPart<Part>& part) {
    return part.write();
}

} // namespace corvane
