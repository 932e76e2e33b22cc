// What the tables of settings, properties and methods need to know about the things that they point to. An accessor is
// a pointer to a data member, to a member function, or to a free function whose first parameter is the owner.
#pragma once

#include "foundation/status.h"

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>

namespace corvane {

/// Stands where a table expects a setter or a getter that does not exist.
inline constexpr std::nullptr_t readOnly = nullptr;
inline constexpr std::nullptr_t writeOnly = nullptr;

template <auto accessor>
inline constexpr bool isAbsent = std::is_null_pointer_v<decltype(accessor)>;
template <auto accessor>
inline constexpr bool isField = std::is_member_object_pointer_v<decltype(accessor)>;

/// The setter of a row that names only its getter: a field is its own setter, a function has none.
template <auto getter>
constexpr auto impliedSetter() {
    if constexpr (isField<getter>)
        return getter;
    else
        return readOnly;
}

template <typename OwnerType, typename... ParameterTypes>
struct Signature {
    using Owner = std::remove_const_t<OwnerType>;
    using Parameters = std::tuple<std::remove_cvref_t<ParameterTypes>...>;
};

template <typename Field, typename Owner>
std::enable_if_t<!std::is_function_v<Field>, Signature<Owner>> signatureOf(Field Owner::*);
template <typename Returned, typename Owner, typename... Parameters>
Signature<Owner, Parameters...> signatureOf(Returned (Owner::*)(Parameters...));
template <typename Returned, typename Owner, typename... Parameters>
Signature<Owner, Parameters...> signatureOf(Returned (Owner::*)(Parameters...) const);
template <typename Returned, typename Owner, typename... Parameters>
Signature<Owner, Parameters...> signatureOf(Returned (*)(Owner&, Parameters...));

template <auto accessor>
using OwnerOf = typename decltype(signatureOf(accessor))::Owner;
template <auto accessor>
using ParametersOf = typename decltype(signatureOf(accessor))::Parameters;
template <auto accessor>
inline constexpr std::size_t parameterCount = std::tuple_size_v<ParametersOf<accessor>>;

/// Selects an overload of reach(), through which a table reaches into one of an engine's collaborators:
///
///     FirewallSettings& reach(auto& engine, Collaborator<FirewallSettings>) { return engine.firewall(); }
template <typename T>
struct Collaborator {};

template <auto accessor, typename Engine>
auto& ownerIn(Engine& engine) {
    using Owner = OwnerOf<accessor>;
    if constexpr (std::is_base_of_v<Owner, Engine>)
        return static_cast<Owner&>(engine);
    else
        return reach(engine, Collaborator<Owner>{});
}

/// Reads the field, or calls the function, on the engine or on the collaborator that the accessor belongs to.
template <auto accessor, typename Engine, typename... Arguments>
decltype(auto) invokeOn(Engine& engine, Arguments&&... arguments) {
    return std::invoke(accessor, ownerIn<accessor>(engine), std::forward<Arguments>(arguments)...);
}

/// Like invokeOn(), for a function that returns a Status or nothing.
template <auto function, typename Engine, typename... Arguments>
Status perform(Engine& engine, Arguments&&... arguments) {
    if constexpr (std::is_void_v<decltype(invokeOn<function>(engine, std::forward<Arguments>(arguments)...))>) {
        invokeOn<function>(engine, std::forward<Arguments>(arguments)...);
        return {};
    } else {
        return invokeOn<function>(engine, std::forward<Arguments>(arguments)...);
    }
}

template <typename Field, typename Owner>
Field fieldTypeOf(Field Owner::*);

template <auto setter>
constexpr auto valueTypeOf() {
    if constexpr (isField<setter>)
        return std::type_identity<decltype(fieldTypeOf(setter))>{};
    else
        return std::tuple_element<parameterCount<setter> - 1, ParametersOf<setter>>{};
}

/// What a setter takes: the type of the field, or of the function's last parameter.
template <auto setter>
using ValueOf = typename decltype(valueTypeOf<setter>())::type;

/// Stores the value in the field, or passes it to the function.
template <auto setter, typename Engine, typename Value>
Status store(Engine& engine, Value&& value) {
    if constexpr (isField<setter>) {
        invokeOn<setter>(engine) = std::forward<Value>(value);
        return {};
    } else {
        return perform<setter>(engine, std::forward<Value>(value));
    }
}

} // namespace corvane
