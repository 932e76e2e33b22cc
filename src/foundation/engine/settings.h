// Config settings as tables. An engine lists its own and passes the rest to its base class:
//
//     ConfigReply PopEngine::handleConfig(const ConfigRequest& request) {
//         static constexpr Setting<PopEngine> settings[] = {
//             {"MaxLines", setting<&PopEngine::maxLines_>()},
//             {"Folder", setting<&PopEngine::folder_, &PopEngine::setFolder>()},
//         };
//         if (const auto* found = findSetting(settings, request))
//             return found->apply(*this, request);
//         return LineClient::handleConfig(request);
//     }
//
// The C++ type decides how a value is read and answered: a string as it is, a bool as "True" or "False", an integer or
// an enum in decimal. A getter may return a Result, and a setter a Status.
#pragma once

#include "foundation/engine/accessor.h"
#include "foundation/engine/config_request.h"
#include "foundation/status.h"

#include <string>

namespace corvane {

/// The answer to a query, the empty text after a change, or a failure.
using ConfigReply = Result<std::string>;

inline ConfigReply unknownSetting() {
    return fail(CORVANE_ERR_UNKNOWN, "Unknown config setting.");
}

enum class FlagAnswer { TrueOrFalse, OneOrZero };

template <typename T>
auto configValue(const ConfigRequest& request) {
    if constexpr (std::is_same_v<T, bool>)
        return request.valueAsBool();
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<T>(request.valueAsInt64());
    else
        return request.value;
}

template <typename T>
ConfigReply configAnswer(const T& value, FlagAnswer flagAnswer = FlagAnswer::TrueOrFalse) {
    if constexpr (isResult<T>)
        return value.ok() ? configAnswer(*value, flagAnswer) : value.status();
    else if constexpr (std::is_same_v<T, bool>)
        return flagAnswer == FlagAnswer::OneOrZero ? std::to_string(value) : std::string(value ? "True" : "False");
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return std::to_string(static_cast<std::int64_t>(value));
    else
        return std::string(value);
}

template <auto getter, auto setter, FlagAnswer flagAnswer>
struct TypedSetting {
    template <typename Engine>
    static ConfigReply apply(Engine& engine, const ConfigRequest& request) {
        if (request.isQuery) {
            if constexpr (!isAbsent<getter>)
                return configAnswer(invokeOn<getter>(engine), flagAnswer);
        } else if constexpr (!isAbsent<setter>) {
            CORVANE_TRY(store<setter>(engine, configValue<ValueOf<setter>>(request)));
        }
        return std::string();
    }
};

template <auto handler>
struct CustomSetting {
    template <typename Engine>
    static ConfigReply apply(Engine& engine, const ConfigRequest& request) {
        return invokeOn<handler>(engine, request);
    }
};

/// A field, or a getter and a setter. A change of a `readOnly` setting is ignored; a `writeOnly` one answers "".
template <auto getter, auto setter = impliedSetter<getter>()>
constexpr auto setting() {
    return TypedSetting<getter, setter, FlagAnswer::TrueOrFalse>{};
}

/// A bool that answers "1" or "0".
template <auto getter, auto setter = impliedSetter<getter>()>
constexpr auto numericFlag() {
    return TypedSetting<getter, setter, FlagAnswer::OneOrZero>{};
}

/// A setting that needs the whole request, for its index say: `ConfigReply handler(const ConfigRequest&)`.
template <auto handler>
constexpr auto customSetting() {
    return CustomSetting<handler>{};
}

template <typename Engine>
struct Setting {
    template <typename Kind>
    constexpr Setting(std::string_view key, Kind) : name(key), apply(&Kind::template apply<Engine>) {}

    std::string_view name;
    ConfigReply (*apply)(Engine&, const ConfigRequest&);
};

template <typename Engine, std::size_t count>
const Setting<Engine>* findSetting(const Setting<Engine> (&settings)[count], const ConfigRequest& request) {
    for (const Setting<Engine>& candidate : settings)
        if (request.is(candidate.name))
            return &candidate;
    return nullptr;
}

} // namespace corvane
