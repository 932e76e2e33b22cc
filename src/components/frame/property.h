// Properties as values. One is defined once, by its kind and its accessors, and each component that has it binds it to
// a number:
//
//     inline constexpr auto accept = text<&HttpEngine::accept>();                        a field: read and written
//     inline constexpr auto idle = integer<&HttpEngine::isIdle>();                       a getter alone: read-only
//     inline constexpr auto url = text<&HttpEngine::url, &HttpEngine::setUrl>();
//     inline constexpr auto outgoing = bytes<writeOnly, &TcpClientEngine::send>();
//     inline constexpr auto cookieName = text<&CookieJar::name>().indexed<&CookieJar::count>({.text = "No cookie."});
//
// The accessors of an array property take the index first. A getter may return a Result, and a setter a Status. A
// getter that returns a reference to a string lends that string to the host; any other text is copied and kept.
#pragma once

#include "components/frame/answer_store.h"
#include "components/frame/slot.h"
#include "foundation/engine/accessor.h"
#include "foundation/engine/engine_base.h"

namespace corvane {

enum class PropertyKind { Integer, Int64, Text, Bytes };

/// What a bad index does to an array property. CheckIndex gives CORVANE_ERR_INDEX_OUT_OF_RANGE; Get and Set give
/// CORVANE_ERR_INVALID_INDEX.
struct IndexRule {
    /// The error text, which a good index then empties. Without one the error text is left alone.
    std::string_view text;
    /// Takes the place of `text` for an array without elements.
    std::string_view textWhenEmpty;
    /// Get gives 0 or the empty text and does not fail.
    bool quietGet = false;
    /// The error text that such a Get leaves all the same, and that a good index then empties.
    std::string_view quietText;
    /// The number that such a Get of an int array gives.
    int quietNumber = 0;
    /// Looking at the index also sets the last error code to 0.
    bool clearsCode = false;
    /// The code a bad index gives in Get, when not CORVANE_ERR_INVALID_INDEX.
    int getCode = 0;
    /// The number that a Get of an int array gives for a bad index, when it fails.
    int failedNumber = 0;
};

/// One Get: which value is wanted, and where it goes.
struct PropertyQuery {
    int number;
    int index;
    int* length;
    AnswerStore& answers;
};

/// A property as the frame sees it, free of the engine's type.
struct Property {
    PropertyKind kind;
    Result<void*> (*get)(EngineBase&, const PropertyQuery&) = nullptr;
    Status (*set)(EngineBase&, int index, const void* value, int length) = nullptr;
    bool (*hasElement)(EngineBase&, int index) = nullptr;
    IndexRule indexRule;
    /// See TypedProperty::unfoldedOnly().
    bool hiddenWhenFolded = false;
};

template <PropertyKind kind, typename Value>
Result<void*> toSlot(Value&& value, const PropertyQuery& query) {
    using Plain = std::remove_cvref_t<Value>;
    if constexpr (isResult<Plain>) {
        CORVANE_TRY(value);
        return toSlot<kind>(std::move(*value), query);
    } else if constexpr (kind == PropertyKind::Integer) {
        return slot::fromNumber(static_cast<int>(value));
    } else if constexpr (kind == PropertyKind::Int64) {
        return slot::fromPointer(&query.answers.keep(query.number, value));
    } else if constexpr (std::is_same_v<Plain, const char*> && kind == PropertyKind::Text) {
        return slot::fromPointer(value);
    } else if constexpr (std::is_same_v<Plain, std::string> && std::is_lvalue_reference_v<Value>) {
        if (kind == PropertyKind::Bytes && query.length)
            *query.length = slot::lengthOf(value);
        return slot::fromPointer(value.c_str());
    } else {
        return toSlot<kind>(query.answers.keep(query.number, query.index, std::string(std::forward<Value>(value))),
                            query);
    }
}

template <PropertyKind kind, typename Value>
auto fromSlot(const void* value, [[maybe_unused]] int length) {
    if constexpr (kind == PropertyKind::Integer)
        return slot::toNumber<Value>(value);
    else if constexpr (kind == PropertyKind::Int64)
        return slot::toInt64(value);
    else if constexpr (kind == PropertyKind::Text)
        return std::string(slot::toText(value)); // A copy, since the host may hand back a text of the engine's own.
    else if constexpr (std::is_same_v<Value, Bytes>)
        return Bytes{slot::toBytes(value, length)};
    else
        return Value(slot::toBytes(value, length));
}

template <PropertyKind kind, auto getter, auto setter, auto bounds = nullptr>
struct TypedProperty {
    /// Makes this an array. `arrayBounds` gives the number of elements, or takes an index and says whether it is good.
    template <auto arrayBounds>
    constexpr auto indexed(IndexRule rule = {}) const {
        return TypedProperty<kind, getter, setter, arrayBounds>{rule, hiddenWhenFolded};
    }

