/*
 * Keeps a per-thread chain of copy operations: the constructor makes a context the active one and
 * the destructor restores the one before it, so contexts must end in reverse order of creation.
 */
#include "engine/core/CloneContext.h"

#include "engine/core/Ptr.h"

#include <vector>

namespace engine::detail {

namespace {
thread_local CloneContext* active = nullptr;
}

CloneContext::CloneContext() : previous_(active) {
    active = this;
}

CloneContext::~CloneContext() {
    active = previous_;
}

CloneContext* CloneContext::Active() {
    return active;
}

void CloneContext::Moved(PtrBase* from, PtrBase* to) {
    // A handle that was not recorded stays unrecorded after its move.
    if (handles_.erase(from) > 0) {
        handles_.insert(to);
    }
}

Object* CloneContext::CopyOf(const Object* original) const {
    auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : it->second;
}

void CloneContext::RemapHandles() {
    // Retargeting copies handles internally; stop recording first.
    std::vector<PtrBase*> handles(handles_.begin(), handles_.end());
    active = previous_;
    for (PtrBase* handle : handles) {
        // No copy means the target lies outside the copied tree.
        if (Object* copy = CopyOf(handle->Target())) {
            handle->Retarget(copy);
        }
    }
    active = this;
}

} // namespace engine::detail
