/*
 * Empties a transform of its children and tests layer bits in a mask. The two helpers share no
 * state.
 */
#include "game/core/ExtensionMethods.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/Application.h"

void ExtensionMethods::DestroyChildrens(engine::Transform* transform) {
    if (transform == nullptr) {
        return;
    }
    // Index 0 is read afresh on each pass, so the loop ends only because each branch takes that
    // child out of the list.
    while (transform->childCount() > 0) {
        engine::Transform* child = transform->GetChild(0);
        if (engine::Application::isPlaying()) {
            child->SetParent(nullptr);
            engine::Object::Destroy(child->gameObject());
        } else {
            engine::Object::DestroyImmediate(child->gameObject());
        }
    }
}

bool ExtensionMethods::LayerInMask(engine::LayerMask mask, int layer) {
    // The shift count wraps into 0..31, negative layers included.
    const int bit = ((layer % 32) + 32) % 32;
    // Layer 33 tests bit 1 and layer -1 tests bit 31, so the shift stays within the width of the
    // unsigned value.
    return (static_cast<unsigned>(mask.value) & (1u << bit)) != 0;
}
