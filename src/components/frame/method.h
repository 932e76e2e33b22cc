// Methods as values: `method<&HttpEngine::get>()`. The function's parameter types say how the slots are read: a string
// or a view is a text, Bytes are bytes, std::int64_t comes by pointer, an int, bool or enum by value. It returns
// nothing, a Status, or a Result whose text or number goes into the slot after its parameters.
#pragma once

#include "components/frame/answer_store.h"
#include "components/frame/slot.h"
#include "foundation/engine/accessor.h"
#include "foundation/engine/engine_base.h"
#include "platform/large_pages.h"

namespace corvane {

/// One Do: the host's arrays, and where the answer is kept.
struct MethodCall {
    int number;
    void** params;
    int* lengths;
    bool copyBytes;
    AnswerStore& answers;
};

/// A method as the frame sees it, free of the engine's type.
struct Method {
    Status (*run)(EngineBase&, const MethodCall&);
    bool needsParams;
    bool needsLengths;
};

/// Holds the value of one slot while the method runs.
template <typename Value>
class Argument {
public:
    Argument(const MethodCall& call, std::size_t position) : slot_(call.params[position]) {
        // A text is always copied: it may be one of the engine's own, or change during an event.
        if constexpr (isText)
            text_ = slot::toText(slot_);
    }

    decltype(auto) value() {
        if constexpr (isText)
            return std::move(text_);
        else if constexpr (std::is_same_v<Value, std::int64_t>)
            return slot::toInt64(slot_);
        else
            return slot::toNumber<Value>(slot_);
    }

private:
    static constexpr bool isText = std::is_convertible_v<Value, std::string_view>;

    const void* slot_;
    /// A view may be of a whole document, and a method that takes a LargeString keeps it.
    std::conditional_t<std::is_same_v<Value, std::string_view> || std::is_same_v<Value, LargeString>, LargeString,
                       std::string>
        text_;
};

template <>
class Argument<Bytes> {
public:
    Argument(const MethodCall& call, std::size_t position)
        : bytes_(slot::toBytes(call.params[position], call.lengths[position])) {
        if (call.copyBytes) {
            bytes_ = copy_.assign(bytes_);
            call.lengths[position] = slot::lengthOf(bytes_);
        }
    }
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;

    Bytes value() const { return {bytes_}; }

private:
    std::string_view bytes_;
    std::string copy_;
};

template <auto function, typename Parameters = ParametersOf<function>>
struct TypedMethod;

template <auto function, typename... Parameters>
struct TypedMethod<function, std::tuple<Parameters...>> {
    using Returned = std::invoke_result_t<decltype(function), OwnerOf<function>&, Parameters...>;
    static constexpr std::size_t answerSlot = sizeof...(Parameters);

    template <typename Engine>
    constexpr Method bind() const {
        return {.run = &run<Engine>,
                .needsParams = sizeof...(Parameters) != 0 || isResult<Returned>,
                .needsLengths = (std::is_same_v<Parameters, Bytes> || ...)};
    }

    template <typename Engine>
    static Status run(EngineBase& base, const MethodCall& call) {
        return runWith(static_cast<Engine&>(base), call, std::index_sequence_for<Parameters...>());
    }

    template <typename Engine, std::size_t... positions>
    static Status runWith(Engine& engine, [[maybe_unused]] const MethodCall& call, std::index_sequence<positions...>) {
        if constexpr (isResult<Returned>) {
            using Answer = std::remove_cvref_t<decltype(*std::declval<Returned>())>;
            call.params[answerSlot] = std::is_integral_v<Answer> ? nullptr : slot::fromPointer(emptyText);
            Returned result = invokeOn<function>(engine, Argument<Parameters>(call, positions).value()...);
            CORVANE_TRY(result);
            if constexpr (std::is_integral_v<Answer>)
                call.params[answerSlot] = slot::fromNumber(*result);
            else if (!engine.events().abandoned())
                call.params[answerSlot] =
                    slot::fromPointer(call.answers.keep(call.number, 0, std::move(*result)).c_str());
            return {};
        } else {
            return perform<function>(engine, Argument<Parameters>(call, positions).value()...);
        }
    }
};

template <auto function>
constexpr auto method() {
    return TypedMethod<function>{};
}

inline constexpr auto configMethod = method<&EngineBase::config>();

template <typename Engine>
struct MethodRow {
    template <typename Typed>
    constexpr MethodRow(int methodNumber, Typed typed)
        : number(methodNumber), definition(typed.template bind<Engine>()) {}

    int number;
    Method definition;
};

} // namespace corvane
