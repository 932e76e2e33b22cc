// Turns a component's tables into its ten exported functions. A component is a struct of this form:
//
//     struct PopComponent {
//         using Engine = PopEngine;
//         static constexpr PropertyRow<Engine> properties[] = {...};
//         static constexpr MethodRow<Engine> methods[] = {...};
//         static constexpr EventRow events[] = {...};
//         static void setDefaults(Engine& engine);            // optional: where they differ from the engine's own
//         static constexpr bool recordsBadIndexOnSet = true;  // optional: see ComponentTable
//     };
#pragma once

#include "components/frame/component.h"

#include <corvane/common.h>

#include <algorithm>
#include <array>
#include <utility>

namespace corvane {

template <typename Row, std::size_t count>
constexpr bool hasUniqueNumbers(const Row (&rows)[count]) {
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (rows[i].number == rows[j].number)
                return false;
    return true;
}

template <typename Row, std::size_t count>
constexpr bool hasNoNegativeNumber(const Row (&rows)[count]) {
    return std::ranges::none_of(rows, [](const Row& row) { return row.number < 0; });
}

/// The largest number of the rows, or 0 for none.
template <typename Row, std::size_t count>
constexpr int largestNumber(const Row (&rows)[count]) {
    int top = 0;
    for (const Row& row : rows)
        top = std::max(top, row.number);
    return top;
}

template <typename Definition>
struct TableOf {
    static_assert(hasUniqueNumbers(Definition::properties) && hasUniqueNumbers(Definition::methods) &&
                  hasUniqueNumbers(Definition::events));
    // A property's or a method's number is where find() looks for its row.
    static_assert(hasNoNegativeNumber(Definition::properties) && hasNoNegativeNumber(Definition::methods));

    static std::unique_ptr<EngineBase> makeEngine() {
        auto engine = std::make_unique<typename Definition::Engine>();
        if constexpr (requires { &Definition::setDefaults; })
            Definition::setDefaults(*engine);
        engine->clearError();
        return engine;
    }

    /// Where each number's row stands, or -1: a host that reads many values finds each row without a search.
    template <const auto& rows>
    static constexpr auto positions = [] {
        std::array<int, largestNumber(rows) + 1> at{};
        at.fill(-1);
        for (std::size_t index = 0; index < std::size(rows); ++index)
            at[static_cast<std::size_t>(rows[index].number)] = static_cast<int>(index);
        return at;
    }();

    template <typename Found, const auto& rows>
    static const Found* find(int number) {
        if (number < 0 || std::cmp_greater_equal(number, positions<rows>.size()))
            return nullptr;
        const int at = positions<rows>[static_cast<std::size_t>(number)];
        return at < 0 ? nullptr : &rows[at].definition;
    }

    static constexpr bool recordsBadIndexOnSet() {
        if constexpr (requires { Definition::recordsBadIndexOnSet; })
            return Definition::recordsBadIndexOnSet;
        return false;
    }
};

template <typename Definition>
inline constexpr ComponentTable componentTable = {
    .makeEngine = &TableOf<Definition>::makeEngine,
    .findProperty = &TableOf<Definition>::template find<Property, Definition::properties>,
    .findMethod = &TableOf<Definition>::template find<Method, Definition::methods>,
    .events = Definition::events,
    .recordsBadIndexOnSet = TableOf<Definition>::recordsBadIndexOnSet(),
};

} // namespace corvane

/// Defines what CORVANE_DECLARE_COMPONENT(name) declares. Stands inside namespace corvane.
#define CORVANE_EXPORT_COMPONENT(name, Definition)                                                                  \
    CORVANE_API void* DevorevOZO_##name##_Create(corvane_callback callback, void* context) {                        \
        return Component::create(componentTable<Definition>, callback, context);                                    \
    }                                                                                                               \
    CORVANE_API int DevorevOZO_##name##_Destroy(void* handle) {                                                     \
        return Component::destroy(handle);                                                                          \
    }                                                                                                               \
    CORVANE_API void* DevorevOZO_##name##_Get(void* handle, int property, int index, int* length) {                 \
        return Component::get(handle, property, index, length);                                                     \
    }                                                                                                               \
    CORVANE_API int DevorevOZO_##name##_Set(void* handle, int property, int index, const void* value, int length) { \
        return Component::set(handle, property, index, value, length);                                              \
    }                                                                                                               \
    CORVANE_API int DevorevOZO_##name##_Do(void* handle, int method, int /*count*/, void** params, int* lengths) {  \
        return Component::run(handle, method, params, lengths);                                                     \
    }                                                                                                               \
    CORVANE_API int DevorevOZO_##name##_CheckIndex(void* handle, int property, int index) {                         \
        return Component::checkIndex(handle, property, index);                                                      \
    }                                                                                                               \
    CORVANE_API const char* DevorevOZO_##name##_GetLastError(void* handle) {                                        \
        return Component::lastErrorText(handle);                                                                    \
    }                                                                                                               \
    CORVANE_API int DevorevOZO_##name##_GetLastErrorCode(void* handle) {                                            \
        return Component::lastErrorCode(handle);                                                                    \
    }                                                                                                               \
    CORVANE_API int DevorevOZO_##name##_StaticInit(void) {                                                          \
        return CORVANE_OK;                                                                                          \
    }                                                                                                               \
    CORVANE_API int DevorevOZO_##name##_StaticDestroy(void) {                                                       \
        return CORVANE_OK;                                                                                          \
    }
