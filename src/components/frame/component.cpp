#include "components/frame/component.h"

#include "foundation/scope.h"

namespace corvane {
namespace {

constexpr const char* versionMarker = "DEVOREVOZO_VERSION_9_0_4972";
constexpr int probeAnswer = 1;

/// Takes CORVANE_COPY_PARAMETERS off a number, at most `times` times.
constexpr int fold(int number, int times) {
    for (; times > 0 && number > CORVANE_COPY_PARAMETERS; --times)
        number -= CORVANE_COPY_PARAMETERS;
    return number;
}

/// What Get gives when it has no value.
void* noValue(PropertyKind kind, int* length) {
    static constexpr std::int64_t zero = 0;
    if (kind == PropertyKind::Bytes && length)
        *length = 0;
    if (kind == PropertyKind::Integer)
        return nullptr;
    return kind == PropertyKind::Int64 ? slot::fromPointer(&zero) : slot::fromPointer(emptyText);
}

} // namespace

Component::Component(const ComponentTable& table, corvane_callback callback, void* context)
    : table_(table), engine_(table.makeEngine()), bridge_(*engine_, table.events, callback, context) {}

template <typename Work>
int Component::enter(void* handle, Work work) noexcept {
    if (!handle)
        return CORVANE_ERR_INVALID_ARGUMENT;
    auto& component = *static_cast<Component*>(handle);
    const EventChannel& events = component.engine_->events();
    if (events.abandoned())
        return CORVANE_ERR_INTERRUPTED;

    int code = CORVANE_OK;
    try {
        const ScopedValue depth(component.callDepth_, component.callDepth_ + 1);
        component.bridge_.protectOuterError();
        code = work(component);
    } catch (...) {
        // The library throws only when memory runs out. This text is short enough to need none.
        code = component.record(fail(CORVANE_ERR_OUT_OF_MEMORY));
    }

    if (events.abandoned())
        destroy(handle);
    return code;
}

void* Component::create(const ComponentTable& table, corvane_callback callback, void* context) noexcept {
    try {
        return std::make_unique<Component>(table, callback, context).release();
    } catch (...) {
        return nullptr;
    }
}

int Component::destroy(void* handle) noexcept {
    if (auto* component = static_cast<Component*>(handle)) {
        component->engine_->events().abandon();
        // From inside an event the object is still in use; the outermost call comes back here as it returns.
        if (component->callDepth_ == 0)
            std::default_delete<Component>()(component);
    }
    return CORVANE_OK;
}

void* Component::get(void* handle, int number, int index, int* length) noexcept {
    void* value = nullptr;
    enter(handle, [&](Component& component) {
        component.getProperty(number, index, length, value);
        return CORVANE_OK;
    });
    return value;
}

int Component::set(void* handle, int number, int index, const void* value, int length) noexcept {
    return enter(handle, [&](Component& component) { return component.setProperty(number, index, value, length); });
}

int Component::run(void* handle, int number, void** params, int* lengths) noexcept {
    return enter(handle, [&](Component& component) { return component.doMethod(number, params, lengths); });
}

int Component::checkIndex(void* handle, int number, int index) noexcept {
    return enter(handle, [&](Component& component) {
        const Property* property = component.table_.findProperty(number);
        return !property || component.acceptsIndex(*property, index) ? CORVANE_OK : CORVANE_ERR_INDEX_OUT_OF_RANGE;
    });
}

const char* Component::lastErrorText(void* handle) noexcept {
    return handle ? static_cast<Component*>(handle)->engine_->lastError().text.c_str() : emptyText;
}

int Component::lastErrorCode(void* handle) noexcept {
    return handle ? static_cast<Component*>(handle)->engine_->lastError().code : CORVANE_ERR_INVALID_ARGUMENT;
}

/// Sets `value` to the empty answer before anything can fail, so that the host has one even when memory runs out.
void Component::getProperty(int number, int index, int* length, void*& value) {
    engine_->lastError().code = CORVANE_OK;
    const int folded = fold(number, 2);
    if (folded == CORVANE_PROP_VERSION)
        value = slot::fromPointer(versionMarker);
    if (folded == CORVANE_PROP_CODE_PAGE)
        value = slot::fromNumber(engine_->codePage());

    const Property* property = table_.findProperty(folded);
    if (!property || !property->get || (property->hiddenWhenFolded && folded != number))
        return;
    value = noValue(property->kind, length);

    if (property->indexRule.quietGet) {
        const bool good = property->hasElement(*engine_, index);
        if (!property->indexRule.quietText.empty())
            engine_->setErrorText(good ? "" : property->indexRule.quietText);
        if (!good) {
            if (property->kind == PropertyKind::Integer)
                value = slot::fromNumber(property->indexRule.quietNumber);
            return;
        }
    } else if (!acceptsIndex(*property, index)) {
        const int code = property->indexRule.getCode;
        engine_->lastError().code = code ? code : CORVANE_ERR_INVALID_INDEX;
        if (property->kind == PropertyKind::Integer)
            value = slot::fromNumber(property->indexRule.failedNumber);
        return;
    }

    const Result<void*> answer = property->get(*engine_, {folded, index, length, propertyAnswers_});
    if (answer.failed())
        record(answer.status());
    else
        value = engine_->events().abandoned() ? noValue(property->kind, length) : *answer;
}

int Component::setProperty(int number, int index, const void* value, int length) {
    const Property* property = table_.findProperty(number);
    if (!property || !property->set)
        return CORVANE_ERR_UNKNOWN;
    if (!acceptsIndex(*property, index)) {
        if (table_.recordsBadIndexOnSet)
            engine_->lastError().code = CORVANE_ERR_INVALID_INDEX;
        return CORVANE_ERR_INVALID_INDEX;
    }
    return record(property->set(*engine_, index, value, length));
}

int Component::doMethod(int number, void** params, int* lengths) {
    const int folded = fold(number, 1);
    const Method* method = table_.findMethod(folded);
    const MethodCall call{folded, params, lengths, folded != number, methodAnswers_};

    switch (folded) {
    case CORVANE_METHOD_PROBE:
        return probeAnswer;
    case CORVANE_METHOD_EXTERNAL_EVENTS_OFF:
    case CORVANE_METHOD_EXTERNAL_EVENTS_ON:
        engine_->setExternalEvents(folded == CORVANE_METHOD_EXTERNAL_EVENTS_ON);
        return CORVANE_OK;
    case CORVANE_METHOD_SOCKET_ACTIVITY:
        return (method ? runRow(*method, call) : engine_->pumpOnce()).code();
    default:
        return record(method ? runRow(*method, call) : Status());
    }
}

Status Component::runRow(const Method& method, const MethodCall& call) {
    if ((method.needsParams && !call.params) || (method.needsLengths && !call.lengths))
        return fail(CORVANE_ERR_INVALID_ARGUMENT);
    return method.run(*engine_, call);
}

bool Component::acceptsIndex(const Property& property, int index) {
    if (!property.hasElement)
        return true;
    const bool good = property.hasElement(*engine_, index);
    const IndexRule& rule = property.indexRule;
    if (rule.clearsCode)
        engine_->lastError().code = CORVANE_OK;
    if (!rule.textWhenEmpty.empty() && !property.hasElement(*engine_, 0))
        engine_->lastError().text = rule.textWhenEmpty;
    else if (!rule.text.empty())
        engine_->lastError().text = good ? "" : rule.text;
    return good;
}

int Component::record(const Status& outcome) {
    LastError& lastError = engine_->lastError();
    if (outcome.failed())
        lastError.text = outcome.description();
    return lastError.code = outcome.code();
}

} // namespace corvane
