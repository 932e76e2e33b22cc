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
#include <cstdint>

namespace corvane {

template <typename Row, std::size_t count>
constexpr bool hasUniqueNumbers(const Row (&rows)[count]) {
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (rows[i].number == rows[j].number)
                return false;
    return true;
}

/// The place of each number among the rows, or -1, so that a call finds its row without a search.
template <const auto& rows>
inline constexpr auto rowPlaces = [] {
    constexpr std::size_t size = [] {
        int largest = 0;
        for (const auto& row : rows)
            largest = std::max(largest, row.number);
        return static_cast<std::size_t>(largest) + 1;
    }();
    std::array<std::int16_t, size> places{};
    places.fill(-1);
    for (std::size_t at = 0; at < std::size(rows); ++at)
        places[static_cast<std::size_t>(rows[at].number)] = static_cast<std::int16_t>(at);
    return places;
}();

template <typename Definition>
struct TableOf {
    static_assert(hasUniqueNumbers(Definition::properties) && hasUniqueNumbers(Definition::methods) &&
                  hasUniqueNumbers(Definition::events));

    static std::unique_ptr<EngineBase> makeEngine() {
        auto engine = std::make_unique<typename Definition::Engine>();
        if constexpr (requires { &Definition::setDefaults; })
            Definition::setDefaults(*engine);
        engine->clearError();
        return engine;
    }

    template <typename Found, const auto& rows>
    static const Found* find(int number) {
        constexpr auto& places = rowPlaces<rows>;
        if (number < 0 || static_cast<std::size_t>(number) >= places.size() || places[number] < 0)
            return nullptr;
        return &rows[places[number]].definition;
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
