// The object behind a host's handle. It turns numbers into the rows of its component's table, records the outcome of
// every call, keeps exceptions inside the library, and outlives a Destroy made from one of its own events.
#pragma once

#include "components/frame/answer_store.h"
#include "components/frame/event_bridge.h"
#include "components/frame/method.h"
#include "components/frame/property.h"

#include <memory>

namespace corvane {

/// What tells one component from another.
struct ComponentTable {
    std::unique_ptr<EngineBase> (*makeEngine)();
    const Property* (*findProperty)(int number);
    const Method* (*findMethod)(int number);
    std::span<const EventRow> events;
    /// Whether a Set with a bad index stores its code as the last error, beside returning it.
    bool recordsBadIndexOnSet;
};

class Component {
public:
    // The exported functions. Each accepts a null handle.
    static void* create(const ComponentTable& table, corvane_callback callback, void* context) noexcept;
    static int destroy(void* handle) noexcept;
    static void* get(void* handle, int number, int index, int* length) noexcept;
    static int set(void* handle, int number, int index, const void* value, int length) noexcept;
    static int run(void* handle, int number, void** params, int* lengths) noexcept;
    static int checkIndex(void* handle, int number, int index) noexcept;
    static const char* lastErrorText(void* handle) noexcept;
    static int lastErrorCode(void* handle) noexcept;

    Component(const ComponentTable& table, corvane_callback callback, void* context);

private:
    template <typename Work>
    static int enter(void* handle, Work work) noexcept;

    void getProperty(int number, int index, int* length, void*& value);
    int setProperty(int number, int index, const void* value, int length);
    int doMethod(int number, void** params, int* lengths);
    Status runRow(const Method& method, const MethodCall& call);
    bool acceptsIndex(const Property& property, int index);
    int record(const Status& outcome);

    const ComponentTable& table_;
    std::unique_ptr<EngineBase> engine_;
    EventBridge bridge_;
    AnswerStore propertyAnswers_;
    AnswerStore methodAnswers_;
    int callDepth_ = 0;
};

} // namespace corvane
