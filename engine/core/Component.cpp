/*
 * Implements the part of a component that reaches beyond its own fields. Name, tag, transform and
 * messages are forwarded to the owning game object, while enabling, routines and delayed calls go
 * to the current world with this component as their subject. Calls by method name are looked up in
 * the table shared by all components of the same type.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a buffer allocated with malloc, hence std::free as the deleter. When
    // demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Messages and type lookups use bare class names.
    std::size_t colon = name.rfind("::");
    // Skips both colons: "engine::Image" gives "Image".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace detail {
std::uint32_t NextComponentTypeIndex() {
    static std::atomic<std::uint32_t> next{0};
    // Relaxed order is enough, since callers need only distinct numbers and no other data is
    // published through the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

// Members not listed here take their default values, so a copy starts with no owner or type, not
// awoken, and in none of the world's lists.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (gameObject_ != nullptr) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

// Unlike name(), the tag has no fallback: the component must already be on an object.
const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::CompareTag(int tagNumber) const {
    return gameObject_->CompareTag(tagNumber);
}

void Component::SetEnabled(bool enabled) {
    World::Current().SetComponentEnabled(ObjectModelKey{}, *this, enabled);
}

bool Component::isActiveAndEnabled() const {
    // A component queued for destruction counts as inactive at once, even while its enabled flag
    // is still set.
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() &&
           !destroyQueued_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(ObjectModelKey{}, *this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    World::Current().StopRoutine(ObjectModelKey{}, *this, handle);
}

void Component::StopAllRoutines() {
    World::Current().StopAllRoutines(ObjectModelKey{}, *this);
}

void Component::Invoke(std::string_view method, float delay) {
    // The last two arguments are the repeat interval and whether to repeat; a single call passes 0
    // and false.
    World::Current().Invoke(ObjectModelKey{}, *this, method, delay, 0.0f, false);
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    World::Current().Invoke(ObjectModelKey{}, *this, method, delay, repeatRate, true);
}

void Component::CancelInvoke() {
    // An empty optional stands for calls of every method name, where the overload below passes one
    // name.
    World::Current().CancelInvoke(ObjectModelKey{}, *this, std::nullopt);
}

void Component::CancelInvoke(std::string_view method) {
    World::Current().CancelInvoke(ObjectModelKey{}, *this, method);
}

bool Component::IsInvoking() const {
    return World::Current().IsInvoking(ObjectModelKey{}, *this, std::nullopt);
}

bool Component::IsInvoking(std::string_view method) const {
    return World::Current().IsInvoking(ObjectModelKey{}, *this, method);
}

void Component::SendMessage(std::string_view method, SendMessageOptions options) {
    gameObject_->SendMessage(method, options);
}

void Component::SendMessage(std::string_view method, std::any argument,
                            SendMessageOptions options) {
    gameObject_->SendMessage(method, std::move(argument), options);
}

bool Component::CallMethod(std::string_view method, const std::any* argument) {
    // The type is null until the component is on an object, so a call before then finds no method
    // and returns false.
    const MethodTable::Call* call = type_ ? type_->methods.Find(method) : nullptr;
    if (call == nullptr) {
        return false;
    }
    (*call)(*this, argument);
    return true;
}

} // namespace engine