    /// Get gives NULL for the property's number with CORVANE_COPY_PARAMETERS added.
    constexpr TypedProperty unfoldedOnly() const { return {indexRule, true}; }

    template <typename Engine>
    constexpr Property bind() const {
        Property property{.kind = kind, .indexRule = indexRule, .hiddenWhenFolded = hiddenWhenFolded};
        if constexpr (!isAbsent<getter>)
            property.get = &get<Engine>;
        if constexpr (!isAbsent<setter>)
            property.set = &set<Engine>;
        if constexpr (!isAbsent<bounds>)
            property.hasElement = &hasElement<Engine>;
        return property;
    }

    template <typename Engine>
    static Result<void*> get(EngineBase& base, const PropertyQuery& query) {
        auto& engine = static_cast<Engine&>(base);
        if constexpr (parameterCount<getter> == 1)
            return toSlot<kind>(invokeOn<getter>(engine, query.index), query);
        else
            return toSlot<kind>(invokeOn<getter>(engine), {query.number, 0, query.length, query.answers});
    }

    template <typename Engine>
    static Status set(EngineBase& base, [[maybe_unused]] int index, const void* value, int length) {
        auto& engine = static_cast<Engine&>(base);
        if constexpr (parameterCount<setter> == 2)
            return perform<setter>(engine, index, fromSlot<kind, ValueOf<setter>>(value, length));
        else
            return store<setter>(engine, fromSlot<kind, ValueOf<setter>>(value, length));
    }

    template <typename Engine>
    static bool hasElement(EngineBase& base, int index) {
        auto& engine = static_cast<Engine&>(base);
        if constexpr (parameterCount<bounds> == 1)
            return invokeOn<bounds>(engine, index);
        else
            return index >= 0 && std::cmp_less(index, invokeOn<bounds>(engine));
    }

    IndexRule indexRule;
    bool hiddenWhenFolded = false;
};

/// An int, a bool or an enum. The setter's type decides what is kept: of a one-byte enum, the low byte.
template <auto getter, auto setter = impliedSetter<getter>()>
constexpr auto integer() {
    return TypedProperty<PropertyKind::Integer, getter, setter>{};
}

template <auto getter, auto setter = impliedSetter<getter>()>
constexpr auto integer64() {
    return TypedProperty<PropertyKind::Int64, getter, setter>{};
}

template <auto getter, auto setter = impliedSetter<getter>()>
constexpr auto text() {
    return TypedProperty<PropertyKind::Text, getter, setter>{};
}

template <auto getter, auto setter = impliedSetter<getter>()>
constexpr auto bytes() {
    return TypedProperty<PropertyKind::Bytes, getter, setter>{};
}

template <typename Engine>
struct PropertyRow {
    template <typename Typed>
    constexpr PropertyRow(int propertyNumber, Typed typed)
        : number(propertyNumber), definition(typed.template bind<Engine>()) {}

    int number;
    Property definition;
};

} // namespace corvane
