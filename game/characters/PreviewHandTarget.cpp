/*
 * Borrows the preview model's left-hand targets from the IK handler found on enabling, then moves
 * them each frame to follow the weapon, and turns the hand animation off again on disabling.
 */
#include "game/characters/PreviewHandTarget.h"

#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/shop/PreviewIKHandler.h"

namespace IKanimations {

void PreviewHandTarget::OnEnable() {
    IKHandler = engine::FindObjectOfType<PreviewIKHandler>();
    if (PreviewIKHandler* handler = IKHandler.get()) {
        handler->DoIKAnimation = true;
        LeftHandTargetOnPlayer = handler->leftIKHandTarget;
        LeftHandHintOnPlayer = handler->leftIKHandHint;
    }
}

void PreviewHandTarget::Update() {
    if (engine::Transform* target = LeftHandTargetOnPlayer.get()) {
        target->SetPosition(transform()->position());
    }
    // The hint is optional on either side; without it only the hand target is moved.
    if (LeftHandHintOnPlayer && LeftHandHintOnWeapon) {
        LeftHandHintOnPlayer->SetPosition(LeftHandHintOnWeapon->position());
    }
}

void PreviewHandTarget::OnDisable() {
    if (PreviewIKHandler* handler = IKHandler.get()) {
        handler->DoIKAnimation = false;
    }
}

} // namespace IKanimations
