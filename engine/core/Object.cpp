/*
 * Gives each engine object its id and lifeline and lets handles follow the object's life.
 * Construction makes a lifeline that points at the object, handles share it, and destruction
 * clears it. Copied, moved and destroyed handles also report to the active CloneContext, if there
 * is one, while destruction requests go to the current World.
 */
#include "engine/core/Object.h"

#include "engine/core/CloneContext.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/scene/World.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId.fetch_add(1)),
      lifeline_(std::make_shared<detail::Lifeline>()) {
    lifeline_->object = this;
}

// Delegating to the name constructor gives the copy its own lifeline, so handles to the source
// keep pointing at the source.
Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() {
    MarkDead();
}

void Object::Destroy(Object* object, float delay) {
    if (object != nullptr) {
        World::Current().RequestDestroy(ObjectModelKey{}, object, delay);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object != nullptr) {
        World::Current().DestroyNow(ObjectModelKey{}, object);
    }
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object != nullptr) {
        World::Current().KeepAcrossLoads(ObjectModelKey{}, object);
    }
}

namespace detail {

PtrBase::PtrBase(const Object* object) {
    if (object != nullptr) {
        life_ = object->Lifeline();
    }
}

PtrBase::PtrBase(const PtrBase& other) : life_(other.life_) {
    if (CloneContext* context = CloneContext::Active()) {
        context->Track(this);
    }
}

PtrBase::PtrBase(PtrBase&& other) noexcept : life_(std::move(other.life_)) {
    // A move changes the handle's address, as when a vector grows, so the context gets both the
    // old and the new one.
    if (CloneContext* context = CloneContext::Active()) {
        context->Moved(&other, this);
    }
}

PtrBase::~PtrBase() {
    if (CloneContext* context = CloneContext::Active()) {
        context->Untrack(this);
    }
}

void PtrBase::Retarget(const Object* object) {
    life_ = object ? object->Lifeline() : nullptr;
}

} // namespace detail

} // namespace engine

namespace engine::detail {

std::uint64_t NextDelegateToken() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace engine::detail
