/*
 * Walks two transform hierarchies together, copying local poses from the first to the second. The
 * first one's children drive the recursion, so extra children of the subject keep their pose, and
 * a null on either side changes nothing.
 */
#include "game/core/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::GlobalComponent {

void Utils::CopyTransforms(const engine::Transform* ethalon, engine::Transform* subject) {
    if (ethalon == nullptr || subject == nullptr) {
        return;
    }
    subject->SetLocalPosition(ethalon->localPosition());
    subject->SetLocalRotation(ethalon->localRotation());
    subject->SetLocalScale(ethalon->localScale());
    for (int i = 0; i < ethalon->childCount(); ++i) {
        const engine::Transform* child = ethalon->GetChild(i);
        const std::string& name = child->gameObject()->name();
        engine::Transform* counterpart = nullptr;
        // Trying the same index first saves a search and keeps same-named siblings paired by
        // position. The fallback takes the first match by name.
        if (i < subject->childCount() && subject->GetChild(i)->gameObject()->name() == name) {
            counterpart = subject->GetChild(i);
        } else {
            for (int j = 0; j < subject->childCount(); ++j) {
                if (subject->GetChild(j)->gameObject()->name() == name) {
                    counterpart = subject->GetChild(j);
                    break;
                }
            }
        }
        if (counterpart != nullptr) {
            CopyTransforms(child, counterpart);
        }
    }
}

} // namespace Game::GlobalComponent
