#include "components/frame/answer_store.h"

namespace corvane {

const std::string& AnswerStore::keep(int number, int index, std::string value) {
    std::string& place = texts_[static_cast<std::uint64_t>(number) << 32 | static_cast<std::uint32_t>(index)];
    if (place != value)
        place = std::move(value);
    return place;
}

} // namespace corvane
